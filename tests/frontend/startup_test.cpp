// Start-up's profile step and its log, and the steps that later code adds to shutdown: an existing
// profile list without an active name gets one of its profiles made active and no new profile; the
// manager's line is followed by an empty one. The level progress counts medals and cheats from
// start-up on. Start-up fills every slot of the program with its owner's implementation and
// shutdown empties them.
#include "cheats.h"
#include "debugfile.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozeserviceslots.h"
#include "frontendfakes.h"
#include "frontendtest.h"
#include "highscorelevels.h"
#include "KGameEntry.h"
#include "leveldefinitions.h"
#include "leveldisplayname.h"
#include "levelprogress.h"
#include "levelselect.h"
#include "profiles.h"
#include "shotdefinitions.h"
#include "topwindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Writes a list of two profiles before start-up, then drops the instance so that start-up gets a
// fresh one for the written list.
class StartupWithProfiles : public frontendtest::ProgramTest {
protected:
    void prepareOptions() override
    {
        Profiles* profiles = Profiles::instance();
        ASSERT_TRUE(profiles->addProfile("Zed"));
        ASSERT_TRUE(profiles->addProfile("Amy"));
        ASSERT_TRUE(profiles->writeXML());
        Profiles::deleteInstance();
    }
};

TEST_F(StartupWithProfiles, AListWithoutAnActiveNameGetsNoNewProfile)
{
    const Profiles* profiles = Profiles::instance();
    ASSERT_EQ(profiles->getProfileNames().size(), 2u) << "no profile is made";
    // Which of the two the list makes active is the profile list's own rule.
    EXPECT_TRUE(profiles->profileExists(profiles->getActiveProfile()));
    EXPECT_FALSE(profiles->getFirstTimePlayingGame());

    // The debug file is start-up's log. It must open with the options line, and the manager's line
    // with the window settings must be followed by an empty line.
    std::vector<std::string> lines;
    std::ifstream file(DebugFile::instance()->getPath());
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    const auto manager = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.rfind("Create Manager.", 0) == 0; });
    ASSERT_NE(manager, lines.end());
    EXPECT_EQ(*manager, "Create Manager. Width:800 Height:600 Depth:-1 Windowed:1");
    ASSERT_NE(manager + 1, lines.end());
    EXPECT_EQ(*(manager + 1), "");
    EXPECT_EQ(lines.front(), "Get Options Instance");
}

TEST_F(StartupWithProfiles, ShutdownRunsTheLateDeletersInOrderAndTheLastStepAfterTheManager)
{
    // The levels deleter is registered before the limits deleter, yet limits must run first: the
    // order is shutdown's own. The last step records whether the manager still exists when it
    // runs.
    std::vector<std::string> calls;
    TopWindows::setDeleter(TopWindows::LateSingleton::HighScoreLevels, [&] { calls.push_back("levels"); });
    TopWindows::setDeleter(TopWindows::LateSingleton::HighScoreLimits, [&] { calls.push_back("limits"); });
    TopWindows::setAfterShutdown([&] {
        calls.push_back(DOZE::Manager::instanceExists() ? "after, manager alive" : "after");
    });
    vazizFinish();
    // The hooks capture calls by reference. Clearing them keeps any later shutdown from writing to
    // it after this test returns.
    TopWindows::setDeleter(TopWindows::LateSingleton::HighScoreLevels, {});
    TopWindows::setDeleter(TopWindows::LateSingleton::HighScoreLimits, {});
    TopWindows::setAfterShutdown({});
    EXPECT_EQ(calls, (std::vector<std::string>{"limits", "levels", "after"}));
}

// The test's start-up stands an empty window in for the level selection, so what the
// progress answers here comes from start-up alone.
using Startup = frontendtest::ProgramTest;

TEST_F(Startup, ProgressCountsMedalsAndCheatsBeforeAnyLevelSelection)
{
    ASSERT_EQ(dynamic_cast<LevelSelect*>(DOZE::Manager::instance()->getChild(LevelSelect::NAME)),
              nullptr);
    const auto& levels =
        LevelDefinitions::instance()->getList(LevelDefinitions::SINGLE_PLAYER_LEVELS);
    ASSERT_GE(levels.size(), 3u);
    LevelProgress* progress = LevelProgress::instance();
    // A gold time, a silver time, and a gold time with a gameplay cheat on.
    progress->setProgressVars(1, levels[0]->name, 1, false, true,
                              levels[0]->times[LevelDefinition::TIME_GOLD] * 1000);
    progress->setProgressVars(1, levels[1]->name, 1, false, true,
                              levels[1]->times[LevelDefinition::TIME_SILVER] * 1000);
    // Invincibility is on only for the third level's time, and it is turned off again afterwards.
    Cheats::instance()->setInvinsible(true);
    progress->setProgressVars(1, levels[2]->name, 1, false, true,
                              levels[2]->times[LevelDefinition::TIME_GOLD] * 1000);
    Cheats::instance()->setInvinsible(false);
    progress->calcLevelCompletionStats();

    EXPECT_FALSE(progress->getLevelComplete(1, levels[2]->name, 1, false)) << "won with a cheat on";
    // Of three timed wins the cheated one counts nowhere, and a gold time counts toward silver and
    // bronze too. That gives 2 timed, 2 bronze, 2 silver and 1 gold.
    EXPECT_EQ(progress->getNumSingleTimedCompleted(), 2);
    EXPECT_EQ(progress->getNumSingleBronzeTimed(), 2);
    EXPECT_EQ(progress->getNumSingleSilverTimed(), 2);
    EXPECT_EQ(progress->getNumSingleGoldTimed(), 1);
}

TEST_F(Startup, OnlineScoresAreOffWithoutAnAddressAndLevelsShowTheirDisplayNames)
{
    std::ifstream file(DebugFile::instance()->getPath());
    int offLines = 0;
    for (std::string line; std::getline(file, line);)
        offLines += line == "Online scores off: no score server address in the options" ? 1 : 0;
    // The missing score server address is logged exactly once.
    EXPECT_EQ(offLines, 1);

    const LevelDefinition& first =
        *LevelDefinitions::instance()->getList(LevelDefinitions::SINGLE_PLAYER_LEVELS).front();
    const HighScoreLevel* level = HighScoreLevels::instance()->getLevel(0);
    ASSERT_NE(level, nullptr);
    // The display name is built from the level's name and its deadly flag, and it must differ from
    // the bare name.
    EXPECT_EQ(level->displayName, levelDisplayName(first.name, first.deadly));
    EXPECT_NE(level->displayName, first.name);
}

// The program as it starts for a player: every screen its real one.
class StartupOfTheProgram : public frontendtest::ProgramTest {
protected:
    // With the fakes removed, start-up makes every real screen.
    void prepareScreens() override { frontendfakes::remove(); }
};

std::vector<std::string> slotLines(const std::string& debugFile)
{
    std::vector<std::string> lines;
    std::ifstream file(debugFile);
    for (std::string line; std::getline(file, line);)
        if (line.rfind("Slot ", 0) == 0)
            lines.push_back(line);
    return lines;
}

TEST_F(StartupOfTheProgram, FillsEverySlotAndShutdownEmptiesThem)
{
    const std::vector<DOZE::ServiceSlots::Slot>& slots = DOZE::ServiceSlots::all();
    std::set<std::string> names;
    for (const DOZE::ServiceSlots::Slot& slot : slots) {
        EXPECT_TRUE(names.insert(slot.name).second) << slot.name << " is listed twice";
        // Each slot must be listed once by name and filled once start-up ends.
        EXPECT_TRUE(slot.filled()) << slot.name << " has no owner after start-up";
    }
    // The list is the one the program fills: these are on it.
    for (const char* expected : {"DOZE::DisplaySettings",
                                 "DOZE::FrameHook",
                                 "DOZE::MusicService",
                                 "DOZE::AdvertService",
                                 "DOZE::CheatService",
                                 "DOZE::ConsoleService",
                                 "DOZE::ParticleService",
                                 "DOZE::EatenTotals",
                                 "DOZE::LoadingGraphic",
                                 "DOZE::LoadProgress",
                                 "GooSizeRule",
                                 "ShotDefinitions",
                                 "ContactRules",
                                 "EntityRecordFactory",
                                 "GameWindowServices",
                                 "EntityParticleSink",
                                 "GameScreens",
                                 "MenuScreens",
                                 "GameHud",
                                 "LevelProgress::CountsQuery",
                                 "LevelProgress::MedalQuery",
                                 "ProfileDialog::LoadingMessageDrawer",
                                 "Options::PlayerCountQuery",
                                 "ScriptOnlineServices",
                                 "HighScoreLevelChoice",
                                 "HighScoreLevels::DisplayNameSource"})
        EXPECT_EQ(names.count(expected), 1u) << expected;
    const std::string debugFile = DebugFile::instance()->getPath();
    EXPECT_EQ(slotLines(debugFile), std::vector<std::string>{})
        << "a stand-in answered during start-up";

    // An emptied slot's stand-in is reported once, by name.
    ShotDefinitions* shots = DOZE::Service<ShotDefinitions>::installed();
    DOZE::Service<ShotDefinitions>::install(nullptr);
    EXPECT_FALSE(DOZE::service<ShotDefinitions>().hasDefinition("ballistabolt1"));
    EXPECT_FALSE(DOZE::service<ShotDefinitions>().hasDefinition("ballistabolt1"));
    // The real definitions go back in before shutdown, which must empty this slot with the rest.
    DOZE::Service<ShotDefinitions>::install(shots);
    const std::vector<std::string> reported{"Slot ShotDefinitions is empty: its stand-in answers"};
    EXPECT_EQ(slotLines(debugFile), reported);

    vazizFinish();
    for (const DOZE::ServiceSlots::Slot& slot : slots)
        EXPECT_FALSE(slot.filled()) << slot.name << " is still filled after shutdown";
    EXPECT_EQ(slotLines(debugFile), reported) << "a stand-in answered during shutdown";
}

} // namespace

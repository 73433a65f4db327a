// Every level of the catalogue can be won: the test player starts each one from the level
// selection and steers the goo for the nearest smaller creature, away from larger ones,
// and must reach the victory window within ten times the level's gold time. The levels it
// cannot win are listed. GOO_WINNABLE_LEVELS ("all", or a count of catalogue entries from
// the start) widens the run; by default it plays the first catalogue level.
#include "KGameEntry.h"
#include "KMiscTools.h"

#include "dozemanager.h"
#include "dozetimer.h"
#include "frontendtest.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "gamewindow.h"
#include "leveldefinitions.h"
#include "levelselect.h"
#include "steering.h"
#include "topwindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using frontendtest::ProgramTest;

constexpr int DEFAULT_LEVELS = 1;
constexpr int GOLD_TIME_FACTOR = 10;
constexpr unsigned long WIND_BACK_MS = 100;

class Winnable : public ProgramTest {
protected:
    void prepareScreens() override
    {
        for (TopWindow screen : {TopWindow::GameWindow, TopWindow::LevelLoadingWindow, TopWindow::LevelSelect})
            TopWindows::setMaker(screen, {});
    }

    static void update()
    {
        DOZE::Timer::instance()->updateTo(KMiscTools::getMilliseconds() - WIND_BACK_MS);
        vazizUpdate();
    }

    // Plays the level from the level selection; true when the victory window comes within
    // the time allowed.
    bool win(const LevelDefinition& level, std::string& outcome)
    {
        DOZE::Manager* manager = DOZE::Manager::instance();
        auto* levelSelect = dynamic_cast<LevelSelect*>(manager->getChild(LevelSelect::NAME));
        auto* game = dynamic_cast<GameWindow*>(manager->getChild("gamewindow"));
        DOZE::Window* victory = manager->getChild("victorywindow");
        DOZE::Window* failure = manager->getChild("failurewindow");
        if (levelSelect == nullptr || game == nullptr || victory == nullptr || failure == nullptr) {
            outcome = "screens missing";
            return false;
        }
        for (DOZE::Window* screen : {victory, failure, static_cast<DOZE::Window*>(game)}) {
            screen->setVisible(false);
            screen->setAlwaysActive(false);
        }
        levelSelect->setVisible(true);
        levelSelect->setTimeMode(1);
        levelSelect->setNumPlayers(level.numPlayers);
        levelSelect->setTransitionToLevel(level.name, 1, level.numPlayers, level.deadly, levelSelect);
        const double allowed = level.times[LevelDefinition::TIME_GOLD] * GOLD_TIME_FACTOR;
        SteeringInput player;
        const int maxUpdates = static_cast<int>(allowed / 0.016) + 200;
        for (int i = 0; i < maxUpdates; ++i) {
            player.steer(*game);
            update();
            SteeringInput::readOnPast(*game);

            if (game->getVictory()) {
                outcome = "won in " + std::to_string(game->getLevelTime()) + " s";
                return game->getLevelTime() <= allowed;
            }
            if (failure->isVisible()) {
                outcome = "lost after " + std::to_string(game->getLevelTime()) + " s";
                return false;
            }
        }
        outcome = "not won in " + std::to_string(allowed) + " s";
        return false;
    }
};

TEST_F(Winnable, EveryCatalogueLevelCanBeWon)
{
    if (!ElementEntityDefs::instance()->getDef("goo"))
        GTEST_SKIP() << "no level can be played yet: the registry has no \"goo\" definition";
    const char* wanted = std::getenv("GOO_WINNABLE_LEVELS");
    std::vector<const LevelDefinition*> levels;
    for (int list = 0; list < LevelDefinitions::NUM_LISTS; ++list) {
        for (const auto& level : LevelDefinitions::instance()->getList(static_cast<LevelDefinitions::ListIndex>(list)))
            levels.push_back(level.get());
    }
    std::size_t count = DEFAULT_LEVELS;
    if (wanted != nullptr)
        count = std::string(wanted) == "all" ? levels.size() : std::strtoul(wanted, nullptr, 10);
    levels.resize(std::min(count, levels.size()));

    std::vector<std::string> notWon;
    for (const LevelDefinition* level : levels) {
        std::string outcome;
        const bool won = win(*level, outcome);
        const std::string label = level->name + (level->deadly ? " (deadly)" : "") + " for " +
                                  std::to_string(level->numPlayers) + ": " + outcome;
        std::printf("%s %s\n", won ? "WON " : "LOST", label.c_str());
        if (!won)
            notWon.push_back(label);
    }
    std::string list;
    for (const std::string& label : notWon)
        list += "\n  " + label;
    EXPECT_TRUE(notWon.empty()) << notWon.size() << " of " << levels.size() << " levels not won:" << list;
}

} // namespace

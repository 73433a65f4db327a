// A browser's leak test on the real program: the same round played again and again from the
// main menu, and after each round (a cycle), at the settled main menu, the counts of what the
// program holds (pictures, decoded sounds, windows, elements, entities, physics bodies, Lua
// references) come back to what they were after the first, and the live heap does not grow at
// every cycle by half of what a leak of 64 kB a cycle adds (tests/frontend/leakcycles.h). The
// rounds, each its own start of the program so that they run side by side: every front-end screen
// and dialog opened and closed; and catalogue levels started from the level selection, played for a
// few seconds by the test player and left, through the pause dialog and through each kind of
// victory that the catalogue reaches (the victory window alone, the end comic before it, the
// credits before it). A round that keeps one window, picture or element a cycle, or 64 kB of heap,
// fails, and the failure names the kind and the cycle.
#include "leakcycles.h"
#include "programsteps.h"
#include "revisitsteps.h"
#include "screentest.h"
#include "steering.h"

#include "KGraphic.h"
#include "KPTK.h"
#include "KWindow.h"

#include "comicwindow.h"
#include "confirmexitwindow.h"
#include "creditswindow.h"
#include "dozegraphicbutton.h"
#include "dozetextbutton.h"
#include "elemententity.h"
#include "gamewindow.h"
#include "graphicbuttonhovertext.h"
#include "level.h"
#include "levelbutton.h"
#include "levelselect.h"
#include "mainmenu.h"
#include "musicsystem.h"
#include "playlevelwindow.h"
#include "victorywindow.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int GIVE_UP = 60000;
constexpr int CYCLES = 3;
// Updates of play steered by the test player before a level is left (2 s).
constexpr int PLAY_UPDATES = 125;
// A goo grown past its stage's trigger area by this factor moves play on.
constexpr double PAST_TRIGGER = 1.5;
// The game draws its chances from the C library's generator: seeded alike before each round
// and each level, every cycle meets the same ones.
constexpr unsigned SEED = 20261217;

MainMenu* mainMenu() { return screen<MainMenu>(MainMenu::NAME); }
LevelSelect* levelSelect() { return screen<LevelSelect>(LevelSelect::NAME); }
GameWindow* game() { return screen<GameWindow>("gamewindow"); }

using Round = std::function<void(ProgramSteps&)>;

// The round CYCLES times from the settled main menu, with a sample after each, then expect on
// the samples; the program's exit status.
int cycles(const Round& round, const std::function<void(const leakcycles::Cycles&)>& expect)
{
    ProgramSteps steps;
    steps.toMainMenu();
    // A song's stream keeps its decoder (some 100 kB) from its first play on, and the jukebox
    // moves on to another song each cycle: every song is played once before the first.
    steps.add(1, [](KWindow*) {
        for (int song = 0; song < MusicSystem::NUM_SONGS; ++song)
            MusicSystem::instance()->playSong(song, false);
        MusicSystem::instance()->stop();
    });
    auto judged = std::make_shared<leakcycles::Cycles>();
    for (int cycle = 0; cycle < CYCLES; ++cycle) {
        steps.add(1, [](KWindow*) { std::srand(SEED); });
        round(steps);
        steps.add(revisit::ARRIVE, [judged](KWindow*) {
            EXPECT_TRUE(settled(mainMenu())) << "a round ends on the main menu";
            judged->add(leakcycles::sample());
        });
    }
    steps.add(1, [judged, expect](KWindow*) {
        std::printf("%s", judged->table().c_str());
        expect(*judged);
    });
    return revisit::runSteps(steps, GIVE_UP);
}

void expectSound(const leakcycles::Cycles& judged)
{
    EXPECT_EQ(judged.cyclesSampled(), CYCLES);
    EXPECT_EQ(judged.failures(), std::vector<std::string>()) << judged.table();
}

// The main menu's exit button and No in its question.
void visitExitQuestion(ProgramSteps& steps)
{
    revisit::clickThenWait(
        steps, [] { return mainMenu()->getExitButton(); },
        revisit::settledScreen(ConfirmExitWindow::NAME));
    revisit::clickThenWait(
        steps, [] { return screen<ConfirmExitWindow>(ConfirmExitWindow::NAME)->getNoButton(); },
        [] {
            return settled(mainMenu()) &&
                   !screen<DOZE::Window>(ConfirmExitWindow::NAME)->isVisible();
        });
}

// A catalogue level won, and what the game shows on the way from its victory to the victory
// window: nothing, the level's end comic, or the credits (the last level).
struct Victory {
    const char* level;
    const char* through;
};
const Victory WON_ALONE{"lab2", nullptr};
const Victory WON_THROUGH_COMIC{"lab1", ComicWindow::NAME};
const Victory WON_THROUGH_CREDITS{"futurefull", CreditsWindow::NAME};

// Grows each goo past its stage's trigger area, as the developer console's "mult" does, until
// the level is won.
bool grownToVictory()
{
    GameWindow* play = game();
    SteeringInput::readOnPast(*play);
    if (play->getVictory())
        return true;
    Level* stage = play->getLevel();
    if (!settled(play) || stage == nullptr || play->isPaused())
        return false;
    for (int goo = 0; goo < play->getNumGreyGoos(); ++goo) {
        if (play->hasGreyGoo(goo) &&
            play->getGreyGooArea(goo) < stage->getTriggerArea() * PAST_TRIGGER) {
            play->setCheated(true);
            play->setGreyGooArea(goo, stage->getTriggerArea() * PAST_TRIGGER);
        }
    }
    return false;
}

// From the main menu: the level started from the level selection (every level unlocked as a
// player does it, "eatall" typed there), played for PLAY_UPDATES by the test player, won, and
// its result screens passed to the level selection, then back to the main menu.
void winLevel(ProgramSteps& steps, const Victory& victory)
{
    revisit::clickThenWait(
        steps, [] { return mainMenu()->getPlayButton(); },
        revisit::settledScreen(LevelSelect::NAME));
    steps.add(revisit::ARRIVE,
              [](KWindow* window) { EXPECT_TRUE(screentest::typeText(window, "eatall")); });
    const std::string name = victory.level;
    revisit::clickThenWait(
        steps,
        [name]() -> DOZE::Window* {
            for (const auto& level : levelSelect()->getLevelButtons())
                if (level->name == name)
                    return level->button.get();
            ADD_FAILURE() << "the level selection lists no " << name;
            return nullptr;
        },
        [] { return settled(levelSelect()->getPlayLevelWindow()); });
    steps.add(1, [](KWindow*) { std::srand(SEED); });
    revisit::clickThenWait(
        steps, [] { return levelSelect()->getPlayLevelWindow()->getPlayButton(); },
        [] {
            GameWindow* play = game();
            SteeringInput::readOnPast(*play);
            return settled(play) && play->getLevel() != nullptr && !play->isTipVisible();
        });
    auto player = std::make_shared<std::unique_ptr<SteeringInput>>();
    auto played = std::make_shared<int>(0);
    steps.waitUntil([player, played](KWindow*) {
        if (!*player)
            *player = std::make_unique<SteeringInput>();
        SteeringInput::readOnPast(*game());
        (*player)->steer(*game());
        return ++*played >= PLAY_UPDATES;
    });
    steps.add(1, [player](KWindow*) { player->reset(); });
    auto passed = std::make_shared<bool>(victory.through == nullptr);
    const std::string through = victory.through != nullptr ? victory.through : "";
    steps.waitUntil([](KWindow*) { return grownToVictory(); });
    const auto resultShown = [passed, through] {
        if (!through.empty() && screen<DOZE::Window>(through.c_str())->isVisible())
            *passed = true;
        SteeringInput::readOnPast(*game());
        auto* result = screen<VictoryWindow>("victorywindow");
        return settled(result) && result->isFinishedCounting();
    };
    if (through == CreditsWindow::NAME) {
        steps.waitUntil(
            [](KWindow*) { return settled(screen<CreditsWindow>(CreditsWindow::NAME)); });
        revisit::clickThenWait(
            steps, [] { return screen<CreditsWindow>(CreditsWindow::NAME)->getSkipButton(); },
            resultShown);
    } else {
        steps.waitUntil([resultShown](KWindow*) { return resultShown(); });
    }
    steps.add(1, [passed, name, through](KWindow*) {
        EXPECT_TRUE(*passed) << name << ": its victory shows " << through
                             << " before the victory window";
    });
    revisit::clickThenWait(
        steps, [] { return screen<VictoryWindow>("victorywindow")->getContinueButton(); },
        [] { return settled(levelSelect()) && !game()->isVisible(); });
    revisit::clickThenWait(
        steps, [] { return levelSelect()->getBackButton(); },
        [] { return settled(mainMenu()) && !levelSelect()->isVisible(); });
}

// The rounds, each a test of its own start of the program.
struct RoundRow {
    const char* name;
    Round round;
};

const RoundRow ROUNDS[] = {
    {"ScreensAndDialogs",
     [](ProgramSteps& steps) {
         revisit::visitOptions(steps);
         revisit::visitModeSelection(steps);
         revisit::visitCredits(steps);
         revisit::visitScoreWindows(steps);
         visitExitQuestion(steps);
     }},
    {"LeftThroughPauseAndWon",
     [](ProgramSteps& steps) {
         revisit::visitLevelSelection(steps);
         winLevel(steps, WON_ALONE);
     }},
    {"WonThroughTheEndComic", [](ProgramSteps& steps) { winLevel(steps, WON_THROUGH_COMIC); }},
    {"WonThroughTheCredits", [](ProgramSteps& steps) { winLevel(steps, WON_THROUGH_CREDITS); }},
};

class FrontendLeakCycles : public ::testing::TestWithParam<RoundRow> {};

TEST_P(FrontendLeakCycles, CountsComeBackEachCycle)
{
    EXPECT_EQ(cycles(GetParam().round, expectSound), 0) << "the run failed (above)";
}

INSTANTIATE_TEST_SUITE_P(Rounds, FrontendLeakCycles, ::testing::ValuesIn(ROUNDS),
                         [](const ::testing::TestParamInfo<RoundRow>& row) {
                             return std::string(row.param.name);
                         });

// What a planted leak keeps, cycle after cycle.
struct Kept {
    std::vector<std::unique_ptr<DOZE::Window>> windows;
    std::vector<std::unique_ptr<KGraphic>> pictures;
    std::vector<boost::shared_ptr<ElementEntity>> entities;
    std::vector<std::vector<char>> blocks;
};

constexpr int PICTURE_SIDE = 16;
constexpr std::size_t LEAKED_BYTES = 64 * 1024;

struct Leak {
    const char* what;
    void (*keep)(Kept& kept);
    // The kinds the check must name at the first cycle it judges.
    std::vector<std::string> named;
};

const Leak LEAKS[] = {
    {"a window a cycle",
     [](Kept& kept) { kept.windows.push_back(std::make_unique<DOZE::Window>()); },
     {"windows"}},
    {"a picture a cycle",
     [](Kept& kept) {
         const std::vector<unsigned int> pixels(PICTURE_SIDE * PICTURE_SIDE, 0xff808080);
         kept.pictures.emplace_back(KPTK::createKGraphic());
         EXPECT_TRUE(
             kept.pictures.back()->makePictureFromArray(pixels.data(), PICTURE_SIDE, PICTURE_SIDE));
     },
     {"pictures", "picture pixels"}},
    {"an element a cycle",
     [](Kept& kept) { kept.entities.push_back(boost::make_shared<ElementEntity>()); },
     {"elements", "entities"}},
    {"64 kB a cycle", [](Kept& kept) { kept.blocks.emplace_back(LEAKED_BYTES, 'x'); },
     leakcycles::HEAP_JUDGED ? std::vector<std::string>{"the live heap"}
                             : std::vector<std::string>{}},
};

// The failure lines name exactly the leak's kinds, each at the first cycle judged.
void expectNamed(const Leak& leak, const leakcycles::Cycles& judged)
{
    const std::vector<std::string> lines = judged.failures();
    const std::string cycle = " after cycle " + std::to_string(leakcycles::WARM_UP + 1) + ": ";
    for (const std::string& kind : leak.named)
        EXPECT_TRUE(
            std::any_of(lines.begin(), lines.end(),
                        [&](const std::string& line) { return line.rfind(kind + cycle, 0) == 0; }))
            << kind << cycle << "is not among: " << ::testing::PrintToString(lines);
    EXPECT_EQ(lines.size(), leak.named.size()) << ::testing::PrintToString(lines);
}

TEST(FrontendLeakCyclesPlanted, AnObjectOrBlockKeptEachCycleIsNamed)
{
    for (const Leak& leak : LEAKS) {
        SCOPED_TRACE(leak.what);
        auto kept = std::make_shared<Kept>();
        const Round round = [&leak, kept](ProgramSteps& steps) {
            revisit::openOptions(steps);
            steps.add(1, [&leak, kept](KWindow*) { leak.keep(*kept); });
            revisit::closeOptions(steps);
        };
        EXPECT_EQ(
            cycles(round, [&leak](const leakcycles::Cycles& judged) { expectNamed(leak, judged); }),
            0)
            << "the run failed (above)";
    }
}

} // namespace

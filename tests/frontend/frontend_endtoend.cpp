// The game as a new player meets it, on a real display: the logo screens, Play on the main
// menu, the first level chosen and started from its dialog, played to victory by the test
// player, Continue, and the medal on the level selection; the next start shows the same
// medal. Each screen on the way is compared with its stored picture.
#include "darklines.h"
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"
#include "steering.h"

#include "KWindow.h"

#include "dozegraphicbutton.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "elemententitydefs.h"
#include "gamewindow.h"
#include "graphicbuttonhovertext.h"
#include "levelbutton.h"
#include "levelloadingwindow.h"
#include "levelselect.h"
#include "mainmenu.h"
#include "playlevelwindow.h"
#include "victorywindow.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int GIVE_UP = 8000;
constexpr int ARRIVE = 30;
constexpr int CHANNEL_TOLERANCE = 12;
// At most this share of a screen's pixels may differ from its stored picture (the glow on
// the level selection pulses).
constexpr double PIXEL_SHARE = 0.02;
const std::string REFERENCE_FOLDER = GOO_FRONTEND_REFERENCE_DIR;

void expectLooksLike(KWindow* window, const std::string& name)
{
    const screentest::Pixels picture = programrun::windowPicture(window, WIDTH, HEIGHT);
    ASSERT_FALSE(picture.empty()) << name << ": the window is not on the screen";
    const std::string reference = REFERENCE_FOLDER + name + ".png";
    const int differing =
        screentest::compareWithReference(picture, WIDTH, HEIGHT, reference, CHANNEL_TOLERANCE);
    EXPECT_GE(differing, 0) << name << ": no stored picture";
    EXPECT_LE(differing, WIDTH * HEIGHT * PIXEL_SHARE) << name << " differs from its stored picture";
    const std::string darkLines = screentest::darkLinesAgainstReference(
        picture, WIDTH, HEIGHT, reference, screentest::rendererName(window));
    EXPECT_TRUE(darkLines.empty()) << name << ": dark where the stored picture is lit:\n"
                                   << darkLines;
}

// Clicks through the logo screens to the main menu, then Play to the level selection.
void toLevelSelection(ProgramSteps& steps)
{
    steps.toMainMenu();
    steps.add(ARRIVE, [](KWindow* window) { expectLooksLike(window, "mainmenu"); });
    steps.click([] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getPlayButton()); });
    steps.waitUntil([](KWindow*) { return settled(screen<LevelSelect>(LevelSelect::NAME)); });
}

int firstMedal()
{
    const LevelSelect* levels = screen<LevelSelect>(LevelSelect::NAME);
    return levels->getLevelButtons().empty() ? -1 : levels->getLevelButtons().front()->medal;
}

// The exit statuses of a first start that found the level unplayable, or did not win it in
// the updates the run may take.
constexpr int UNPLAYABLE = 3;
constexpr int NOT_WON = 4;
constexpr int PLAY_BUDGET = 4000;

TEST(FrontendEndToEnd, ANewPlayerWinsTheFirstLevelAndKeepsTheMedal)
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, WIDTH, HEIGHT, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);

    const int firstStart = programrun::runInChild([&] {
        ProgramSteps steps;
        toLevelSelection(steps);
        steps.add(ARRIVE, [](KWindow* window) {
            expectLooksLike(window, "levelselect");
            EXPECT_EQ(screen<LevelSelect>(LevelSelect::NAME)->getNextLevelIndex(), 0);
        });
        steps.click([] {
            return ProgramSteps::centre(*screen<LevelSelect>(LevelSelect::NAME)->getLevelButtons().front()->button);
        });
        steps.waitUntil([](KWindow*) { return settled(screen<LevelSelect>(LevelSelect::NAME)->getPlayLevelWindow()); });
        steps.add(ARRIVE, [](KWindow* window) { expectLooksLike(window, "playlevel"); });
        steps.click([] {
            return ProgramSteps::centre(
                *screen<LevelSelect>(LevelSelect::NAME)->getPlayLevelWindow()->getPlayButton());
        });
        steps.waitUntil([](KWindow*) { return !settled(screen<LevelSelect>(LevelSelect::NAME)); });
        // Play starts, or the level cannot be played and the level selection comes back.
        auto playable = std::make_shared<bool>(false);
        auto loadingShown = std::make_shared<bool>(false);
        steps.waitUntil([playable, loadingShown](KWindow*) {
            *loadingShown =
                *loadingShown || screen<LevelLoadingWindow>("levelloadingwindow")->isShown();
            auto* game = screen<GameWindow>("gamewindow");
            SteeringInput::readOnPast(*game);
            *playable = settled(game) && game->getMultiLevel() != nullptr;
            return *playable || (settled(screen<LevelSelect>(LevelSelect::NAME)) &&
                                 !screen<DOZE::Window>("levelloadingwindow")->isVisible());
        });
        steps.add(0, [loadingShown](KWindow*) {
            EXPECT_TRUE(*loadingShown)
                << "the first level of a run loads behind the loading screen";
        });
        auto player = std::make_shared<std::unique_ptr<SteeringInput>>();
        auto playing = std::make_shared<int>(0);
        steps.waitUntil([&steps, playable, player, playing](KWindow* window) {
            if (!*playable || ++*playing > PLAY_BUDGET) {
                window->setQuit(true);
                steps.stop();
                return false;
            }
            if (!*player)
                *player = std::make_unique<SteeringInput>();
            SteeringInput::readOnPast(*screen<GameWindow>("gamewindow"));
            (*player)->steer(*screen<GameWindow>("gamewindow"));
            auto* victory = screen<VictoryWindow>("victorywindow");
            return settled(victory) && victory->isFinishedCounting();
        });
        steps.add(ARRIVE, [player](KWindow*) { player->reset(); });
        steps.click([] { return ProgramSteps::centre(*screen<VictoryWindow>("victorywindow")->getContinueButton()); });
        steps.waitUntil([](KWindow*) { return settled(screen<LevelSelect>(LevelSelect::NAME)); });
        steps.add(ARRIVE, [](KWindow* window) {
            EXPECT_LT(firstMedal(), LevelButton::NONE) << "the won level shows its medal";
            programrun::requestWindowClose(window);
        });
        const programrun::Result result = steps.run(GIVE_UP);
        EXPECT_EQ(result.exitCode, 0);
        if (!::testing::Test::HasFailure() && !*playable)
            std::exit(UNPLAYABLE);
        if (!::testing::Test::HasFailure() && *playing > PLAY_BUDGET)
            std::exit(NOT_WON);
    });
    ScreenInfo::install(nullptr);
    ASSERT_NE(firstStart, UNPLAYABLE) << "the first level cannot be played (it loads no goo)";
    ASSERT_NE(firstStart, NOT_WON) << "the test player did not win the first level within " << PLAY_BUDGET
                                   << " updates";
    ASSERT_EQ(firstStart, 0) << "the first start failed (its messages are above)";
    ScreenInfo::install(&testScreen);

    ProgramSteps steps;
    toLevelSelection(steps);
    steps.add(ARRIVE, [](KWindow* window) {
        EXPECT_LT(firstMedal(), LevelButton::NONE) << "the medal is still there at the next start";
        expectLooksLike(window, "levelselect_medal");
        programrun::requestWindowClose(window);
    });
    const programrun::Result second = steps.run(GIVE_UP);
    EXPECT_EQ(second.exitCode, 0);
    ScreenInfo::install(nullptr);
}

} // namespace

// A full-screen size chosen in the display settings is the size the next start opens with, on
// a display that lists only its desktop size (Xvfb offers only its own 1280 x 1024): from a
// 1024 x 768 window, Options > Display > Full screen switches at once to 1024 x 768 full
// screen; the next start opens full screen at 1024 x 768, scaled to fit the desktop with black
// bars above and below, and the display settings there offer that size and the change back to
// a window. The test command runs it on each renderer.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "KWindowSDL.h"

#include "displaywindow.h"
#include "dozecheckbox.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "dozetextbutton.h"
#include "mainmenu.h"
#include "options.h"
#include "optionswindow.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int GIVE_UP = 2000;
constexpr int ARRIVE = 30;
// 1024 x 768 scaled by 1.25 to 1280 x 960 on the 1280 x 1024 screen: 32 rows above and below.
constexpr int BAR = 32;
constexpr int CHANNEL_TOLERANCE = 8;

using Point = ProgramSteps::Point;

bool isFullScreen(KWindow* window)
{
    const Uint32 flags = SDL_GetWindowFlags(static_cast<KWindowSDL*>(window)->getSDLWindow());
    return (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

DisplayWindow* displayWindow() { return screen<DisplayWindow>(DisplayWindow::NAME); }

// The program runs at the game's size in the mode asked for, and the display settings offer
// that size, selected, with the full-screen box enabled and ticked as the mode is.
void expectRunningAt1024x768(bool fullScreen)
{
    const DOZE::Manager* manager = DOZE::Manager::instance();
    EXPECT_EQ(manager->getWidth(), WIDTH);
    EXPECT_EQ(manager->getHeight(), HEIGHT);
    EXPECT_EQ(Options::instance()->getWindowed(), !fullScreen);
    const DisplayWindow* display = displayWindow();
    EXPECT_EQ(display->getResolutionList()->getSelectedString(), "1024x768");
    EXPECT_TRUE(display->getFullScreenCheckBox()->isEnabled()) << "the change of mode is offered";
    EXPECT_EQ(display->getFullScreenCheckBox()->getSelected(), fullScreen);
}

// Lit pixels of rows [top, bottom) of the X screen.
int litPixels(const screentest::Pixels& screen, int width, int top, int bottom)
{
    const screentest::Pixels black(screen.size(), 0);
    return screentest::differingPixels(screen, black, width, {0, top, width, bottom},
                                       CHANNEL_TOLERANCE);
}

void chooseFullScreenInTheDisplaySettings(const std::string& preferences)
{
    programrun::writeOptions(preferences, WIDTH, HEIGHT, true);
    ProgramSteps steps;
    steps.add(1, [](KWindow* window) {
        EXPECT_FALSE(isFullScreen(window));
        EXPECT_EQ(DOZE::Manager::instance()->getWidth(), WIDTH);
    });
    steps.toMainMenu();
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getOptionsButton()); });
    steps.waitUntil([](KWindow*) { return settled(screen<OptionsWindow>(OptionsWindow::NAME)); });
    steps.click([] {
        return ProgramSteps::centre(
            *screen<OptionsWindow>(OptionsWindow::NAME)->getDisplayButton());
    });
    steps.waitUntil([](KWindow*) { return settled(displayWindow()); });
    steps.add(ARRIVE, [](KWindow*) { expectRunningAt1024x768(false); });
    steps.click([] { return ProgramSteps::centre(*displayWindow()->getFullScreenCheckBox()); });
    steps.waitUntil([](KWindow* window) { return isFullScreen(window); });
    steps.add(ARRIVE, [](KWindow* window) {
        expectRunningAt1024x768(true);
        programrun::requestWindowClose(window);
    });
    const programrun::Result result = steps.run(GIVE_UP);
    EXPECT_EQ(result.exitCode, 0);
    programrun::expectLinesInOrder(
        programrun::readLines(result.debugFilePath),
        {"CreateGameWindow 1024 768 depth: -1 windowed: true", "fullScreenCheckBoxE"});
}

void startAtTheChosenSize()
{
    ProgramSteps steps;
    steps.add(1, [](KWindow* window) { EXPECT_TRUE(isFullScreen(window)) << "opens full screen"; });
    steps.toMainMenu();
    steps.add(ARRIVE, [](KWindow*) {
        int width = 0, height = 0;
        const screentest::Pixels shot = programrun::grabScreen(width, height);
        ASSERT_EQ(width, 1280);
        ASSERT_EQ(height, 1024);
        EXPECT_EQ(litPixels(shot, width, 0, BAR), 0) << "the bar above is black";
        EXPECT_EQ(litPixels(shot, width, height - BAR, height), 0) << "the bar below is black";
        EXPECT_GT(litPixels(shot, width, BAR, BAR + 1), width / 2) << "the picture's top row";
        EXPECT_GT(litPixels(shot, width, height - BAR - 1, height - BAR), width / 2)
            << "the picture's bottom row";
        SettingsDialog::openFromOptions(*displayWindow());
    });
    steps.waitUntil([](KWindow*) { return settled(displayWindow()); });
    steps.add(ARRIVE, [](KWindow* window) {
        expectRunningAt1024x768(true);
        programrun::requestWindowClose(window);
    });
    const programrun::Result result = steps.run(GIVE_UP);
    EXPECT_EQ(result.exitCode, 0);
    programrun::expectLinesInOrder(programrun::readLines(result.debugFilePath),
                                   {"CreateGameWindow 1024 768 depth: 32 windowed: false"});
}

TEST(FrontendDisplayRestart, AFullScreenSizeChosenInTheDisplaySettingsOpensAtTheNextStart)
{
    programrun::requireDisplay(programrun::Renderer::PLAYERS);
    const std::string preferences = programrun::freshPreferences();
    ASSERT_EQ(programrun::runInChild([&] { chooseFullScreenInTheDisplaySettings(preferences); }), 0)
        << "the first start failed (its messages are above)";
    EXPECT_EQ(programrun::runInChild(startAtTheChosenSize), 0);
}

} // namespace

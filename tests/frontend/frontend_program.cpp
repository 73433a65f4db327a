// The program on a real display: start-up through every singleton and screen, the logo
// screens fading in, the custom cursor, a pushed quit, and what shutdown leaves behind: the
// debug file's lines in their order, the player's files and no singleton.
#include "KGameEntry.h"
#include "KMiscTools.h"
#include "KWindowSDL.h"

#include "cheats.h"
#include "debugfile.h"
#include "displaymodes.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "dozetransition.h"
#include "dozewindow.h"
#include "dguiinit.h"
#include "options.h"
#include "profiles.h"
#include "programrun.h"
#include "screentest.h"
#include "topwindows.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
// A channel within this distance counts as equal.
constexpr int CHANNEL_TOLERANCE = 8;

using screentest::Pixels;

KWindow* gameWindow = nullptr;

// One pass of the main loop; with grab, the frame is read back before it is presented.
Pixels frame(bool grab = false)
{
    gameWindow->processEvents();
    vazizUpdate();
    vazizDraw();
    Pixels pixels;
    if (grab)
        pixels = screentest::readFrame(gameWindow, WIDTH, HEIGHT);
    gameWindow->flipBackBuffer(false);
    SDL_Delay(16);
    return pixels;
}

void frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

int differingPixels(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1)
{
    return screentest::differingPixels(a, b, WIDTH, {x0, y0, x1, y1}, CHANNEL_TOLERANCE);
}

TEST(FrontendProgram, StartsThroughEveryScreenAndShutsDownCleanly)
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    KMiscTools::initMiscTools();
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    DisplayModes::instance();
    Options* options = Options::instance();
    options->setWindowed(true);
    options->setWidth(WIDTH);
    options->setHeight(HEIGHT);
    options->setCustomCursor(true);

    gameWindow = vazizInit("");
    ASSERT_NE(gameWindow, nullptr);
    EXPECT_TRUE(DOZE::Manager::finishedLoading);
    DOZE::Manager* manager = DOZE::Manager::instance();
    ASSERT_EQ(manager->getWidth(), WIDTH);
    ASSERT_NE(g_options, nullptr);
    ASSERT_NE(g_cheats, nullptr);

    // Every screen under its name, hidden, except the logo screens fading in.
    for (int i = 0; i < NUM_TOP_WINDOWS; ++i) {
        const auto screen = static_cast<TopWindow>(i);
        DOZE::Window* window = manager->getChild(TopWindows::windowName(screen));
        ASSERT_NE(window, nullptr) << TopWindows::windowName(screen);
        EXPECT_EQ(window, getTopWindow(screen));
        EXPECT_EQ(window->isVisible(), screen == TopWindow::LogoScreens) << TopWindows::windowName(screen);
    }
    DOZE::Window* logo = manager->getChild("logoscreens");
    ASSERT_NE(logo->getTransition(), nullptr);
    EXPECT_EQ(logo->getTransition()->getType(), DOZE::Transition::COLOUR_FADE_IN);
    // The last registered lies on top: the screens in reverse order of registration.
    std::vector<std::string> fromTop;
    for (const DOZE::Window* child : manager->getRoot()->getChildren()) {
        if (child == getTopWindow(TopWindow::ConfirmExitWindow) || child == getTopWindow(TopWindow::LogoScreens) ||
            child == getTopWindow(TopWindow::LevelSelect) || child == getTopWindow(TopWindow::ModeSelect))
            fromTop.push_back(child->getName());
    }
    EXPECT_EQ(fromTop, (std::vector<std::string>{"confirmexitwindow", "modeselectwindow", "levelselect", "logoscreens"}));

    // A first start: the default profile is made and active.
    Profiles* profiles = Profiles::instance();
    ASSERT_TRUE(profiles->hasActiveProfile());
    EXPECT_EQ(profiles->getActiveProfile(), profiles->getDefaultName());
    const std::string player = profiles->getActiveProfile();
    const std::vector<std::string> playerFiles = {profiles->getPathname(),
                                                  Profiles::getFilePath(player, Profiles::FILE_EATEN),
                                                  Profiles::getFilePath(player, Profiles::FILE_PROGRESS),
                                                  preferences + "options.xml"};

    // The custom cursor is drawn at the pointer.
    ASSERT_TRUE(screentest::movePointer(gameWindow, 100, 300));
    frames(40);
    EXPECT_FALSE(logo->getTransition()) << "the fade has ended";
    const Pixels withCursor = frame(true);
    manager->getMouseCursor()->hide();
    const Pixels withoutCursor = frame(true);
    manager->getMouseCursor()->show();
    EXPECT_GT(differingPixels(withCursor, withoutCursor, 96, 296, 132, 332), 20);
    EXPECT_EQ(differingPixels(withCursor, withoutCursor, 0, 0, 90, HEIGHT), 0);

    // A pushed quit ends the loop; shutdown runs.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    gameWindow->processEvents();
    EXPECT_TRUE(gameWindow->isQuit());
    const std::string debugPath = DebugFile::instance()->getPath();
    vazizFinish();
    EXPECT_FALSE(DOZE::Manager::instanceExists());
    EXPECT_EQ(g_options, nullptr);
    EXPECT_EQ(g_cheats, nullptr);
    for (int i = 0; i < NUM_TOP_WINDOWS; ++i)
        EXPECT_EQ(getTopWindow(static_cast<TopWindow>(i)), nullptr);
    ScreenInfo::install(nullptr);

    for (const std::string& file : playerFiles)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;

    const std::vector<std::string> lines = programrun::readLines(debugPath);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Get Options Instance");
    std::vector<std::string> expected = programrun::startupLines();
    expected.insert(expected.end(), programrun::shutdownLines().begin(), programrun::shutdownLines().end());
    programrun::expectLinesInOrder(lines, expected);
}

} // namespace

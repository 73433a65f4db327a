// The program on a real display: start-up with the loading bar, the demo screen with the
// custom cursor, a pushed click, a pushed quit, and the debug file's start-up and shutdown
// lines.
#include "KGameEntry.h"
#include "KMiscTools.h"
#include "KWindowSDL.h"

#include "demoscreen.h"
#include "displaymodes.h"
#include "debugfile.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "dozetextbutton.h"
#include "options.h"
#include "programrun.h"
#include "screeninfo.h"
#include "screentest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
// A channel within this distance counts as equal.
constexpr int CHANNEL_TOLERANCE = 8;

using screentest::Pixels;

KWindow* gameWindow = nullptr;

// A desktop that offers the test's window size, whatever the virtual display's own mode.
class TestScreen : public ScreenInfo {
public:
    int getDesktopWidth() const override { return 1280; }
    int getDesktopHeight() const override { return 1024; }
    bool checkWindowedMode(int width, int height) const override
    {
        return width <= 1280 && height + 30 <= 1024;
    }
    void enumerateModes(const std::function<void(int, int, int)>& add) const override
    {
        add(WIDTH, HEIGHT, 32);
        add(1024, 768, 32);
    }
};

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

TEST(FrontendProgram, StartsRespondsAndEndsCleanly)
{
    programrun::requireDisplay();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    KMiscTools::initMiscTools();
    // A window of a known size instead of the default full screen.
    const TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    DisplayModes::instance();
    Options* options = Options::instance();
    options->setWindowed(true);
    options->setWidth(WIDTH);
    options->setHeight(HEIGHT);
    options->setCustomCursor(true);

    gameWindow = vazizInit("");
    ASSERT_NE(gameWindow, nullptr);
    EXPECT_GT(DOZE::Manager::loadedChunks, 0) << "the loading bar was drawn";
    EXPECT_TRUE(DOZE::Manager::finishedLoading);
    DOZE::Manager* manager = DOZE::Manager::instance();
    ASSERT_EQ(manager->getWidth(), WIDTH);

    // The screen fades in, then stands still.
    ASSERT_TRUE(screentest::movePointer(gameWindow, 100, 300));
    frames(40);
    auto* screen = dynamic_cast<DemoScreen*>(manager->getChild(DemoScreen::NAME));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->getTransition(), nullptr);
    ASSERT_EQ(manager->getMouseX(), 100) << "the pointer did not move";

    // The custom cursor is drawn at the pointer.
    const Pixels withCursor = frame(true);
    manager->getMouseCursor()->hide();
    const Pixels withoutCursor = frame(true);
    manager->getMouseCursor()->show();
    EXPECT_GT(differingPixels(withCursor, withoutCursor, 96, 296, 132, 332), 20);
    EXPECT_EQ(differingPixels(withCursor, withoutCursor, 0, 0, 90, HEIGHT), 0);

    // A pushed click on the demo button.
    const DOZE::TextButton* button = screen->getClickButton();
    ASSERT_TRUE(screentest::click(gameWindow, (button->getLeft() + button->getRight()) / 2,
                                  (button->getTop() + button->getBottom()) / 2, frames));
    EXPECT_EQ(screen->getNumClicks(), 1);

    // A pushed quit ends the loop; shutdown runs.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    gameWindow->processEvents();
    EXPECT_TRUE(gameWindow->isQuit());
    const std::string debugPath = DebugFile::instance()->getPath();
    vazizFinish();
    EXPECT_FALSE(DOZE::Manager::instanceExists());
    ScreenInfo::install(nullptr);

    std::vector<std::string> expected = {"CreateGameWindow 800 600 depth: -1 windowed: true vsync: ",
                                         "CreateGameWindow", "Init Root Window", "Set PTKCallback",
                                         "Create DemoScreen"};
    expected.insert(expected.end(), programrun::shutdownLines().begin(), programrun::shutdownLines().end());
    programrun::expectLinesInOrder(programrun::readLines(debugPath), expected);
}

} // namespace

// Switching between full screen and a window in the display settings on a display that
// cannot switch to the game's mode (Xvfb offers only its own 1280 x 1024): at full screen
// the 800 x 600 picture is scaled to fit and centred with black bars, in a window it is
// shown whole at its size, and the pointer hits what is drawn in both; a close request
// from the window manager then ends the program cleanly.
#include "programrun.h"
#include "screentest.h"

#include "KWindowSDL.h"

#include "displaywindow.h"
#include "dozecheckbox.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "options.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
// Cells of 20 x 20 game pixels; a cell matches when its average colour does. Scaled drawing
// rounds each picture's edges on its own, and the two check boxes that the switch changes
// differ, so one cell in twenty may differ; a misplaced or cut picture differs almost
// everywhere.
constexpr int CELL = 20;
constexpr int CELL_TOLERANCE = 16;
constexpr int CHANNEL_TOLERANCE = 8;
// Updates of the script: the display window's arrival, a button held down, the picture's
// settling after a switch, and the end of patience.
constexpr int SHOWN = 40;
constexpr int PRESS_TIME = 4;
constexpr int SETTLE = 10;
constexpr int GIVE_UP = 1200;

using screentest::Pixels;
using screentest::Rect;

// Where the screen shows the game's picture at full screen: scaled by one factor to fit,
// centred.
struct Placement {
    double scale = 1;
    Rect picture{};
    int toScreenX(int x) const { return picture.x1 + static_cast<int>((x + 0.5) * scale); }
    int toScreenY(int y) const { return picture.y1 + static_cast<int>((y + 0.5) * scale); }
};

Placement placementOn(int screenWidth, int screenHeight)
{
    Placement placement;
    placement.scale = std::min(static_cast<double>(screenWidth) / WIDTH, static_cast<double>(screenHeight) / HEIGHT);
    const int width = static_cast<int>(WIDTH * placement.scale);
    const int height = static_cast<int>(HEIGHT * placement.scale);
    const int left = (screenWidth - width) / 2;
    const int top = (screenHeight - height) / 2;
    placement.picture = {left, top, left + width, top + height};
    return placement;
}

int litPixels(const Pixels& screen, int screenWidth, const Rect& area)
{
    const Pixels black(screen.size(), 0);
    return screentest::differingPixels(screen, black, screenWidth, area, CHANNEL_TOLERANCE);
}

// The area of the screen as a picture of its own.
Pixels cut(const Pixels& screen, int screenWidth, const Rect& area)
{
    Pixels part;
    for (int y = area.y1; y < area.y2; ++y) {
        const auto row = screen.begin() + (static_cast<std::ptrdiff_t>(y) * screenWidth + area.x1) * 3;
        part.insert(part.end(), row, row + static_cast<std::ptrdiff_t>(area.x2 - area.x1) * 3);
    }
    return part;
}

bool isFullScreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// The full-screen picture against the windowed one, and black bars around it.
void expectWholePictureAtFullScreen(const Pixels& screen, int screenWidth, int screenHeight, const Pixels& windowed)
{
    const Placement placement = placementOn(screenWidth, screenHeight);
    const int differing = screentest::differingCells(screen, screenWidth, placement.picture, windowed, WIDTH, HEIGHT,
                                                     CELL, CELL_TOLERANCE);
    const int allowed = (WIDTH / CELL) * (HEIGHT / CELL) / 20;
    EXPECT_LE(differing, allowed) << "cells unlike the windowed picture";
    if (differing > allowed)
        stbi_write_png("frontend_fullscreen_actual.png", screenWidth, screenHeight, 3, screen.data(), screenWidth * 3);
    const Rect bars[] = {{0, 0, screenWidth, placement.picture.y1},
                         {0, placement.picture.y2, screenWidth, screenHeight},
                         {0, 0, placement.picture.x1, screenHeight},
                         {placement.picture.x2, 0, screenWidth, screenHeight}};
    for (const Rect& bar : bars)
        EXPECT_EQ(litPixels(screen, screenWidth, bar), 0) << "the bars are black";
}

// The script's stages; each waits for what the one before brought about.
enum class Stage {
    OPENING,          // the display window slides in
    POINTING_FULL,    // the pointer goes to the full-screen box on the scaled picture
    PRESSED_FULL,     // the button is down
    SWITCHING_TO_WINDOW,
    POINTING_WINDOW,  // the pointer goes to the box in the window
    PRESSED_WINDOW,
    SWITCHING_TO_FULL,
    CLOSING,
};

TEST(FrontendFullScreen, SwitchingKeepsTheWholePictureOnTheScreen)
{
    programrun::requireDisplay();
    programrun::writeOptions(programrun::freshPreferences(), WIDTH, HEIGHT, false);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);

    int screenWidth = 0, screenHeight = 0;
    Pixels fullScreen, windowed;
    DisplayWindow* display = nullptr;
    int boxX = 0, boxY = 0;
    Placement placement;
    Stage stage = Stage::OPENING;
    int stageStart = 1;
    bool closeRequested = false;

    const programrun::Result result = programrun::run([&](int update, KWindow* window) {
        DOZE::Manager* manager = DOZE::Manager::instance();
        SDL_Window* sdlWindow = static_cast<KWindowSDL*>(window)->getSDLWindow();
        const auto next = [&](Stage nextStage) {
            stage = nextStage;
            stageStart = update;
        };
        // Updates since the stage began.
        const int since = update - stageStart;
        const bool pointerOnBox = std::abs(manager->getMouseX() - boxX) <= 1 && std::abs(manager->getMouseY() - boxY) <= 1;
        if (update == GIVE_UP) {
            ADD_FAILURE() << "the script stopped at stage " << static_cast<int>(stage);
            window->setQuit(true);
            return;
        }
        if (update == 1) {
            EXPECT_TRUE(isFullScreen(sdlWindow));
            display = dynamic_cast<DisplayWindow*>(manager->getChild(DisplayWindow::NAME));
            if (manager->getWidth() != WIDTH || manager->getHeight() != HEIGHT || display == nullptr) {
                ADD_FAILURE() << "not the display window at 800 x 600";
                window->setQuit(true);
                display = nullptr;
                return;
            }
            manager->getMouseCursor()->hide();
            SettingsDialog::openFromOptions(*display);
        }
        if (display == nullptr)
            return;
        switch (stage) {
        case Stage::OPENING:
            if (since < SHOWN || display->getTransition() != nullptr)
                return;
            fullScreen = programrun::grabScreen(screenWidth, screenHeight);
            ASSERT_FALSE(fullScreen.empty());
            placement = placementOn(screenWidth, screenHeight);
            if (screenWidth == 1280 && screenHeight == 1024) {
                EXPECT_EQ(placement.picture.y1, 32);
                EXPECT_EQ(placement.picture.y2, 992);
            }
            EXPECT_TRUE(display->getFullScreenCheckBox()->getSelected());
            {
                const DOZE::CheckBox* box = display->getFullScreenCheckBox();
                boxX = (box->getLeft() + box->getRight()) / 2;
                boxY = (box->getTop() + box->getBottom()) / 2;
            }
            SDL_WarpMouseInWindow(sdlWindow, placement.toScreenX(boxX), placement.toScreenY(boxY));
            next(Stage::POINTING_FULL);
            break;
        case Stage::POINTING_FULL:
            // The pointer hits what is drawn under it.
            if (!pointerOnBox)
                return;
            screentest::pushMouseButton(window, SDL_MOUSEBUTTONDOWN, placement.toScreenX(boxX), placement.toScreenY(boxY));
            next(Stage::PRESSED_FULL);
            break;
        case Stage::PRESSED_FULL:
            if (since < PRESS_TIME)
                return;
            screentest::pushMouseButton(window, SDL_MOUSEBUTTONUP, placement.toScreenX(boxX), placement.toScreenY(boxY));
            next(Stage::SWITCHING_TO_WINDOW);
            break;
        case Stage::SWITCHING_TO_WINDOW: {
            int x = 0, y = 0, w = 0, h = 0;
            SDL_GetWindowPosition(sdlWindow, &x, &y);
            SDL_GetWindowSize(sdlWindow, &w, &h);
            if (isFullScreen(sdlWindow) || w != WIDTH || h != HEIGHT || since < SETTLE)
                return;
            EXPECT_TRUE(Options::instance()->getWindowed()) << "switched to a window at once";
            // A window of the game's size, wholly on the screen.
            const Pixels screen = programrun::grabScreen(screenWidth, screenHeight);
            ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= screenWidth && y + h <= screenHeight)
                << "the window at " << x << ", " << y << " leaves the screen";
            windowed = cut(screen, screenWidth, {x, y, x + WIDTH, y + HEIGHT});
            EXPECT_GT(litPixels(windowed, WIDTH, {0, 0, WIDTH, HEIGHT}), WIDTH * HEIGHT / 2) << "the dialog is drawn";
            expectWholePictureAtFullScreen(fullScreen, screenWidth, screenHeight, windowed);
            SDL_WarpMouseInWindow(sdlWindow, boxX, boxY);
            next(Stage::POINTING_WINDOW);
            break;
        }
        case Stage::POINTING_WINDOW:
            if (!pointerOnBox)
                return;
            screentest::pushMouseButton(window, SDL_MOUSEBUTTONDOWN, boxX, boxY);
            next(Stage::PRESSED_WINDOW);
            break;
        case Stage::PRESSED_WINDOW:
            if (since < PRESS_TIME)
                return;
            screentest::pushMouseButton(window, SDL_MOUSEBUTTONUP, boxX, boxY);
            next(Stage::SWITCHING_TO_FULL);
            break;
        case Stage::SWITCHING_TO_FULL:
            if (!isFullScreen(sdlWindow) || since < SETTLE)
                return;
            EXPECT_FALSE(Options::instance()->getWindowed()) << "back to full screen at once";
            expectWholePictureAtFullScreen(programrun::grabScreen(screenWidth, screenHeight), screenWidth, screenHeight,
                                           windowed);
            programrun::requestWindowClose(window);
            closeRequested = true;
            next(Stage::CLOSING);
            break;
        case Stage::CLOSING:
            break;
        }
    });
    ScreenInfo::install(nullptr);

    EXPECT_TRUE(closeRequested);
    EXPECT_EQ(result.exitCode, 0);
    std::vector<std::string> expected = {"CreateGameWindow 800 600 depth: 32 windowed: false vsync: ",
                                         "fullScreenCheckBoxE", "fullScreenCheckBoxE"};
    expected.insert(expected.end(), programrun::shutdownLines().begin(), programrun::shutdownLines().end());
    programrun::expectLinesInOrder(programrun::readLines(result.debugFilePath), expected);
}

} // namespace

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
// Updates of the script: each step waits for the one before to show.
constexpr int SHOWN = 40;
constexpr int STEP = 20;
constexpr int GIVE_UP = 600;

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
    bool closeRequested = false;

    const programrun::Result result = programrun::run([&](int update, KWindow* window) {
        DOZE::Manager* manager = DOZE::Manager::instance();
        SDL_Window* sdlWindow = static_cast<KWindowSDL*>(window)->getSDLWindow();
        if (update == GIVE_UP) {
            ADD_FAILURE() << "the close request did not end the program";
            window->setQuit(true);
        } else if (update == 1) {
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
        } else if (display == nullptr) {
            return;
        } else if (update == SHOWN) {
            fullScreen = programrun::grabScreen(screenWidth, screenHeight);
            ASSERT_FALSE(fullScreen.empty());
            placement = placementOn(screenWidth, screenHeight);
            if (screenWidth == 1280 && screenHeight == 1024) {
                EXPECT_EQ(placement.picture.y1, 32);
                EXPECT_EQ(placement.picture.y2, 992);
            }
            EXPECT_TRUE(display->getFullScreenCheckBox()->getSelected());
            const DOZE::CheckBox* box = display->getFullScreenCheckBox();
            boxX = (box->getLeft() + box->getRight()) / 2;
            boxY = (box->getTop() + box->getBottom()) / 2;
            SDL_WarpMouseInWindow(sdlWindow, placement.toScreenX(boxX), placement.toScreenY(boxY));
        } else if (update == SHOWN + STEP) {
            EXPECT_NEAR(manager->getMouseX(), boxX, 1) << "the pointer hits what is drawn under it";
            EXPECT_NEAR(manager->getMouseY(), boxY, 1);
            screentest::pushMouseButton(window, SDL_MOUSEBUTTONDOWN, placement.toScreenX(boxX), placement.toScreenY(boxY));
        } else if (update == SHOWN + STEP + 4) {
            screentest::pushMouseButton(window, SDL_MOUSEBUTTONUP, placement.toScreenX(boxX), placement.toScreenY(boxY));
        } else if (update == SHOWN + 3 * STEP) {
            // A window of the game's size, wholly on the screen.
            EXPECT_FALSE(isFullScreen(sdlWindow)) << "switched to a window at once";
            EXPECT_TRUE(Options::instance()->getWindowed());
            int x = 0, y = 0, w = 0, h = 0;
            SDL_GetWindowPosition(sdlWindow, &x, &y);
            SDL_GetWindowSize(sdlWindow, &w, &h);
            EXPECT_EQ(w, WIDTH);
            EXPECT_EQ(h, HEIGHT);
            const Pixels screen = programrun::grabScreen(screenWidth, screenHeight);
            ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= screenWidth && y + h <= screenHeight)
                << "the window at " << x << ", " << y << " leaves the screen";
            windowed = cut(screen, screenWidth, {x, y, x + WIDTH, y + HEIGHT});
            EXPECT_GT(litPixels(windowed, WIDTH, {0, 0, WIDTH, HEIGHT}), WIDTH * HEIGHT / 2) << "the dialog is drawn";
            expectWholePictureAtFullScreen(fullScreen, screenWidth, screenHeight, windowed);
            SDL_WarpMouseInWindow(sdlWindow, boxX, boxY);
        } else if (update == SHOWN + 4 * STEP) {
            EXPECT_EQ(manager->getMouseX(), boxX);
            screentest::pushMouseButton(window, SDL_MOUSEBUTTONDOWN, boxX, boxY);
        } else if (update == SHOWN + 4 * STEP + 4) {
            screentest::pushMouseButton(window, SDL_MOUSEBUTTONUP, boxX, boxY);
        } else if (update == SHOWN + 6 * STEP) {
            EXPECT_TRUE(isFullScreen(sdlWindow)) << "back to full screen at once";
            EXPECT_FALSE(Options::instance()->getWindowed());
            const Pixels screen = programrun::grabScreen(screenWidth, screenHeight);
            expectWholePictureAtFullScreen(screen, screenWidth, screenHeight, windowed);
            programrun::requestWindowClose(window);
            closeRequested = true;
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

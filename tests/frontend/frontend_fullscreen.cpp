// A first start on a display that cannot switch to the default mode (Xvfb offers only its
// own 1280 x 1024): the program fills the desktop with its 800 x 600 picture scaled and
// centred, the screen shows the whole demo screen, the pointer hits what is drawn, and a
// close request from the window manager ends the program cleanly.
#include "programrun.h"
#include "screentest.h"

#include "KWindowSDL.h"

#include "demoscreen.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "dozetextbutton.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <string>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
// The demo screen drawn in an 800 x 600 window.
const char* const REFERENCE = GOO_WIDGETS_REFERENCE_DIR "/demoscreen_widgets.png";
// Cells of 20 x 20 reference pixels; a cell matches when its average colour does. Scaled
// drawing rounds each picture's edges on its own (glyph and frame-piece seams), so one cell
// in twenty may differ; a misplaced or unscaled picture differs almost everywhere.
constexpr int CELL = 20;
constexpr int CELL_TOLERANCE = 16;
constexpr int CHANNEL_TOLERANCE = 8;
// Updates of the script.
constexpr int SHOWN = 40;      // the demo screen has faded in
constexpr int POINTED = 50;    // the pointer has reached the button
constexpr int GIVE_UP = 400;   // the close request did not end the loop

using screentest::Pixels;
using screentest::Rect;

// Where the screen shows the game's picture: scaled by one factor to fit, centred.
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

// Pixels of the area brighter than black.
int litPixels(const Pixels& screen, int screenWidth, const Rect& area)
{
    const Pixels black(screen.size(), 0);
    return screentest::differingPixels(screen, black, screenWidth, area, CHANNEL_TOLERANCE);
}

TEST(FrontendFullScreen, TheWholePictureIsOnTheScreenAndThePointerHitsIt)
{
    programrun::requireDisplay();
    programrun::freshPreferences();
    int referenceWidth = 0, referenceHeight = 0;
    const Pixels reference = screentest::loadPicture(REFERENCE, referenceWidth, referenceHeight);
    ASSERT_EQ(referenceWidth, WIDTH) << REFERENCE;
    ASSERT_EQ(referenceHeight, HEIGHT);

    int screenWidth = 0, screenHeight = 0;
    Placement placement;
    Pixels withoutCursor, withCursor;
    int clickX = 0, clickY = 0;
    DemoScreen* screen = nullptr;
    bool closeRequested = false;

    const programrun::Result result = programrun::run([&](int update, KWindow* window) {
        DOZE::Manager* manager = DOZE::Manager::instance();
        SDL_Window* sdlWindow = static_cast<KWindowSDL*>(window)->getSDLWindow();
        if (update == GIVE_UP) {
            ADD_FAILURE() << "the close request did not end the program";
            window->setQuit(true);
        } else if (update == 1) {
            EXPECT_FALSE(manager->getWindowed()) << "a first start is full screen";
            EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP,
                      static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
            screen = dynamic_cast<DemoScreen*>(manager->getChild(DemoScreen::NAME));
            if (manager->getWidth() != WIDTH || manager->getHeight() != HEIGHT || screen == nullptr) {
                ADD_FAILURE() << "not the demo screen at 800 x 600, the default mode of a 1280 x 1024 desktop";
                window->setQuit(true);
                screen = nullptr;
                return;
            }
            manager->getMouseCursor()->hide();
        } else if (screen == nullptr) {
            return;
        } else if (update == SHOWN) {
            // The screen as the user sees it against the picture drawn in a window.
            withoutCursor = programrun::grabScreen(screenWidth, screenHeight);
            ASSERT_FALSE(withoutCursor.empty());
            placement = placementOn(screenWidth, screenHeight);
            if (screenWidth == 1280 && screenHeight == 1024) {
                EXPECT_EQ(placement.picture.y1, 32);
                EXPECT_EQ(placement.picture.y2, 992);
            }
            const int differing = screentest::differingCells(withoutCursor, screenWidth, placement.picture, reference,
                                                             WIDTH, HEIGHT, CELL, CELL_TOLERANCE);
            const int allowed = (WIDTH / CELL) * (HEIGHT / CELL) / 20;
            EXPECT_LE(differing, allowed) << "cells unlike the windowed picture";
            if (differing > allowed)
                stbi_write_png("frontend_fullscreen_actual.png", screenWidth, screenHeight, 3, withoutCursor.data(),
                               screenWidth * 3);
            const Rect bars[] = {{0, 0, screenWidth, placement.picture.y1},
                                 {0, placement.picture.y2, screenWidth, screenHeight},
                                 {0, 0, placement.picture.x1, screenHeight},
                                 {placement.picture.x2, 0, screenWidth, screenHeight}};
            for (const Rect& bar : bars)
                EXPECT_EQ(litPixels(withoutCursor, screenWidth, bar), 0) << "the bars are black";

            // The pointer goes to the middle of the demo button, where the screen shows it.
            const DOZE::TextButton* button = screen->getClickButton();
            clickX = placement.toScreenX((button->getLeft() + button->getRight()) / 2);
            clickY = placement.toScreenY((button->getTop() + button->getBottom()) / 2);
            manager->getMouseCursor()->show();
            SDL_WarpMouseInWindow(sdlWindow, clickX, clickY);
        } else if (update == POINTED) {
            const DOZE::TextButton* button = screen->getClickButton();
            EXPECT_NEAR(manager->getMouseX(), (button->getLeft() + button->getRight()) / 2, 1);
            EXPECT_NEAR(manager->getMouseY(), (button->getTop() + button->getBottom()) / 2, 1);
            // The custom cursor is drawn at the pointer, and only there.
            withCursor = programrun::grabScreen(screenWidth, screenHeight);
            ASSERT_EQ(withCursor.size(), withoutCursor.size());
            const int reach = static_cast<int>(24 * placement.scale);
            EXPECT_GT(screentest::differingPixels(withCursor, withoutCursor, screenWidth,
                                                  {clickX, clickY, clickX + reach, clickY + reach}, CHANNEL_TOLERANCE),
                      20);
            EXPECT_EQ(screentest::differingPixels(withCursor, withoutCursor, screenWidth,
                                                  {0, 0, clickX - reach, screenHeight}, CHANNEL_TOLERANCE),
                      0);
            screentest::pushMouseButton(window, SDL_MOUSEBUTTONDOWN, clickX, clickY);
        } else if (update == POINTED + 4) {
            screentest::pushMouseButton(window, SDL_MOUSEBUTTONUP, clickX, clickY);
        } else if (update == POINTED + 8) {
            EXPECT_EQ(screen->getNumClicks(), 1) << "the click reached the button drawn under it";
            programrun::requestWindowClose(window);
            closeRequested = true;
        }
    });

    EXPECT_TRUE(closeRequested);
    EXPECT_EQ(result.exitCode, 0);
    const std::vector<std::string> lines = programrun::readLines(result.debugFilePath);
    std::vector<std::string> expected = {"CreateGameWindow 800 600 depth: 32 windowed: false vsync: "};
    expected.insert(expected.end(), programrun::shutdownLines().begin(), programrun::shutdownLines().end());
    programrun::expectLinesInOrder(lines, expected);
}

} // namespace

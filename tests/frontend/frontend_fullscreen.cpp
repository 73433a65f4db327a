// A first start, as a new player's, on a display whose desktop is not the game's size but
// that lists 800 x 600 among its modes (the test command runs it on Xvfb at 1280 x 1024 and
// at 1024 x 600, screens of one mode, to which the test adds 800 x 600): the program takes
// 800 x 600, and full screen shows the whole picture scaled to fit the desktop and centred
// with black bars, and the pointer hits what is drawn under it. The main menu after the logo
// screens and the options window that a click on its Options button opens are compared with their
// stored pictures. Where a window of the game's size fits the display, the display settings switch
// to that window and back, and each time the whole picture is on the screen. A close request from
// the window manager then ends the program cleanly.
//
// The program picks its renderer as on a player's machine (OpenGL where the display has
// it), which remakes the window when it starts drawing; the test command runs it again on
// SDL's software renderer. Either way no row or column of the main menu is black from end
// to end, and where the screen shows the picture unscaled (1024 x 600) the software renderer
// leaves no line dark where the stored pictures, OpenGL's, are lit.
#include "darklines.h"
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "KWindowSDL.h"

#include "displaywindow.h"
#include "dozecheckbox.h"
#include "dozegraphicbutton.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "mainmenu.h"
#include "options.h"
#include "optionswindow.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
// Cells of 20 x 20 game pixels; a cell matches when its average colour does. Scaled drawing
// rounds each picture's edges on its own, and the check box that a switch changes differs,
// so one cell in twenty may differ (one in ten of a small area); a misplaced or cut picture
// differs almost everywhere.
constexpr int CELL = 20;
constexpr int CELL_TOLERANCE = 16;
constexpr int CHANNEL_TOLERANCE = 8;
// Updates for a screen to come to rest, for a switch to settle, and the end of patience.
constexpr int ARRIVE = 30;
constexpr int SETTLE = 10;
constexpr int GIVE_UP = 2000;
const std::string REFERENCE_FOLDER = GOO_FRONTEND_REFERENCE_DIR;

using screentest::Pixels;
using screentest::Rect;
using Point = ProgramSteps::Point;

// Where the screen shows the game's picture at full screen: scaled by one factor to fit,
// centred.
struct Placement {
    double scale = 1;
    Rect picture{};
    Point toScreen(Point p) const
    {
        return {picture.x1 + static_cast<int>((p.x + 0.5) * scale),
                picture.y1 + static_cast<int>((p.y + 0.5) * scale)};
    }
    Rect toScreen(const Rect& r) const
    {
        return {picture.x1 + static_cast<int>(r.x1 * scale),
                picture.y1 + static_cast<int>(r.y1 * scale),
                picture.x1 + static_cast<int>(r.x2 * scale),
                picture.y1 + static_cast<int>(r.y2 * scale)};
    }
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

// The X screen as the user sees it.
struct Screen {
    Pixels pixels;
    int width = 0;
    int height = 0;
    Placement placement;
};

Screen grab()
{
    Screen screen;
    screen.pixels = programrun::grabScreen(screen.width, screen.height);
    screen.placement = placementOn(screen.width, screen.height);
    return screen;
}

int litPixels(const Pixels& pixels, int width, const Rect& area)
{
    const Pixels black(pixels.size(), 0);
    return screentest::differingPixels(pixels, black, width, area, CHANNEL_TOLERANCE);
}

// Rows and columns of the scaled picture that are black from end to end: lines that no
// screen of the game has, such as an edge the picture was drawn short of or a crack between
// the pieces of a large scaled picture.
int blackLines(const Screen& screen)
{
    const Rect& area = screen.placement.picture;
    const auto lit = [&screen](int x, int y) {
        const auto* p = &screen.pixels[(static_cast<std::size_t>(y) * screen.width + x) * 3];
        return p[0] > CHANNEL_TOLERANCE || p[1] > CHANNEL_TOLERANCE || p[2] > CHANNEL_TOLERANCE;
    };
    std::vector<bool> litRows(area.y2 - area.y1, false);
    std::vector<bool> litColumns(area.x2 - area.x1, false);
    for (int y = area.y1; y < area.y2; ++y) {
        for (int x = area.x1; x < area.x2; ++x) {
            if (lit(x, y)) {
                litRows[y - area.y1] = true;
                litColumns[x - area.x1] = true;
            }
        }
    }
    return static_cast<int>(std::count(litRows.begin(), litRows.end(), false) +
                            std::count(litColumns.begin(), litColumns.end(), false));
}

// The area of a picture as a picture of its own.
Pixels cut(const Pixels& pixels, int width, const Rect& area)
{
    Pixels part;
    for (int y = area.y1; y < area.y2; ++y) {
        const auto row = pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + area.x1) * 3;
        part.insert(part.end(), row, row + static_cast<std::ptrdiff_t>(area.x2 - area.x1) * 3);
    }
    return part;
}

// Game pixels widened to whole cells.
Rect cellsAround(const Rect& r)
{
    return {r.x1 / CELL * CELL, r.y1 / CELL * CELL,
            std::min(WIDTH, (r.x2 + CELL - 1) / CELL * CELL),
            std::min(HEIGHT, (r.y2 + CELL - 1) / CELL * CELL)};
}

Rect areaOf(const DOZE::Window& widget)
{
    return cellsAround({widget.getLeft(), widget.getTop(), widget.getRight(), widget.getBottom()});
}

// A named part of the game's picture (game pixels, whole cells) that must be on the screen
// where the scaled picture puts it.
struct Part {
    const char* name;
    Rect area;
};

// The full-screen picture against the game's picture at its size (the whole of it and each
// part), and black bars around it. The screen is saved beside the test when it fails.
void expectWholePicture(const Screen& screen, const Pixels& expected, const std::string& what,
                        const std::vector<Part>& parts = {})
{
    SCOPED_TRACE(what + " on " + std::to_string(screen.width) + " x " +
                 std::to_string(screen.height));
    ASSERT_FALSE(screen.pixels.empty()) << "no screen";
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(WIDTH) * HEIGHT * 3)
        << "no picture to compare with";
    const bool failedBefore = ::testing::Test::HasFailure();
    const Placement& placement = screen.placement;
    const int differing = screentest::differingCells(screen.pixels, screen.width, placement.picture,
                                                     expected, WIDTH, HEIGHT, CELL, CELL_TOLERANCE);
    EXPECT_LE(differing, (WIDTH / CELL) * (HEIGHT / CELL) / 20) << "cells unlike the picture";
    for (const Part& part : parts) {
        const int width = part.area.x2 - part.area.x1;
        const int height = part.area.y2 - part.area.y1;
        const int cells = (width / CELL) * (height / CELL);
        EXPECT_LE(screentest::differingCells(
                      screen.pixels, screen.width, placement.toScreen(part.area),
                      cut(expected, WIDTH, part.area), width, height, CELL, CELL_TOLERANCE),
                  cells / 10)
            << "the " << part.name << " is not where the picture puts it";
    }
    const Rect bars[] = {{0, 0, screen.width, placement.picture.y1},
                         {0, placement.picture.y2, screen.width, screen.height},
                         {0, 0, placement.picture.x1, screen.height},
                         {placement.picture.x2, 0, screen.width, screen.height}};
    for (const Rect& bar : bars)
        EXPECT_EQ(litPixels(screen.pixels, screen.width, bar), 0) << "the bars are black";
    if (!failedBefore && ::testing::Test::HasFailure()) {
        const std::string path = "frontend_fullscreen_" + std::to_string(screen.width) + "x" +
                                 std::to_string(screen.height) + ".png";
        stbi_write_png(path.c_str(), screen.width, screen.height, 3, screen.pixels.data(),
                       screen.width * 3);
    }
}

// A stored picture of a screen at the game's size. With GOO_UPDATE_REFERENCE set, a display
// that shows the picture unscaled stores it instead.
Pixels storedPicture(const Screen& screen, const std::string& name)
{
    const std::string path = REFERENCE_FOLDER + name + ".png";
    if (std::getenv("GOO_UPDATE_REFERENCE") != nullptr && screen.placement.scale == 1) {
        const Pixels picture = cut(screen.pixels, screen.width, screen.placement.picture);
        stbi_write_png(path.c_str(), WIDTH, HEIGHT, 3, picture.data(), WIDTH * 3);
    }
    int width = 0, height = 0;
    const Pixels picture = screentest::loadPicture(path, width, height);
    return width == WIDTH && height == HEIGHT ? picture : Pixels{};
}

// Where the screen shows the game's picture unscaled, it against the stored picture of the
// name, pixel for pixel: no line dark on the software renderer where OpenGL's picture is lit.
void expectNoDarkLines(const Screen& screen, const std::string& name, KWindow* window)
{
    if (screen.placement.scale != 1)
        return;
    const std::string darkLines = screentest::darkLinesAgainstReference(
        cut(screen.pixels, screen.width, screen.placement.picture), WIDTH, HEIGHT,
        REFERENCE_FOLDER + name + ".png", screentest::rendererName(window));
    EXPECT_TRUE(darkLines.empty()) << name << ": dark where the stored picture is lit:\n"
                                   << darkLines;
}

SDL_Window* sdlWindowOf(KWindow* window)
{
    return static_cast<KWindowSDL*>(window)->getSDLWindow();
}

bool isFullScreen(KWindow* window)
{
    return (SDL_GetWindowFlags(sdlWindowOf(window)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

Point onFullScreen(KWindow*, Point p)
{
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    return placementOn(bounds.w, bounds.h).toScreen(p);
}

DisplayWindow* displayWindow() { return screen<DisplayWindow>(DisplayWindow::NAME); }

Point fullScreenBox() { return ProgramSteps::centre(*displayWindow()->getFullScreenCheckBox()); }

// Switches in the display settings, from full screen to the window and back, and compares
// the full-screen pictures with the window's.
void switchToWindowAndBack(ProgramSteps& steps)
{
    auto fullScreen = std::make_shared<Screen>();
    auto windowed = std::make_shared<Pixels>();
    steps.add(1, [fullScreen](KWindow*) { *fullScreen = grab(); });
    steps.click(fullScreenBox, onFullScreen);
    steps.waitUntil([](KWindow* window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(sdlWindowOf(window), &w, &h);
        return !isFullScreen(window) && w == WIDTH && h == HEIGHT;
    });
    steps.add(SETTLE, [fullScreen, windowed](KWindow* window) {
        EXPECT_TRUE(Options::instance()->getWindowed()) << "switched to a window at once";
        // A window of the game's size, wholly on the screen.
        const Screen shot = grab();
        int x = 0, y = 0;
        SDL_GetWindowPosition(sdlWindowOf(window), &x, &y);
        ASSERT_TRUE(x >= 0 && y >= 0 && x + WIDTH <= shot.width && y + HEIGHT <= shot.height)
            << "the window at " << x << ", " << y << " leaves the screen";
        *windowed = cut(shot.pixels, shot.width, {x, y, x + WIDTH, y + HEIGHT});
        EXPECT_GT(litPixels(*windowed, WIDTH, {0, 0, WIDTH, HEIGHT}), WIDTH * HEIGHT / 2)
            << "the dialog is drawn";
        expectWholePicture(*fullScreen, *windowed, "the display settings before the switch");
    });
    steps.click(fullScreenBox);
    steps.waitUntil([](KWindow* window) { return isFullScreen(window); });
    steps.add(SETTLE, [windowed](KWindow*) {
        EXPECT_FALSE(Options::instance()->getWindowed()) << "back to full screen at once";
        expectWholePicture(grab(), *windowed, "the display settings after the switch back");
    });
}

// The display as the engine sees it, with 800 x 600 at 32 bits listed too.
class DisplayListingTheGameSize : public ScreenInfo {
public:
    int getDesktopWidth() const override { return display.getDesktopWidth(); }
    int getDesktopHeight() const override { return display.getDesktopHeight(); }
    bool checkWindowedMode(int width, int height) const override
    {
        return display.checkWindowedMode(width, height);
    }
    void enumerateModes(const std::function<void(int, int, int)>& add) const override
    {
        display.enumerateModes(add);
        add(WIDTH, HEIGHT, 32);
    }

private:
    const ScreenInfo& display = ScreenInfo::current();
};

TEST(FrontendFullScreen, AFirstStartShowsTheWholePictureAndSwitchesToAWindowAndBack)
{
    programrun::requireDisplay(programrun::Renderer::PLAYERS);
    programrun::freshPreferences();
    const DisplayListingTheGameSize display;
    ScreenInfo::install(&display);

    ProgramSteps steps;
    steps.add(1, [](KWindow* window) {
        EXPECT_TRUE(isFullScreen(window));
        EXPECT_EQ(DOZE::Manager::instance()->getWidth(), WIDTH);
        EXPECT_EQ(DOZE::Manager::instance()->getHeight(), HEIGHT);
    });
    steps.toMainMenu();
    steps.add(ARRIVE, [](KWindow* window) {
        const MainMenu* menu = screen<MainMenu>(MainMenu::NAME);
        const Screen shot = grab();
        expectWholePicture(shot, storedPicture(shot, "mainmenu"), "the main menu",
                           {{"top left corner", {0, 0, 80, 80}},
                            {"top right corner", {WIDTH - 80, 0, WIDTH, 80}},
                            {"bottom left corner", {0, HEIGHT - 80, 80, HEIGHT}},
                            {"bottom right corner", {WIDTH - 80, HEIGHT - 80, WIDTH, HEIGHT}},
                            {"title", {140, 20, 660, 120}},
                            {"Play button", areaOf(*menu->getPlayButton())},
                            {"quit button", areaOf(*menu->getExitButton())}});
        EXPECT_EQ(blackLines(shot), 0) << "black lines across the main menu";
        expectNoDarkLines(shot, "mainmenu", window);
    });
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getOptionsButton()); },
        onFullScreen);
    steps.waitUntil([](KWindow*) { return settled(screen<OptionsWindow>(OptionsWindow::NAME)); });
    steps.add(ARRIVE, [](KWindow* window) {
        const Screen shot = grab();
        expectWholePicture(shot, storedPicture(shot, "options"), "the options");
        expectNoDarkLines(shot, "options", window);
    });

    // A window of the game's size fits where the desktop has room for it below a title bar.
    auto fits = std::make_shared<bool>(false);
    steps.add(1, [fits](KWindow* window) { *fits = window->checkWindowedMode(WIDTH, HEIGHT); });
    steps.click(
        [] {
            return ProgramSteps::centre(
                *screen<OptionsWindow>(OptionsWindow::NAME)->getDisplayButton());
        },
        onFullScreen);
    steps.waitUntil([](KWindow*) { return settled(displayWindow()); });
    bool closeRequested = false;
    steps.add(ARRIVE, [&steps, fits, &closeRequested](KWindow*) {
        EXPECT_TRUE(displayWindow()->getFullScreenCheckBox()->getSelected());
        if (*fits)
            switchToWindowAndBack(steps);
        steps.add(1, [&closeRequested](KWindow* window) {
            programrun::requestWindowClose(window);
            closeRequested = true;
        });
    });

    const programrun::Result result = programrun::run([&](int update, KWindow* window) {
        if (update == GIVE_UP && !closeRequested) {
            ADD_FAILURE() << "the steps did not end the program";
            window->setQuit(true);
        }
        steps.update(window);
    });
    ScreenInfo::install(nullptr);
    EXPECT_TRUE(closeRequested);
    EXPECT_EQ(result.exitCode, 0);
    std::vector<std::string> expected = {
        "CreateGameWindow 800 600 depth: 32 windowed: false vsync: "};
    // Each switch in the display settings acted at once.
    if (*fits)
        expected.insert(expected.end(), 2, "fullScreenCheckBoxE");
    expected.insert(expected.end(), programrun::shutdownLines().begin(), programrun::shutdownLines().end());
    programrun::expectLinesInOrder(programrun::readLines(result.debugFilePath), expected);
}

} // namespace

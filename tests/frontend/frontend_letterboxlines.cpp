// The game at full screen on a desktop larger than it, where it lies letterboxed and scaled by a
// fraction: 1024 x 768 on 1280 x 1024 (1.25) and 800 x 600 on 1280 x 800 (1.333, the letterbox
// 1,066 pixels wide). The title screens (main menu, comic window, the gallery's scroll view,
// the level selection's pages with the level dialog) and the editors with every dialog and
// list, drawn on OpenGL and on SDL's software renderer: the software picture of each shows no
// line in a colour that OpenGL shows nowhere near it (screentest::unlikeLines), such as a row
// of texels cut by a clip rectangle or by the letterbox's edge and shown from another texel.
// The test command runs it on a display of each size.
#include "darklines.h"
#include "editorwalk.h"
#include "programrun.h"
#include "renderpairs.h"
#include "screenwalk.h"
#include "textfitcheck.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <string>

namespace {

struct Letterbox {
    int desktopWidth, desktopHeight;
    screenwalk::WindowSize game;
};
constexpr Letterbox LETTERBOXES[] = {
    {1280, 1024, {1024, 768, true}},
    {1280, 800, {800, 600, true}},
};
// The level that the editor walk opens as one that does not load, with its notice.
const char* const LEVEL_WITHOUT_FILES = "nolevel";

// The display's size as the test command gives it ("1280x800"), 1280 x 1024 without.
std::string displayName()
{
    const char* screen = std::getenv("GOO_TEST_SCREEN");
    return screen != nullptr ? screen : "1280x1024";
}

// The letterbox the display's desktop makes for the game.
const Letterbox& letterboxOfDisplay()
{
    static const Letterbox unknown{0, 0, {0, 0, true}};
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        ADD_FAILURE() << SDL_GetError();
        return unknown;
    }
    for (const Letterbox& letterbox : LETTERBOXES)
        if (letterbox.desktopWidth == desktop.w && letterbox.desktopHeight == desktop.h)
            return letterbox;
    ADD_FAILURE() << "no game size for a desktop of " << desktop.w << "x" << desktop.h;
    return unknown;
}

void walkTitleScreens()
{
    const Letterbox& letterbox = letterboxOfDisplay();
    // The desktop offers the game's size as a mode of its own.
    const programrun::TestScreen screen(letterbox.desktopWidth, letterbox.desktopHeight);
    ScreenInfo::install(&screen);
    screenwalk::walkTitleScreens(letterbox.game, nullptr);
    ScreenInfo::install(nullptr);
}

void walkEditors()
{
    TextFitCheck text;
    editorwalk::LayoutCheck layout;
    editorwalk::walkEditors(letterboxOfDisplay().game, LEVEL_WITHOUT_FILES, text, layout);
}

// Each walk opens the game's window once, as the program does.
void expectOpenGLsColours(const renderpairs::Walk& walk, const std::string& walked)
{
    programrun::requireDisplay(programrun::Renderer::PLAYERS);
    renderpairs::judgeSoftwareAgainstOpenGL(
        walk,
        [](const renderpairs::Shot& software, const screentest::Pixels& opengl) {
            const std::string lines = screentest::describe(
                screentest::unlikeLines(software.picture, opengl, software.width, software.height));
            return lines.empty() ? lines
                                 : "in colours OpenGL shows nowhere near on software:\n" + lines;
        },
        // The runs on each display, side by side, each write their own.
        "frontend_letterboxlines/" + displayName() + "/" + walked);
}

TEST(SoftwareRendererLetterboxed, ShowsOpenGLsColoursOnTheTitleScreens)
{
    expectOpenGLsColours(walkTitleScreens, "titlescreens");
}

TEST(SoftwareRendererLetterboxed, ShowsOpenGLsColoursInTheEditors)
{
    expectOpenGLsColours(walkEditors, "editors");
}

} // namespace

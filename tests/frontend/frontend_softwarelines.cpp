// Every framed screen and dialog that the screen and editor walks show, drawn on OpenGL and on
// SDL's software renderer: the software picture of each leaves no line dark where OpenGL's is
// lit (screentest::darkLines), such as a seam between the pieces of a dialog's frame or the
// edge of a background drawn a pixel short. At 1024 x 768: every screen of the front end with
// the dialogs it owns and those no screen owns, the level selection's pages of main and of
// bonus levels with the level dialog, the first level's comics and dialogs of play (tip,
// pause, victory, failure), and the editors with every dialog; at 1280 x 1024 the title
// screens (main menu, comic window, gallery, level selection with the level dialog), which lie
// there letterboxed in a frame.
#include "darklines.h"
#include "editorwalk.h"
#include "programrun.h"
#include "renderpairs.h"
#include "screenwalk.h"
#include "textfitcheck.h"

#include "dozepathnames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr screenwalk::WindowSize GAME_SIZE{1024, 768};
// The title screens' 1024 x 768 in a frame, black around it.
constexpr screenwalk::WindowSize LETTERBOXED_SIZE{1280, 1024};
// The level that the editor walk opens as one that does not load, with its notice.
const char* const LEVEL_WITHOUT_FILES = "nolevel";

void walk()
{
    screenwalk::walkWindowSize(GAME_SIZE, nullptr, screenwalk::LevelPages::MAIN_AND_BONUS);
    screenwalk::walkFirstLevel(GAME_SIZE, DOZE::Pathnames::instance()->getLevels(), nullptr);
    screenwalk::walkTitleScreens(LETTERBOXED_SIZE, nullptr);
    TextFitCheck text;
    editorwalk::LayoutCheck layout;
    editorwalk::walkEditors(GAME_SIZE, LEVEL_WITHOUT_FILES, text, layout);
}

TEST(SoftwareRenderer, LeavesNoLineDarkWhereOpenGLDrawsOnAnyFramedScreen)
{
    programrun::requireDisplay(programrun::Renderer::PLAYERS);
    renderpairs::judgeSoftwareAgainstOpenGL(
        walk,
        [](const renderpairs::Shot& software, const screentest::Pixels& opengl) {
            const std::string lines = screentest::describe(
                screentest::darkLines(software.picture, opengl, software.width, software.height));
            return lines.empty() ? lines : "dark on software where OpenGL draws:\n" + lines;
        },
        "frontend_softwarelines");
}

} // namespace

// Every framed screen and dialog that the screen and editor walks show, drawn on OpenGL and on
// SDL's software renderer: the software picture of each leaves no line dark where OpenGL's is
// lit (screentest::darkLines), such as a seam between the pieces of a dialog's frame or the
// edge of a background drawn a pixel short. At 1024 x 768: every screen of the front end with
// the dialogs it owns and those no screen owns, the level selection's pages of main and of
// bonus levels with the level dialog, the first level's comics and dialogs of play (tip,
// pause, victory, failure), and the editors with every dialog; at 1280 x 1024 the title
// screens (main menu, comic window, level selection with the level dialog), which lie there
// letterboxed in a frame.
// One process draws on each renderer, one after the other, as they share the display's pointer
// that the walk moves: OpenGL's pictures are kept in the test's temporary folder, and each
// software picture is judged against OpenGL's as it is drawn. The pairs of the first failing
// screens are written beside the test (frontend_softwarelines/) for a look.
#include "darklines.h"
#include "editorwalk.h"
#include "programrun.h"
#include "screentest.h"
#include "screenwalk.h"
#include "textfitcheck.h"

#include "dozemanager.h"
#include "dozepathnames.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using screentest::Pixels;

constexpr screenwalk::WindowSize GAME_SIZE{1024, 768};
// The title screens' 1024 x 768 in a frame, black around it.
constexpr screenwalk::WindowSize LETTERBOXED_SIZE{1280, 1024};
// The level that the editor walk opens as one that does not load, with its notice.
const char* const LEVEL_WITHOUT_FILES = "nolevel";
const char* const FAILED_PAIRS = "frontend_softwarelines";
constexpr int MAX_FAILED_PAIRS = 10;

// A picture of the walk, with what it shows and its size.
struct Shot {
    std::string shown;
    Pixels picture;
    int width, height;
};
using Keep = std::function<void(const Shot& shot)>;

// The walks through the front end and the editors on the renderer, from fresh preferences, each
// shot handed to keep.
void walkOn(const char* renderer, const Keep& keep)
{
    programrun::freshPreferences();
    // The environment, not a hint: SDL forgets its hints each time the front end's window closes.
    setenv("SDL_RENDER_DRIVER", renderer, 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Each run finds the pointer where the other found it.
    SDL_WarpMouseGlobal(0, 0);
    std::set<std::string> drawnBy;
    screenwalk::setShownListener([&](const std::string& shown) {
        const DOZE::Manager* manager = DOZE::Manager::instance();
        KWindow* window = manager->getWindow();
        drawnBy.insert(screentest::rendererName(window));
        const int width = manager->getWidth(), height = manager->getHeight();
        keep({std::to_string(width) + "x" + std::to_string(height) + " " + shown,
              screentest::readFrame(window, width, height), width, height});
    });
    screenwalk::walkWindowSize(GAME_SIZE, nullptr, screenwalk::LevelPages::MAIN_AND_BONUS);
    screenwalk::walkFirstLevel(GAME_SIZE, DOZE::Pathnames::instance()->getLevels(), nullptr);
    screenwalk::walkTitleScreens(LETTERBOXED_SIZE, nullptr);
    TextFitCheck text;
    editorwalk::LayoutCheck layout;
    editorwalk::walkEditors(GAME_SIZE.width, GAME_SIZE.height, LEVEL_WITHOUT_FILES, text, layout);
    screenwalk::setShownListener(nullptr);
    SDL_Quit();
    EXPECT_EQ(drawnBy, std::set<std::string>{renderer}) << "not drawn on " << renderer;
}

// A kept picture: its width and height, then its pixels deflated (fast, unlike a PNG's).
std::string keptFile(const std::string& folder, std::size_t index)
{
    return folder + std::to_string(index) + ".rgbz";
}

bool writeKept(const std::string& path, const Shot& shot)
{
    uLongf size = compressBound(shot.picture.size());
    std::vector<Bytef> deflated(size);
    if (compress2(deflated.data(), &size, shot.picture.data(), shot.picture.size(), Z_BEST_SPEED) !=
        Z_OK)
        return false;
    const std::uint32_t header[] = {static_cast<std::uint32_t>(shot.width),
                                    static_cast<std::uint32_t>(shot.height)};
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    file.write(reinterpret_cast<const char*>(deflated.data()), static_cast<std::streamsize>(size));
    return file.good();
}

// The kept picture of that size; empty when it is not one.
Pixels readKept(const std::string& path, int width, int height)
{
    std::ifstream file(path, std::ios::binary);
    std::uint32_t header[2] = {0, 0};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    const std::vector<Bytef> deflated((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
    Pixels picture(static_cast<std::size_t>(width) * height * 3);
    uLongf size = picture.size();
    if (header[0] != static_cast<std::uint32_t>(width) ||
        header[1] != static_cast<std::uint32_t>(height) ||
        uncompress(picture.data(), &size, deflated.data(), deflated.size()) != Z_OK ||
        size != picture.size())
        return {};
    return picture;
}

void writePng(const std::string& path, const Pixels& picture, int width, int height)
{
    stbi_write_png(path.c_str(), width, height, 3, picture.data(), width * 3);
}

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

TEST(SoftwareRenderer, LeavesNoLineDarkWhereOpenGLDrawsOnAnyFramedScreen)
{
    programrun::requireDisplay(programrun::Renderer::PLAYERS);
    const std::string kept = (std::filesystem::temp_directory_path() / "opengl/").string();
    std::filesystem::create_directories(kept);
    const std::string shownList = kept + "shown.txt";
    const auto keepOpenGL = [&] {
        std::ofstream list(shownList);
        std::size_t count = 0;
        walkOn("opengl", [&](const Shot& shot) {
            ASSERT_TRUE(writeKept(keptFile(kept, count++), shot)) << shot.shown;
            list << shot.shown << "\n";
        });
    };
    ASSERT_EQ(programrun::runInChild(keepOpenGL), 0) << "the walk on OpenGL failed";
    const std::vector<std::string> shownOnOpenGL = readLines(shownList);
    ASSERT_FALSE(shownOnOpenGL.empty()) << "the walk showed nothing";

    std::filesystem::remove_all(FAILED_PAIRS);
    std::filesystem::create_directories(FAILED_PAIRS);
    const auto judgeSoftware = [&] {
        std::size_t count = 0;
        int failed = 0;
        walkOn("software", [&](const Shot& shot) {
            const std::size_t index = count++;
            ASSERT_LT(index, shownOnOpenGL.size()) << shot.shown << ": not shown on OpenGL";
            ASSERT_EQ(shot.shown, shownOnOpenGL[index]) << "the walks went apart";
            const Pixels opengl = readKept(keptFile(kept, index), shot.width, shot.height);
            ASSERT_FALSE(opengl.empty()) << shot.shown << ": OpenGL's picture is not kept";
            const std::string lines = screentest::describe(
                screentest::darkLines(shot.picture, opengl, shot.width, shot.height));
            if (lines.empty())
                return;
            const std::string pair = std::string(FAILED_PAIRS) + "/" + std::to_string(index);
            ADD_FAILURE() << shot.shown << ": dark on software where OpenGL draws"
                          << (failed < MAX_FAILED_PAIRS ? " (" + pair + "_*.png)" : "") << ":\n"
                          << lines;
            if (failed++ < MAX_FAILED_PAIRS) {
                writePng(pair + "_software.png", shot.picture, shot.width, shot.height);
                writePng(pair + "_opengl.png", opengl, shot.width, shot.height);
            }
        });
        EXPECT_EQ(count, shownOnOpenGL.size()) << "the walk on software showed less";
    };
    EXPECT_EQ(programrun::runInChild(judgeSoftware), 0);
}

} // namespace

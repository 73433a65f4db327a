/*
 * Runs one screen walk twice, on SDL's opengl render driver and then on its software driver, each
 * in a forked child through runInChild, and compares the two walks' pictures in pairs. The first
 * child writes each shot to a zlib-deflated file numbered by its order, along with a list of what
 * each shot showed. The second child reads them back by the same index as it draws, checks that
 * the two walks agree step for step, and hands each pair to the judge. Failing pairs past the
 * first ten are reported but not written as PNGs.
 */
#include "renderpairs.h"

#include "darklines.h"
#include "programrun.h"
#include "screenwalk.h"

#include "dozemanager.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace renderpairs {

namespace {

using screentest::Pixels;

// Caps the number of PNG pairs written. Failures past this cap are still reported.
constexpr int MAX_FAILED_PAIRS = 10;

using Keep = std::function<void(const Shot& shot)>;

// The walk on the renderer, from fresh preferences, each shot handed to keep.
void walkOn(const char* renderer, const Walk& walk, const Keep& keep)
{
    programrun::freshPreferences();
    // The environment, not a hint: SDL forgets its hints each time the front end's window closes.
    setenv("SDL_RENDER_DRIVER", renderer, 1);
    // Initialised here so the pointer can be warped before the walk. SDL_Quit at the end balances
    // it.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Each run finds the pointer where the other found it.
    SDL_WarpMouseGlobal(0, 0);
    // Collects the renderer name seen at each shot. The check at the end wants exactly the one
    // asked for.
    std::set<std::string> drawnBy;
    screenwalk::setShownListener([&](const std::string& shown) {
        const DOZE::Manager* manager = DOZE::Manager::instance();
        KWindow* window = manager->getWindow();
        drawnBy.insert(screentest::rendererName(window));
        Shot shot{{}, {}, 0, 0};
        shot.picture = screentest::readOutput(window, shot.width, shot.height);
        const auto size = [](int width, int height) {
            return std::to_string(width) + "x" + std::to_string(height);
        };
        const std::string game = size(manager->getWidth(), manager->getHeight());
        const std::string output = size(shot.width, shot.height);
        // For example "800x600 in 1024x768 menu" when the output is larger than the game, or
        // "800x600 menu" when they are the same size. The software walk must produce the same
        // labels.
        shot.shown = game + (game == output ? "" : " in " + output) + " " + shown;
        keep(shot);
    });
    walk();
    // Cleared so that nothing calls a listener whose captured locals are gone.
    screenwalk::setShownListener(nullptr);
    SDL_Quit();
    // Also fails when the walk showed nothing, as the set is then empty.
    EXPECT_EQ(drawnBy, std::set<std::string>{renderer}) << "not drawn on " << renderer;
}

// A kept picture: its width and height, then its pixels deflated (fast, unlike a PNG's).
std::string keptFile(const std::string& folder, std::size_t index)
{
    // Gives "0.rgbz", "1.rgbz" and so on, in the order the shots were shown.
    return folder + std::to_string(index) + ".rgbz";
}

bool writeKept(const std::string& path, const Shot& shot)
{
    // compressBound gives the worst-case size, and compress2 lowers size to what it actually
    // wrote.
    uLongf size = compressBound(shot.picture.size());
    std::vector<Bytef> deflated(size);
    if (compress2(deflated.data(), &size, shot.picture.data(), shot.picture.size(), Z_BEST_SPEED) !=
        Z_OK)
        return false;
    // Written in the host's byte order and read back the same way by readKept.
    const std::uint32_t header[] = {static_cast<std::uint32_t>(shot.width),
                                    static_cast<std::uint32_t>(shot.height)};
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    file.write(reinterpret_cast<const char*>(deflated.data()), static_cast<std::streamsize>(size));
    // good reflects both writes.
    return file.good();
}

// The kept picture of that size; empty when it is not one.
Pixels readKept(const std::string& path, int width, int height)
{
    std::ifstream file(path, std::ios::binary);
    // Zeroed, so a short or missing file fails the size check below.
    std::uint32_t header[2] = {0, 0};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    const std::vector<Bytef> deflated((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
    // Sized from the caller's dimensions, which uncompress must fill exactly.
    Pixels picture(static_cast<std::size_t>(width) * height * 3);
    uLongf size = picture.size();
    // A header of another size, corrupt data or a short payload each give an empty picture.
    if (header[0] != static_cast<std::uint32_t>(width) ||
        header[1] != static_cast<std::uint32_t>(height) ||
        uncompress(picture.data(), &size, deflated.data(), deflated.size()) != Z_OK ||
        size != picture.size())
        return {};
    return picture;
}

void writePng(const std::string& path, const Pixels& picture, int width, int height)
{
    // The row stride is width * 3 for packed RGB.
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

} // namespace

void judgeSoftwareAgainstOpenGL(const Walk& walk, const Judge& judge,
                                const std::string& failedFolder)
{
    // The two children share these files, as forked processes share no memory.
    const std::string kept = (std::filesystem::temp_directory_path() / "opengl/").string();
    std::filesystem::create_directories(kept);
    const std::string shownList = kept + "shown.txt";
    const auto keepOpenGL = [&] {
        std::ofstream list(shownList);
        std::size_t count = 0;
        walkOn("opengl", walk, [&](const Shot& shot) {
            // count rises even when writing fails, so the numbering stays in step with the list.
            ASSERT_TRUE(writeKept(keptFile(kept, count++), shot)) << shot.shown;
            list << shot.shown << "\n";
        });
    };
    // The OpenGL walk must pass completely before anything is judged.
    ASSERT_EQ(programrun::runInChild(keepOpenGL), 0) << "the walk on OpenGL failed";
    const std::vector<std::string> shownOnOpenGL = readLines(shownList);
    ASSERT_FALSE(shownOnOpenGL.empty()) << "the walk showed nothing";

    // Emptied so that pairs from an earlier run do not mix with this run's.
    std::filesystem::remove_all(failedFolder);
    std::filesystem::create_directories(failedFolder);
    const auto judgeSoftware = [&] {
        std::size_t count = 0;
        int failed = 0;
        walkOn("software", walk, [&](const Shot& shot) {
            const std::size_t index = count++;
            // Both walks must show the same things in the same order. A software shot past
            // OpenGL's count, or one with a different label, fails here.
            ASSERT_LT(index, shownOnOpenGL.size()) << shot.shown << ": not shown on OpenGL";
            ASSERT_EQ(shot.shown, shownOnOpenGL[index]) << "the walks went apart";
            const Pixels opengl = readKept(keptFile(kept, index), shot.width, shot.height);
            ASSERT_FALSE(opengl.empty()) << shot.shown << ": OpenGL's picture is not kept";
            const std::string faults = judge(shot, opengl);
            if (faults.empty())
                return;
            const std::string pair = failedFolder + "/" + std::to_string(index);
            ADD_FAILURE() << shot.shown
                          << (failed < MAX_FAILED_PAIRS ? " (" + pair + "_*.png)" : "") << ":\n"
                          << faults;
            // failed counts every failure, but the post-increment writes PNGs only for the first
            // MAX_FAILED_PAIRS.
            if (failed++ < MAX_FAILED_PAIRS) {
                writePng(pair + "_software.png", shot.picture, shot.width, shot.height);
                writePng(pair + "_opengl.png", opengl, shot.width, shot.height);
            }
        });
        // A shorter software walk fails here. A longer one has already failed at the index check.
        EXPECT_EQ(count, shownOnOpenGL.size()) << "the walk on software showed less";
    };
    EXPECT_EQ(programrun::runInChild(judgeSoftware), 0);
}

} // namespace renderpairs

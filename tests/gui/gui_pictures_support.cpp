/*
 * Implements the picture-test helpers declared in the header. TestWindow opens one offscreen SDL
 * engine window the first time it succeeds, and every later TestWindow reuses it. Frames are
 * cleared and read back a pixel at a time through that window's SDL renderer. Test pictures are
 * packed as 32-bit RGBA values, written with stb_image_write into empty folders that
 * makeTempFolder makes fresh. Text files are read and written whole.
 */
#include "gui_pictures_support.h"

#include "KPTK.h"
#include "KWindowSDL.h"
#include "debugfile.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozeshapes.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace picturetest
{

namespace
{

// One window for the whole test program: deleting the engine window quits SDL, which
// unloads driver libraries whose allocations the leak checker could then no longer name.
KWindow* sharedWindow = nullptr;
bool sharedWindowOpen = false;

} // namespace

TestWindow::TestWindow()
{
    DOZE::Manager::finishedLoading = true;
    // If SDL's video start or the window creation fails, sharedWindow stays null, so the next
    // TestWindow tries again; once it is made, no TestWindow makes another.
    if (!sharedWindow && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        KWindowSDL::sdlVSyncSet = true;
        KWindowSDL::sdlVSyncOn = false;
        sharedWindow = KPTK::createKWindow(K_SDL);
        // Open only when the engine window object exists and its game window of WIDTH x HEIGHT was
        // created.
        sharedWindowOpen =
            sharedWindow && sharedWindow->createGameWindow(WIDTH, HEIGHT, 32, true, "pictures");
    }
    // Every TestWindow points at the same shared window and copies its open flag, so isOpen is
    // false for all of them after a failed start.
    window = sharedWindow;
    open = sharedWindowOpen;
}

TestWindow::~TestWindow()
{
    // Pictures made by the test go before the next test's.
    DOZE::ImageMaps::deleteInstance();
    DOZE::Shapes::deleteInstance();
}

void TestWindow::clear(uint8_t r, uint8_t g, uint8_t b)
{
    // The cast needs the K_SDL window made above. The clear is always opaque.
    SDL_Renderer* renderer = static_cast<KWindowSDL*>(window)->getSDLRenderer();
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderClear(renderer);
}

Rgba TestWindow::pixel(int x, int y) const
{
    SDL_Renderer* renderer = static_cast<KWindowSDL*>(window)->getSDLRenderer();
    const SDL_Rect rect{x, y, 1, 1};
    uint8_t bytes[4] = {0, 0, 0, 0};
    // One 1 x 1 rectangle with a pitch of 4 bytes. ABGR8888 is packed with red in the low byte, so
    // on a little-endian machine the bytes come out as r, g, b, a. If the read fails, the zeroed
    // bytes give transparent black.
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ABGR8888, bytes, 4);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::vector<int> TestWindow::paintedColumns(int y, int x1, int x2, Rgba background) const
{
    std::vector<int> columns;
    for (int x = x1; x < x2; ++x) {
        Rgba p = pixel(x, y);
        // The background's alpha is copied in so that only red, green and blue decide whether a
        // column is painted.
        p.a = background.a;
        if (!(p == background))
            columns.push_back(x);
    }
    return columns;
}

std::string makeTempFolder(const std::string& name)
{
    // Without HOME the folder goes under /tmp. remove_all empties whatever an earlier run left
    // under the same name.
    const char* home = std::getenv("HOME");
    const std::filesystem::path folder = std::filesystem::path(home ? home : "/tmp") / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

std::vector<uint32_t> coordinatePicture(int width, int height, uint8_t marker)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 8 |
                             static_cast<uint32_t>(marker) << 16 | 0xff000000u);
    return pixels;
}

std::vector<uint32_t> solidPicture(int width, int height, Rgba colour)
{
    const uint32_t value =
        colour.r | colour.g << 8 | colour.b << 16 | static_cast<uint32_t>(colour.a) << 24;
    return std::vector<uint32_t>(static_cast<size_t>(width) * height, value);
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& rgba)
{
    // Four bytes per pixel, with a row stride of width × 4. stb returns 0 on failure.
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool writeJpg(const std::string& path, int width, int height, const std::vector<uint32_t>& rgba)
{
    return stbi_write_jpg(path.c_str(), width, height, 4, rgba.data(), 95) != 0;
}

bool writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // True only if the file opened and the write left the stream good.
    return static_cast<bool>(out);
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened streams no characters, so the result is an empty string.
    text << in.rdbuf();
    return text.str();
}

bool operator==(const Rgba& a, const Rgba& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace picturetest

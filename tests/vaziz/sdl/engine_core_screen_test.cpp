// The engine's process entry on a real X display (Xvfb in CI), running the stand-in game:
// its window must show the test picture. Exits 77 (skipped) when there is no display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib defines macros (None, Bool, Status) that clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

constexpr const char kTitle[] = "Grey Goo";
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
constexpr int kTolerance = 8;
constexpr auto kPatience = std::chrono::seconds(20);

std::string programFolder()
{
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "./";
    SDL_free(base);
    return folder;
}

Window findWindow(Display* display, Window parent)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::string(name) == kTitle)
                found = children[i];
            XFree(name);
        }
        if (!found)
            found = findWindow(display, children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

int channel(unsigned long pixel, unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return static_cast<int>((pixel >> shift) & mask);
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Share of the picture's pixels that the window shows where the program draws it (centred).
double matchingShare(Display* display, Window window, const Picture& picture)
{
    const int left = (kWindowWidth - picture.width) / 2;
    const int top = (kWindowHeight - picture.height) / 2;
    XImage* image = XGetImage(display, window, left, top, picture.width, picture.height, AllPlanes,
                              ZPixmap);
    if (!image)
        return 0;
    int matching = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned char* want = &picture.rgba[(y * picture.width + x) * 4];
            if (std::abs(channel(pixel, image->red_mask) - want[0]) <= kTolerance &&
                std::abs(channel(pixel, image->green_mask) - want[1]) <= kTolerance &&
                std::abs(channel(pixel, image->blue_mask) - want[2]) <= kTolerance)
                ++matching;
        }
    }
    XDestroyImage(image);
    return static_cast<double>(matching) / (picture.width * picture.height);
}

TEST(ScreenTest, ProgramWindowShowsTheTestPicture)
{
    const char* displayName = std::getenv("DISPLAY");
    if (!displayName || !*displayName)
        std::exit(77);

    const std::string folder = programFolder();
    Picture picture;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load((folder + "assets/graphics/testpicture.png").c_str(), &picture.width,
                  &picture.height, &channels, 4),
        stbi_image_free);
    ASSERT_NE(pixels, nullptr);
    picture.rgba.assign(pixels.get(), pixels.get() + picture.width * picture.height * 4);

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    // The program's leaks belong to its own tests; here only its picture counts.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const std::string program = folder + "engine_core_placeholder_game";
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ), 0);

    double share = 0;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (share < 0.99 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (const Window window = findWindow(display, DefaultRootWindow(display)))
            share = matchingShare(display, window, picture);
    }
    XCloseDisplay(display);

    kill(child, SIGTERM); // SDL turns it into a quit request
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_GE(share, 0.99);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

} // namespace

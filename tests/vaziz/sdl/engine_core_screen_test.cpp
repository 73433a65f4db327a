// The engine's process entry on a real X display (an Xvfb of the test's own), running the
// stand-in game: its window must show the test picture, and the program must end cleanly
// when asked to.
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
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "screentest.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

constexpr const char TITLE[] = "Grey Goo";
constexpr int WINDOW_WIDTH = 1024;
constexpr int WINDOW_HEIGHT = 768;
constexpr int TOLERANCE = 8;
// Bounds on waiting for the picture and for the program's end; polled this often.
constexpr auto PATIENCE = std::chrono::seconds(20);
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(20);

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
            if (std::string(name) == TITLE)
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

// A window may vanish between finding and reading it: an X error then only fails that read,
// instead of Xlib's default of ending the test program.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The child's wait status once it has ended, or nothing while it runs.
std::optional<int> endedStatus(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
        return status;
    return std::nullopt;
}

// Waits up to PATIENCE for the child to end; a child still running then is killed and
// reported as such.
std::optional<int> waitForEnd(pid_t child)
{
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const std::optional<int> status = endedStatus(child))
            return status;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return std::nullopt;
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
    const int left = (WINDOW_WIDTH - picture.width) / 2;
    const int top = (WINDOW_HEIGHT - picture.height) / 2;
    XImage* image = XGetImage(display, window, left, top, picture.width, picture.height, AllPlanes,
                              ZPixmap);
    if (!image)
        return 0;
    int matching = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned char* want = &picture.rgba[(y * picture.width + x) * 4];
            if (std::abs(channel(pixel, image->red_mask) - want[0]) <= TOLERANCE &&
                std::abs(channel(pixel, image->green_mask) - want[1]) <= TOLERANCE &&
                std::abs(channel(pixel, image->blue_mask) - want[2]) <= TOLERANCE)
                ++matching;
        }
    }
    XDestroyImage(image);
    return static_cast<double>(matching) / (picture.width * picture.height);
}

TEST(ScreenTest, ProgramWindowShowsTheTestPicture)
{
    screentest::requireDisplay();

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
    XSetErrorHandler(ignoreXError);

    // The program's leaks belong to its own tests; here only its picture counts.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const std::string program = GOO_PLACEHOLDER_GAME;
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ), 0);

    // Until the picture shows, the program ends early, or the patience runs out.
    double share = 0;
    std::optional<int> earlyEnd;
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (share < 0.99 && !earlyEnd && std::chrono::steady_clock::now() < deadline) {
        if (const Window window = findWindow(display, DefaultRootWindow(display)))
            share = matchingShare(display, window, picture);
        earlyEnd = endedStatus(child);
        if (share < 0.99 && !earlyEnd)
            std::this_thread::sleep_for(POLL_INTERVAL);
    }
    XCloseDisplay(display);
    ASSERT_FALSE(earlyEnd) << "the program ended by itself before the picture showed, status "
                           << *earlyEnd;

    kill(child, SIGTERM); // SDL turns it into a quit request
    const std::optional<int> status = waitForEnd(child);
    EXPECT_GE(share, 0.99) << "the picture did not show within " << PATIENCE.count() << " s";
    ASSERT_TRUE(status) << "the program did not end within " << PATIENCE.count()
                        << " s of SIGTERM; killed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
}

} // namespace

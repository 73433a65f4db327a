/*
 * Drives the whole program through KMainLoop::runProcess with init, update and finish hooks that
 * pass each update on to a test script, then reports the exit code and the debug file's path. The
 * hooks reach the script and window only through file-level globals, which run sets before the
 * loop starts and resets after it, so one process holds one run at a time. runInChild forks so
 * that a run can have a process of its own. Around this sit helpers that read pixels from the X
 * root window, send a close request as a window manager would, and check the debug file's lines
 * against expected prefixes in order.
 */
#include "programrun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "KGameEntry.h"
#include "KMainLoop.h"
#include "KWindowSDL.h"

#include "debugfile.h"
#include "dozepathnames.h"
#include "topwindows.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Last: Xlib (also through SDL_syswm.h) defines macros (None, Bool, Status) that clash with
// the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace programrun {

namespace {

// The hooks handed to the main loop find the current script and window only here. run sets these
// values before the loop and clears them after it.
const Script* g_script = nullptr;
KWindow* g_window = nullptr;
// Reset to 0 by each run, so the script sees 1 on its first call.
int g_updates = 0;
// Read in scriptedFinish and copied into the Result once the loop returns.
std::string g_debugFilePath;

// Keeps the window the program creates, so that each later script call can be handed it.
KWindow* scriptedInit(const char* commandLine)
{
    g_window = vazizInit(commandLine);
    return g_window;
}

void scriptedUpdate()
{
    // The program's own update runs first, so the script sees the state that this update left.
    vazizUpdate();
    (*g_script)(++g_updates, g_window);
}

void scriptedFinish()
{
    // The path is read before the program's own finish step runs.
    g_debugFilePath = DebugFile::instance()->getPath();
    vazizFinish();
}

// One colour channel of an X pixel: its mask, and the shift that brings it down.
struct Channel {
    // After the constructor this holds the mask shifted right to bit 0.
    unsigned long mask;
    int shift = 0;
    explicit Channel(unsigned long wholeMask) : mask(wholeMask)
    {
        // Shifts past the trailing zero bits. A 0xff0000 mask becomes mask 0xff with shift 16. A
        // zero mask stops at once with shift 0.
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
    }
    unsigned char of(unsigned long pixel) const
    {
        // Gives the channel's raw value, not scaled to 0..255.
        return static_cast<unsigned char>((pixel >> shift) & mask);
    }
};

// The area of the root window, as RGB rows from the top; empty when the display or the
// area cannot be read.
screentest::Pixels grabArea(Display* display, int left, int top, int width, int height)
{
    screentest::Pixels pixels;
    // The ZPixmap format with all planes gives pixels that XGetPixel decodes and the image's own
    // masks split.
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top,
                              static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    // When no image comes back, the caller gets an empty vector, which it treats as unreadable.
    if (image == nullptr)
        return pixels;
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    // Three bytes per pixel, with rows from the top. An 800 x 600 area gives 1,440,000 bytes.
    pixels.resize(static_cast<std::size_t>(width) * height * 3);
    unsigned char* out = pixels.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = red.of(pixel);
            *out++ = green.of(pixel);
            *out++ = blue.of(pixel);
        }
    }
    // The image is freed only after every pixel has been copied out.
    XDestroyImage(image);
    return pixels;
}

} // namespace

void requireDisplay(Renderer renderer)
{
    screentest::requireDisplay();
    if (renderer == Renderer::PLAYERS) {
        // Whatever an earlier run of the process asked for.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        // Both hints go back to SDL's defaults, so the renderer is chosen as it would be on a
        // player's machine.
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        return;
    }
    // A GL stack would be unloaded by SDL_Quit at shutdown, after which the leak checker can
    // no longer tell its allocations from ours.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Also turns off SDL's accelerated window framebuffer, so the window surface does not use a GL
    // renderer either.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::string freshPreferences()
{
    // Removes each entry inside the folder but keeps the folder itself, so the returned path can
    // be passed to writeOptions.
    const std::string folder = DOZE::Pathnames::instance()->getPreferences();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    return folder;
}

Result run(const Script& script, const std::string& commandLine)
{
    // Only a pointer to the script is kept. run blocks until the loop returns, so the script
    // outlives every call to it.
    g_script = &script;
    g_updates = 0;
    // The engine's argv: a program name and, when one is given, the switches as a single argument.
    const char* arguments[] = {"goo", commandLine.c_str()};
    const KGameEntry game{scriptedInit, scriptedUpdate, vazizDraw, scriptedFinish};
    Result result;
    // An empty command line passes argc 1, so the engine never sees an empty argument.
    result.exitCode = KMainLoop::runProcess(commandLine.empty() ? 1 : 2, arguments, game);
    result.debugFilePath = g_debugFilePath;
    // Cleared so that no hook finds a script or window left over from this run.
    g_script = nullptr;
    g_window = nullptr;
    return result;
}

int runInChild(const std::function<void()>& part)
{
    // The child runs the part and exits with 1 when any gtest failure was recorded in it. Exiting
    // keeps the child from going on with the rest of the test program, and the parent blocks until
    // the child ends.
    const pid_t child = fork();
    if (child == 0) {
        part();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // A child ended by a signal answers -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void requestWindowClose(KWindow* window)
{
    // The X display and window behind the SDL window are needed to send the event straight to
    // them.
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version field filled with the compiled SDL version first.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(static_cast<KWindowSDL*>(window)->getSDLWindow(), &info)) << SDL_GetError();
    // Only X11 is handled. Under any other video subsystem the test fails here.
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = info.info.x11.window;
    // A WM_PROTOCOLS client message whose first datum is the WM_DELETE_WINDOW atom is what an
    // ICCCM window manager sends for a close button.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the event goes to the client that owns the window. XFlush pushes
    // it out at once.
    XSendEvent(display, info.info.x11.window, False, NoEventMask, &event);
    XFlush(display);
}

void closeOnCue(int update, KWindow* window)
{
    // The request goes out once at update 10. Updates 11 to 399 leave the program time to handle
    // it.
    constexpr int CLOSE_AT = 10;
    constexpr int GIVE_UP = 400;
    if (update == CLOSE_AT) {
        requestWindowClose(window);
    } else if (update == GIVE_UP) {
        ADD_FAILURE() << "the close request did not end the program";
        // Ending the loop directly keeps a close that never takes effect from hanging the test.
        window->setQuit(true);
    }
}

screentest::Pixels windowPicture(KWindow* window, int width, int height)
{
    screentest::Pixels picture;
    // Opens a display connection of its own, apart from SDL's, and closes it again before
    // returning.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return picture;
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    int left = 0, top = 0;
    // Only the position comes from SDL. The width and height are the caller's, in screen pixels.
    SDL_GetWindowPosition(static_cast<KWindowSDL*>(window)->getSDLWindow(), &left, &top);
    // Only a window wholly on the screen is grabbed. A window at (-5, 0), or one that reaches past
    // the right edge, gives an empty picture.
    if (left >= 0 && top >= 0 && left + width <= screenWidth && top + height <= screenHeight)
        picture = grabArea(display, left, top, width, height);
    XCloseDisplay(display);
    return picture;
}

screentest::Pixels grabScreen(int& width, int& height)
{
    screentest::Pixels pixels;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return pixels;
    // The out parameters are set only once the display opens. If it does not open, they keep the
    // caller's values and the pixels come back empty.
    width = DisplayWidth(display, DefaultScreen(display));
    height = DisplayHeight(display, DefaultScreen(display));
    pixels = grabArea(display, 0, 0, width, height);
    XCloseDisplay(display);
    return pixels;
}

std::vector<std::string> readLines(const std::string& path)
{
    // A missing file gives no lines.
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

void expectLinesInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& prefixes)
{
    // Each prefix is searched for from just after the previous match, so any lines may lie between
    // matches. For lines {A1, B, A2} and prefixes {A, A}, the first prefix matches A1 and the
    // second matches A2.
    std::size_t at = 0;
    for (const std::string& prefix : prefixes) {
        std::size_t found = at;
        // rfind at position 0 only tests for a match at the start of the line, which makes this a
        // prefix test.
        while (found < lines.size() && lines[found].rfind(prefix, 0) != 0)
            ++found;
        EXPECT_LT(found, lines.size()) << "missing or out of order: " << prefix;
        // A missing prefix records a failure but leaves the search position unchanged, so the
        // later prefixes are still checked from there.
        if (found < lines.size())
            at = found + 1;
    }
}

const std::vector<std::string>& startupLines()
{
    // Built once, on the first call. The window lines follow TopWindow's order from 0 to
    // NUM_TOP_WINDOWS - 1, using each window's log name.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> all = {"Get Options Instance", "Maye init SplashAds", "Create Manager. Width:"};
        for (int i = 0; i < NUM_TOP_WINDOWS; ++i)
            all.push_back(std::string("Create ") + TopWindows::logName(static_cast<TopWindow>(i)));
        all.push_back("Add All Windows");
        all.push_back("Play IntroLoop");
        return all;
    }();
    return lines;
}

const std::vector<std::string>& shutdownLines()
{
    // The logged order, matched as prefixes by expectLinesInOrder, which lets other lines fall
    // between them.
    static const std::vector<std::string> lines = {
        "Options->writeXML",
        "Write TotalEntitiesEaten",
        "Write LevelProgress",
        // The screens in the order of registration.
        "Delete LogoScreen",
        "Delete MainMenu",
        "Delete GameWindow",
        "Delete LevelSelect",
        "Delete LevelLoadingWindow",
        "Delete ModeSelect",
        "Delete GamePaused",
        "Delete SplashAdWindow",
        "Delete ComicWindow",
        "Delete CreditsWindow",
        "Delete VictoryWindow",
        "Delete FailureWindow",
        "Delete EntityGallery",
        "Delete OptionsWindow",
        "Delete DisplayWindow",
        "Delete SoundWindow",
        "Delete ControlsWindow",
        "Delete DisplayConfirmWindow",
        "Delete EnterNameWindow",
        "Delete ChangePlayerWindow",
        "Delete DeletePlayerWindow",
        "Delete ConfirmExitWindow",
        // The singletons, the manager last.
        "Delete IOSGameController Instance",
        "Delete Profiles Instance",
        "Delete Options Instance",
        "Delete Cheats Instance",
        "Delete DisplayModes Instance",
        "Delete ElementEntityDefs Instance",
        "Delete EatenEntityDefs Instance",
        "Delete EntityAICategories Instance",
        "Delete LevelDefinitions Instance",
        "Delete LevelProgress Instance",
        "Delete TotalEntitiesEaten Instance",
        "Delete MidLevelProgress Instance",
        "Delete HighScoreLimits Instance",
        "Delete UnitConverter Instance",
        "Delete CombineEffects Instance",
        "Delete HighScoreLevels Instance",
        "Delete LoadingDisplay Instance",
        "Delete ScriptManager Instance",
        "Delete MusicSystem Instance",
        "Delete IntroLoop Instance",
        "Delete SoundEffectSystem Instance",
        "Delete Random",
        "Delete SplashAds",
        "Delete Manager",
        // What the manager's own deletion logs.
        "Delete root",
        "Delete tooltip",
        "Delete timer",
        "Delete particleEngine",
        "Delete consolePrompt",
        "Delete mouseCursor",
        "Delete Fonts Instance",
        "Delete ImageMaps",
        "Delete StringTable",
        "Delete DOZE::Input",
    };
    return lines;
}

TestScreen::TestScreen(int desktopWidth, int desktopHeight)
    : desktopWidth(desktopWidth), desktopHeight(desktopHeight)
{
}

int TestScreen::getDesktopWidth() const { return desktopWidth; }

int TestScreen::getDesktopHeight() const { return desktopHeight; }

bool TestScreen::checkWindowedMode(int width, int height) const
{
    // The mode needs 30 extra pixels in height. With the default 1280 x 1024, 1024 x 768 fits but
    // 1024 x 1000 does not.
    return width <= desktopWidth && height + 30 <= desktopHeight;
}

void TestScreen::enumerateModes(const std::function<void(int, int, int)>& add) const
{
    // Offers the same two modes whatever the real display has.
    add(800, 600, 32);
    add(1024, 768, 32);
}

void writeOptions(const std::string& preferences, int width, int height, bool windowed)
{
    // The folder is joined to the name with no separator, so preferences must end in one. The
    // temporary stream writes the file and closes it within this statement.
    std::ofstream(preferences + "options.xml")
        << "<options ver13=\"true\"><display width=\"" << width << "\" height=\"" << height
        << "\" depth=\"32\" vsync=\"false\" windowed=\"" << (windowed ? "true" : "false")
        << "\" numruns=\"3\" /></options>";
}

} // namespace programrun

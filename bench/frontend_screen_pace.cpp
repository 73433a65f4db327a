// The program's pace on a screen, in real time: the frames that its own timed loop draws and
// the updates it runs each second (a fixed 16 ms update, at most one update per draw, so at
// most 62.5 of each), and on a level how many seconds its clock advances in a second. Every
// frame under 62.5 a second slows the whole game. Screens: the main menu, the level selection
// and single-player levels by name, each in a window of 1024 x 768 and of 1280 x 1024, in a
// program of its own started as the process entry starts it. Arguments: the screens
// ("mainmenu", "levelselect" or a level's name; by default the main menu, the level selection
// and "lab2"; "letterboxed" for the game at full screen, letterboxed, in place of the windows).
// Prints, per screen and size, what a frame draws, the frames and updates a second and
// the ratio of the game's 62.5 to the frames (at most 1 / 0.95 on one core is the goal). Wall time:
// run it pinned to one core, with nothing else on that core.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "benchstartup.h"
#include "benchsupport.h"
#include "dozewindow.h"
#include "framerecording.h"
#include "gamewindow.h"
#include "KGameEntry.h"
#include "KMainLoop.h"
#include "KMiscTools.h"

namespace {

struct Size {
    int width, height;
    int desktopWidth = 0, desktopHeight = 0; // full screen on such a desktop; 0: windowed
};
const Size SIZES[] = {{1024, 768}, {1280, 1024}};
// Full screen, letterboxed at 1.25 and 1.333: the display must have the desktop's size
// (Xvfb's screen); asked for with the argument "letterboxed".
const Size LETTERBOXED[] = {{1024, 768, 1280, 1024}, {800, 600, 1280, 800}};
const Uint64 PACE_MS = static_cast<Uint64>(benchsupport::runs(10000, 500));
constexpr double GAME_RATE = 1000.0 / 16.0;
constexpr double GOAL = 1 / 0.95;
constexpr int SETTLING_PASSES = 60;
constexpr std::size_t MAX_NAME = 64;

struct Pace {
    char screen[MAX_NAME] = {};
    Size size{};
    double seconds = 0, draws = 0, updates = 0, gameSeconds = 0;
};

Pace g_pace;
GameWindow* g_game = nullptr;
long g_draws = 0, g_updates = 0;

void countedUpdate()
{
    if (g_game != nullptr)
        benchstartup::closeTip(*g_game);
    vazizUpdate();
    ++g_updates;
}

void countedDraw()
{
    vazizDraw();
    ++g_draws;
}

// Shows the screen; false when it does not show.
bool showScreen(KWindow& window, const std::string& screen)
{
    double loadingMs = 0;
    if (!benchstartup::runToMainMenu(window, loadingMs))
        return false;
    if (screen == "levelselect") {
        if (benchstartup::showLevelSelect(window) == nullptr)
            return false;
    } else if (screen != "mainmenu") {
        g_game = benchstartup::startLevel(window, screen);
        if (g_game == nullptr)
            return false;
    }
    for (int pass = 0; pass < SETTLING_PASSES; ++pass) {
        if (g_game != nullptr)
            benchstartup::closeTip(*g_game);
        benchstartup::runPass(window);
    }
    return true;
}

// The program's own timed loop for PACE_MS of real time, sleeping when idle as it does.
bool measurePace(Pace& pace)
{
    benchstartup::Phases phases;
    bool measured = false;
    const bool started = benchstartup::startProgram(
        phases,
        [] {
            benchstartup::chooseWindow(g_pace.size.width, g_pace.size.height,
                                       g_pace.size.desktopWidth, g_pace.size.desktopHeight);
        },
        [&](KWindow& window) {
            if (!showScreen(window, g_pace.screen)) {
                std::printf("the screen %s did not show\n", g_pace.screen);
                return;
            }
            FrameRecording frame;
            frame.record(vazizDraw);
            std::printf("%s at %d x %d: a frame draws %s\n", g_pace.screen, g_pace.size.width,
                        g_pace.size.height, frame.describe().c_str());
            const KGameEntry game{vazizInit, countedUpdate, countedDraw, vazizFinish};
            KMainLoop loop(&window, game, &KMiscTools::getMilliseconds);
            const double gameStart = g_game != nullptr ? g_game->getGameTime() : 0;
            const Uint64 start = SDL_GetTicks64();
            g_draws = g_updates = 0;
            while (SDL_GetTicks64() - start < PACE_MS) {
                if (!loop.timedPass() && loop.idleWait() > 0)
                    SDL_Delay(loop.idleWait());
            }
            pace = g_pace;
            pace.seconds = static_cast<double>(SDL_GetTicks64() - start) / 1000.0;
            pace.draws = static_cast<double>(g_draws);
            pace.updates = static_cast<double>(g_updates);
            pace.gameSeconds = g_game != nullptr ? g_game->getGameTime() - gameStart : 0;
            measured = true;
        });
    return started && measured;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> screens(argv + 1, argv + argc);
    std::vector<Size> sizes(std::begin(SIZES), std::end(SIZES));
    if (const auto letterboxed = std::find(screens.begin(), screens.end(), "letterboxed");
        letterboxed != screens.end()) {
        screens.erase(letterboxed);
        sizes.assign(std::begin(LETTERBOXED), std::end(LETTERBOXED));
    }
    if (screens.empty())
        screens = {"mainmenu", "levelselect", "lab2"};
    if (benchsupport::smokeRun())
        screens = {"lab2"};
    bool failed = false;
    for (const std::string& screen : screens) {
        for (const Size& size : sizes) {
            if (benchsupport::smokeRun() && size.width != sizes[0].width)
                continue;
            g_pace = Pace{};
            screen.copy(g_pace.screen, MAX_NAME - 1);
            g_pace.size = size;
            Pace pace;
            if (!benchstartup::runInChild(pace, measurePace)) {
                std::printf("%s at %d x %d: not measured\n", screen.c_str(), size.width,
                            size.height);
                failed = true;
                continue;
            }
            const double frames = pace.draws / pace.seconds;
            std::printf("%s at %d x %d: %.1f frames and %.1f updates a second", pace.screen,
                        size.width, size.height, frames, pace.updates / pace.seconds);
            if (pace.gameSeconds > 0)
                std::printf(", the level's clock %.2f s a second", pace.gameSeconds / pace.seconds);
            std::printf("; 62.5 / frames: %.3f (goal at most %.3f: %s)\n", GAME_RATE / frames, GOAL,
                        GAME_RATE / frames <= GOAL ? "met" : "missed");
        }
    }
    return failed ? 1 : 0;
}

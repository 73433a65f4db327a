// What the start-up benchmarks share: the program's start-up as the process entry runs it,
// timed by phase in processor time, and a run in a process of its own, so that every start-up
// is cold.
#ifndef BENCHSTARTUP_H
#define BENCHSTARTUP_H

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>

class GameWindow;
class LevelSelect;
class KWindow;

namespace benchstartup {

// Processor time of the process, all its threads: on a shared machine the wall clock mostly
// measures the neighbours.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<Clock>;
    static constexpr bool is_steady = true;
    static time_point now();
};

double millisecondsSince(Clock::time_point start);

struct Phases {
    double sdlMs = 0.0;        // SDL and the engine's tools
    double beforeInitMs = 0.0; // the caller's step before the game's init
    double initMs = 0.0;       // the game's init
    double frameMs = 0.0;      // the first update and presented frame
    double total() const { return sdlMs + beforeInitMs + initMs + frameMs; }
};

// As KMainLoop::runProcess starts the program: SDL and the engine's tools, beforeInit (timed
// on its own), the game's init, then the loop's first pass, which always runs one update and
// draws and presents its frame; afterFrame (not timed) then sees the game's window. Ends the
// game and SDL. False, with a line on the standard output, when SDL does not start or the game
// creates no window.
bool startProgram(Phases& phases, const std::function<void()>& beforeInit,
                  const std::function<void(KWindow&)>& afterFrame);

// A player's choice of a window of width x height, vertical sync off, on a desktop that holds
// it: writes the options file and installs that desktop. With a desktop's size, the game at
// full screen on a desktop of that size instead (letterboxed where it is larger). For
// startProgram's beforeInit.
void chooseWindow(int width, int height, int desktopWidth = 0, int desktopHeight = 0);

// One more pass of the program's loop, as fast as the machine goes: events, update, draw and
// present. Returns the milliseconds of the events and the update, where the program loads.
// Legal only inside startProgram's afterFrame.
double runPass(KWindow& window);

// Passes, skipping each logo page as a player's click skips it, until the main menu has been
// drawn; false when it is not drawn within a few thousand passes. loadingMs: the time of the
// passes' events and updates and the whole of the last pass. The frames between are left out:
// they draw the logo screen's half-second fade-in, which no click skips.
bool runToMainMenu(KWindow& window, double& loadingMs);

// Leaves the main menu for the level selection as its play button does, until the level
// selection shows; null (with a line on the standard output) when it does not.
LevelSelect* showLevelSelect(KWindow& window);
// Starts the level from the level selection, shown as showLevelSelect shows it, and turns its
// comic's pages as a player's click turns them, until the level is on screen; the game window, or
// null (with a line on the standard output) when there is no such level or it does not start.
GameWindow* startLevel(KWindow& window, const std::string& name);
// Closes the game's tip, if one shows, as its continue button closes it.
void closeTip(GameWindow& game);

// The kind of window and renderer the program opened.
struct WindowKind {
    int width = 0, height = 0;
    Uint32 windowFlags = 0, rendererFlags = 0;
};
WindowKind windowKind(KWindow& window);
// A bare SDL window and renderer of that kind (SDL's video started), or null.
SDL_Renderer* openBareWindow(const WindowKind& kind);

// Resident memory of this process in kilobytes, from /proc: all of it, anonymous and mapped
// from files.
struct Resident {
    long totalKb = 0, anonymousKb = 0, fileKb = 0;
};
Resident residentMemory();

// Runs body(result) in a child process (in a scratch home of its own) and hands its result
// back; false when the body or the process fails.
template <typename Result>
bool runInChild(Result& result, bool (*body)(Result&))
{
    static_assert(std::is_trivially_copyable<Result>::value, "the result crosses a pipe");
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Result measured{};
        const bool ok = body(measured);
        const bool sent = ok && write(channel[1], &measured, sizeof measured) ==
                                    static_cast<ssize_t>(sizeof measured);
        std::fflush(stdout);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    // A large result comes through the pipe in pieces.
    std::size_t received = 0;
    auto* bytes = reinterpret_cast<char*>(&result);
    while (child > 0 && received < sizeof result) {
        const ssize_t got = read(channel[0], bytes + received, sizeof result - received);
        if (got <= 0)
            break;
        received += static_cast<std::size_t>(got);
    }
    close(channel[0]);
    int status = 1;
    if (child > 0)
        waitpid(child, &status, 0);
    return received == sizeof result && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace benchstartup

#endif // BENCHSTARTUP_H

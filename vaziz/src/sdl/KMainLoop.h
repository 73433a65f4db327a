#ifndef KMAINLOOP_H
#define KMAINLOOP_H

#include <cstdint>
#include <functional>
#include <string>

#include "KGameEntry.h"

class KWindow;

// The main loops. The timed loop runs an update per frame time of accumulated clock time,
// at most one update per pass, draws after updates and clamps a stalled backlog so that it
// yields one more update instead of a burst.
class KMainLoop {
public:
    // Backlog (milliseconds) at which the timed loop stops catching up.
    static constexpr int64_t BACKLOG_CLAMP = 301;

    using Clock = std::function<uint64_t()>;       // milliseconds
    using Sleeper = std::function<void(uint32_t)>; // waits the given milliseconds

    // The sleeper defaults to SDL_Delay.
    KMainLoop(KWindow* loopWindow, const KGameEntry& loopGame, Clock loopClock, Sleeper loopSleeper = {});

    // Runs the loop that the window's getTimedMainLoop selects until the window quits.
    void run();
    // Loops until the window's quit flag is set after a pass.
    void runTimed();
    void runUntimed();
    // One pass of the timed loop; false when it ran neither an update nor a draw.
    bool timedPass();
    // Milliseconds the timed loop may sleep after an idle pass: up to one millisecond before
    // the next update is due, so that waking late never delays it. 0 when it is due now.
    uint32_t idleWait() const;

    int64_t getUnusedTime() const { return unusedTime; }
    uint64_t getPasses() const { return passes; }

    // The command-line arguments after the program name, each followed by one blank, cut to
    // 999 characters.
    static std::string joinCommandLine(int argc, const char** argv);
    // The whole process: starts SDL and the tools, runs the game, returns the exit code
    // (1 when SDL cannot start).
    static int runProcess(int argc, const char** argv, const KGameEntry& game);

private:
    KWindow* window;
    KGameEntry game;
    Clock clock;
    Sleeper sleeper;
    uint64_t lastTime = 0;
    int64_t unusedTime = 0;
    int64_t updatesSinceDraw = 0;
    uint64_t passes = 0;
};

#endif

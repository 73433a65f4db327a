/*
 * Runs the game until its window quits, either as a plain update-draw-flip loop or as a
 * clock-driven loop that carries the last clock reading, the backlog, the updates since the last
 * draw and the pass count from one pass to the next. runProcess starts SDL, gets the window from
 * the game's init, runs the loop and calls finish.
 */
#include "KMainLoop.h"

#include "KLog.h"
#include "KMiscTools.h"
#include "KWindow.h"

#include <SDL.h>

#include <utility>

namespace {

// The joined command line lives in a 1000-byte buffer in the original entry point.
constexpr size_t MAX_COMMAND_LINE_LENGTH = 999;

} // namespace

KMainLoop::KMainLoop(KWindow* loopWindow, const KGameEntry& loopGame, Clock loopClock, Sleeper loopSleeper)
    : window(loopWindow), game(loopGame), clock(std::move(loopClock)), sleeper(std::move(loopSleeper))
{
    // An empty sleeper is replaced, so runTimed can always call it.
    if (!sleeper)
        sleeper = [](uint32_t milliseconds) { SDL_Delay(milliseconds); };
}

void KMainLoop::run()
{
    if (window->getTimedMainLoop())
        runTimed();
    else
        runUntimed();
}

void KMainLoop::runTimed()
{
    // An idle pass sleeps instead of spinning a core; the clock decides what the next pass runs.
    while (true) {
        const bool worked = timedPass();
        // Quit is checked after the pass, so a pass that set it still finishes its update and
        // draw.
        if (window->isQuit())
            break;
        if (!worked) {
            const uint32_t wait = idleWait();
            if (wait > 0)
                sleeper(wait);
        }
    }
}

void KMainLoop::runUntimed()
{
    do {
        window->processEvents();
        game.update();
        game.draw();
        window->flipBackBuffer(false);
    } while (!window->isQuit());
}

uint32_t KMainLoop::idleWait() const
{
    const int64_t untilDue = window->getTimedMainLoopFrameTime() - unusedTime;
    // E.g. frame time 16 and backlog 10: the update is due in 6, so the loop sleeps 5.
    return untilDue > 1 ? static_cast<uint32_t>(untilDue - 1) : 0;
}

bool KMainLoop::timedPass()
{
    window->processEvents();
    const bool first = passes == 0;
    // The first pass measures zero elapsed time yet still updates and draws, so a frame shows at
    // once.
    if (first)
        lastTime = clock();
    const uint64_t now = clock();
    unusedTime += static_cast<int64_t>(now - lastTime);
    lastTime = now;

    const int64_t frameTime = window->getTimedMainLoopFrameTime();
    bool worked = false;
    if (unusedTime >= frameTime || first) {
        worked = true;
        // The first pass can drive this negative, which the clamp below resets to 0; a 500 ms
        // stall at frame time 16 leaves 484, clamped to 17, which buys one more update next pass.
        unusedTime -= frameTime;
        game.update();
        ++updatesSinceDraw;
    }
    // After a stall the backlog buys exactly one more update, not a burst of them.
    if (unusedTime < 0)
        unusedTime = 0;
    else if (unusedTime >= BACKLOG_CLAMP)
        unusedTime = frameTime + 1;

    const int64_t maxUpdates = window->getTimedMainLoopMaxUpdatesSinceDraw();
    // Drawing waits until the backlog is within one frame, unless maxUpdates updates have piled up
    // or this is the first pass.
    if (updatesSinceDraw != 0 &&
        (unusedTime <= frameTime || updatesSinceDraw >= maxUpdates || first)) {
        game.draw();
        updatesSinceDraw = 0;
        window->flipBackBuffer(false);
        worked = true;
    }
    ++passes;
    return worked;
}

std::string KMainLoop::joinCommandLine(int argc, const char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        line += argv[i];
        // Every argument, the last too, gets a trailing blank.
        line += ' ';
    }
    if (line.size() > MAX_COMMAND_LINE_LENGTH)
        line.resize(MAX_COMMAND_LINE_LENGTH);
    return line;
}

int KMainLoop::runProcess(int argc, const char** argv, const KGameEntry& game)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) < 0) {
        KLog::logMessage("SDL could not initialize! SDL_Error: %s\n", SDL_GetError());
        return 1;
    }
    KMiscTools::initMiscTools();
    // The joined string lives only until the end of this statement, so init has to copy any text
    // it keeps.
    KWindow* const window = game.init(joinCommandLine(argc, argv).c_str());
    if (!window) {
        KLog::logMessage("The game created no window");
        // finish runs even when init made no window.
        game.finish();
        return 1;
    }
    KMainLoop loop(window, game, &KMiscTools::getMilliseconds);
    loop.run();
    game.finish();
    return 0;
}

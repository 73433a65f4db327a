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

KMainLoop::KMainLoop(KWindow* window, const KGameEntry& game, Clock clock, Sleeper sleeper)
    : m_window(window), m_game(game), m_clock(std::move(clock)), m_sleeper(std::move(sleeper))
{
    if (!m_sleeper)
        m_sleeper = [](uint32_t milliseconds) { SDL_Delay(milliseconds); };
}

void KMainLoop::run()
{
    if (m_window->getTimedMainLoop())
        runTimed();
    else
        runUntimed();
}

void KMainLoop::runTimed()
{
    // An idle pass sleeps instead of spinning a core; the clock decides what the next pass runs.
    while (true) {
        const bool worked = timedPass();
        if (m_window->isQuit())
            break;
        if (!worked) {
            const uint32_t wait = idleWait();
            if (wait > 0)
                m_sleeper(wait);
        }
    }
}

void KMainLoop::runUntimed()
{
    do {
        m_window->processEvents();
        m_game.update();
        m_game.draw();
        m_window->flipBackBuffer(false);
    } while (!m_window->isQuit());
}

uint32_t KMainLoop::idleWait() const
{
    const int64_t untilDue = m_window->getTimedMainLoopFrameTime() - m_unusedTime;
    return untilDue > 1 ? static_cast<uint32_t>(untilDue - 1) : 0;
}

bool KMainLoop::timedPass()
{
    m_window->processEvents();
    const bool first = m_loops == 0;
    if (first)
        m_lastTime = m_clock();
    const uint64_t now = m_clock();
    m_unusedTime += static_cast<int64_t>(now - m_lastTime);
    m_lastTime = now;

    const int64_t frameTime = m_window->getTimedMainLoopFrameTime();
    bool worked = false;
    if (m_unusedTime >= frameTime || first) {
        worked = true;
        m_unusedTime -= frameTime;
        m_game.update();
        ++m_updatesSinceDraw;
    }
    // After a stall the backlog buys exactly one more update, not a burst of them.
    if (m_unusedTime < 0)
        m_unusedTime = 0;
    else if (m_unusedTime >= BACKLOG_CLAMP)
        m_unusedTime = frameTime + 1;

    const int64_t maxUpdates = m_window->getTimedMainLoopMaxUpdatesSinceDraw();
    if (m_updatesSinceDraw != 0 &&
        (m_unusedTime <= frameTime || m_updatesSinceDraw >= maxUpdates || first)) {
        m_game.draw();
        m_updatesSinceDraw = 0;
        m_window->flipBackBuffer(false);
        worked = true;
    }
    ++m_loops;
    return worked;
}

std::string KMainLoop::joinCommandLine(int argc, const char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        line += argv[i];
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
    KWindow* const window = game.init(joinCommandLine(argc, argv).c_str());
    if (!window) {
        KLog::logMessage("The game created no window");
        game.finish();
        return 1;
    }
    KMainLoop loop(window, game, &KMiscTools::getMilliseconds);
    loop.run();
    game.finish();
    return 0;
}

// The main loops and the process entry, driven by an injected clock.
#include "KGameEntry.h"
#include "KMainLoop.h"
#include "KPTK.h"
#include "KWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Per-callback counters; the tests copy the whole struct before a pass and subtract, so each check
// counts only that pass's updates and draws.
struct Calls {
    int init = 0, update = 0, draw = 0, finish = 0;
    std::string commandLine;
    KWindow* window = nullptr;
};
// The callbacks are free functions with no state of their own, so the counts live in this one
// global, which each test resets before use.
Calls g_calls;

// Used by runProcess: it records the joined command line and hands back a window of its own, set
// to quit at once.
KWindow* countInit(const char* commandLine)
{
    ++g_calls.init;
    g_calls.commandLine = commandLine;
    // The window quits at once, so the process runs exactly one pass.
    g_calls.window = KPTK::createKWindow(K_SDL);
    g_calls.window->setMainLoopVars(true, 16, 1);
    g_calls.window->setQuit(true);
    return g_calls.window;
}
void countUpdate() { ++g_calls.update; }
void countDraw() { ++g_calls.draw; }
// Frees the window countInit created, so finish must come after init.
void countFinish()
{
    ++g_calls.finish;
    delete g_calls.window;
}

const KGameEntry COUNTING_GAME{countInit, countUpdate, countDraw, countFinish};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts start at zero for every test; the loop tests drive the fixture's window, not the
        // one countInit makes.
        g_calls = Calls();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window.reset(KPTK::createKWindow(K_SDL));
    }
    void TearDown() override { window.reset(); }

    std::unique_ptr<KWindow> window;
    // The injected clock: every loop below returns this value, so setting it before a pass chooses
    // the time that pass sees.
    uint64_t now = 0;
};

// One scripted run: the clock, updates and draws vectors are parallel, so index i holds the time
// and the expected work of pass i.
struct PassCase {
    const char* name;
    int frameTime;
    int maxUpdatesSinceDraw;
    std::vector<uint64_t> clock;   // the clock at each pass
    std::vector<int> updates;      // updates run by each pass
    std::vector<int> draws;        // draws run by each pass
    int64_t unusedAfter;           // backlog after the last pass
};

const std::vector<PassCase>& passCases()
{
    // Worked clamp case: at 317 one 16 ms update leaves 301, one over the 300 kept in the next
    // case, and the expected leftover drops to 17. With a limit of 3 at 48, the second pass
    // updates without drawing.
    static const std::vector<PassCase> cases = {
        {"first pass updates and draws with nothing accumulated", 16, 1, {500}, {1}, {1}, 0},
        {"one update per 16 ms", 16, 1, {0, 16, 32, 48}, {1, 1, 1, 1}, {1, 1, 1, 1}, 0},
        {"half frames update every other pass", 16, 1, {0, 8, 16, 24, 32}, {1, 0, 1, 0, 1},
         {1, 0, 1, 0, 1}, 0},
        {"a 1000 ms stall yields one catch-up update, not a burst", 16, 1, {0, 1000, 1000, 1000},
         {1, 1, 1, 0}, {1, 1, 1, 0}, 1},
        {"a backlog of 301 ms after the update is clamped", 16, 1, {0, 317}, {1, 1}, {1, 1}, 17},
        {"a backlog of 300 ms is kept", 16, 1, {0, 316}, {1, 1}, {1, 1}, 300},
        {"with a limit of 3 a backlog delays the draw", 16, 3, {0, 48, 48, 48}, {1, 1, 1, 1},
         {1, 0, 1, 1}, 0},
    };
    return cases;
}

TEST_F(LoopTest, TimedPassesFollowTheClock)
{
    // Each case gets fresh loop settings and a new KMainLoop, so no backlog carries over from the
    // previous case.
    for (const PassCase& pass : passCases()) {
        SCOPED_TRACE(pass.name);
        window->setMainLoopVars(true, pass.frameTime, pass.maxUpdatesSinceDraw);
        KMainLoop loop(window.get(), COUNTING_GAME, [this] { return now; });
        for (size_t i = 0; i < pass.clock.size(); ++i) {
            now = pass.clock[i];
            const Calls before = g_calls;
            loop.timedPass();
            EXPECT_EQ(g_calls.update - before.update, pass.updates[i]) << "pass " << i;
            EXPECT_EQ(g_calls.draw - before.draw, pass.draws[i]) << "pass " << i;
        }
        EXPECT_EQ(loop.getUnusedTime(), pass.unusedAfter);
    }
}

// A pass that runs neither an update nor a draw reports itself idle, and the wait it may
// take ends a millisecond before the next update is due.
TEST_F(LoopTest, IdlePassesReportTheirWait)
{
    // With 16 ms frames and the first update at 0, the next is due at 16: at 5 the wait is 16 − 5
    // − 1 = 10, and at 15 it is 0. After the update at 16 the next is due at 32, so at 30 the wait
    // is 1.
    window->setMainLoopVars(true, 16, 1);
    struct IdleCase {
        uint64_t clock;
        bool worked;
        uint32_t wait;
    };
    const IdleCase cases[] = {{0, true, 15}, {5, false, 10}, {15, false, 0}, {16, true, 15}, {30, false, 1}};
    KMainLoop loop(window.get(), COUNTING_GAME, [this] { return now; });
    for (const IdleCase& pass : cases) {
        now = pass.clock;
        EXPECT_EQ(loop.timedPass(), pass.worked) << "at " << pass.clock;
        EXPECT_EQ(loop.idleWait(), pass.wait) << "at " << pass.clock;
    }
}

// The running loop sleeps after idle passes only, and sleeping changes no update or draw.
TEST_F(LoopTest, TheRunningLoopSleepsOnlyWhenIdle)
{
    // Readings 0 and 0 serve the first pass. At 5 the pass is idle and sleeps 16 − 5 − 1 = 10. At
    // 16 it works. At 20 it is idle and sleeps 32 − 20 − 1 = 11.
    window->setMainLoopVars(true, 16, 1);
    // The first pass reads the clock twice; the window quits after the last reading.
    const std::vector<uint64_t> readings = {0, 0, 5, 16, 20, 20};
    size_t next = 0;
    std::vector<uint32_t> sleeps;
    KMainLoop loop(
        window.get(), COUNTING_GAME,
        [&] {
            // Quit is set while the last reading is handed out, so the loop stops before it could
            // read past the end of the vector.
            if (next + 1 == readings.size())
                window->setQuit(true);
            return readings[next++];
        },
        [&](uint32_t milliseconds) { sleeps.push_back(milliseconds); });
    loop.runTimed();
    EXPECT_EQ(g_calls.update, 2);
    EXPECT_EQ(g_calls.draw, 2);
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{10, 11}));
}

TEST_F(LoopTest, QuitDuringEventsStillFinishesThePass)
{
    window->setMainLoopVars(true, 16, 1);
    // The quit event is queued before run starts, yet the pass that reads it still runs one update
    // and one draw.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    KMainLoop loop(window.get(), COUNTING_GAME, [this] { return now; });
    loop.run();
    EXPECT_EQ(loop.getPasses(), 1u);
    EXPECT_EQ(g_calls.update, 1);
    EXPECT_EQ(g_calls.draw, 1);
}

TEST_F(LoopTest, UntimedLoopRunsAtLeastOneFullPass)
{
    // An untimed loop whose window is already quitting still runs one update and one draw.
    window->setMainLoopVars(false, 16, 1);
    window->setQuit(true);
    KMainLoop loop(window.get(), COUNTING_GAME, [this] { return now; });
    loop.run();
    EXPECT_EQ(g_calls.update, 1);
    EXPECT_EQ(g_calls.draw, 1);
}

TEST(CommandLineTest, ArgumentsAreJoinedWithATrailingBlank)
{
    const char* none[] = {"goo"};
    EXPECT_EQ(KMainLoop::joinCommandLine(1, none), "");
    const char* two[] = {"goo", "-verbose", "-opengl"};
    // argv[0] is skipped and each further argument is followed by a blank, so even the last one
    // ends in a space.
    EXPECT_EQ(KMainLoop::joinCommandLine(3, two), "-verbose -opengl ");
    const std::string longArgument(600, 'x');
    const char* tooLong[] = {"goo", longArgument.c_str(), longArgument.c_str()};
    // Two 600-character arguments and their blanks make 1202 characters; the joined line is cut to
    // 999.
    EXPECT_EQ(KMainLoop::joinCommandLine(3, tooLong).size(), 999u);
}

TEST(ProcessTest, RunsTheGameEntryFunctionsInOrder)
{
    // A plain TEST has no fixture SetUp, so the counts are reset here.
    g_calls = Calls();
    const char* arguments[] = {"goo", "-nomipmaps"};
    // countInit makes its window quit at once, so the process calls init, then exactly one update
    // and draw, then finish, and returns 0.
    EXPECT_EQ(KMainLoop::runProcess(2, arguments, COUNTING_GAME), 0);
    EXPECT_EQ(g_calls.commandLine, "-nomipmaps ");
    EXPECT_EQ(g_calls.init, 1);
    EXPECT_EQ(g_calls.update, 1);
    EXPECT_EQ(g_calls.draw, 1);
    EXPECT_EQ(g_calls.finish, 1);
}

} // namespace

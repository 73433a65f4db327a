// The frame clock, egg timers and the small clocks built on the game step.
#include "dozeeggtimer.h"
#include "dozeeggtimers.h"
#include "dozeemittimer.h"
#include "dozeframeratetimer.h"
#include "dozehighperftimer.h"
#include "dozerumbletracker.h"
#include "dozetimer.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using DOZE::Timer;

// Steps the frame clock by whole milliseconds from where it stands.
void step(unsigned long milliseconds)
{
    Timer* timer = Timer::instance();
    // Adds the delta to the clock's last reading, so the tests never depend on real time; each
    // call is one update.
    timer->updateTo(timer->getLastValue() + milliseconds);
}

TEST(GuiTimerClocks, GameStepIsTenMillisecondsBeforeTheFirstUpdate)
{
    // Holds only while nothing has updated the shared Timer, so this test must run before the ones
    // that call step.
    EXPECT_DOUBLE_EQ(Timer::dt, 0.01);
    EXPECT_DOUBLE_EQ(Timer::inversedt, 100.0);
}

TEST(GuiTimerClocks, StepsByTable)
{
    struct Row {
        unsigned long ms;
        double raw, windowing;
    };
    // Raw delta is the milliseconds in seconds; the windowing delta is kept between 0.001 and
    // 0.04, so 200 ms gives 0.04 and 0 ms gives 0.001. The original delta equals the windowing
    // one, and total time grows by the raw delta.
    const Row rows[] = {
        {200, 0.2, 0.04},   // a long frame: windowing clamped, game step unchanged
        {0, 0.0, 0.001},    // two updates in one millisecond
        {16, 0.016, 0.016},
        {40, 0.04, 0.04},
        {41, 0.041, 0.04},
    };
    Timer::instance()->setSpeed(1.0);
    for (const Row& row : rows) {
        const double totalBefore = Timer::instance()->getTotalTime();
        step(row.ms);
        EXPECT_DOUBLE_EQ(Timer::instance()->getRawDeltaT(), row.raw) << row.ms;
        EXPECT_DOUBLE_EQ(Timer::instance()->getWindowingDeltaT(), row.windowing) << row.ms;
        EXPECT_DOUBLE_EQ(Timer::instance()->getOriginalDeltaT(), row.windowing) << row.ms;
        EXPECT_NEAR(Timer::instance()->getTotalTime() - totalBefore, row.raw, 1e-12);
        // The game step stays 16 ms whatever the frame length; only the speed changes it.
        EXPECT_DOUBLE_EQ(Timer::dt, 0.016);
    }
}

TEST(GuiTimerClocks, SpeedChangesTheGameStepFromTheNextUpdate)
{
    Timer* timer = Timer::instance();
    // getDeltaT shows the new speed at once, 2 × 0.016 = 0.032, while the static dt, fdt and
    // inversedt wait for the next update.
    timer->setSpeed(2.0);
    EXPECT_DOUBLE_EQ(timer->getDeltaT(), 0.032);
    EXPECT_DOUBLE_EQ(Timer::dt, 0.016);
    step(16);
    EXPECT_DOUBLE_EQ(Timer::dt, 0.032);
    EXPECT_FLOAT_EQ(Timer::fdt, 0.032f);
    EXPECT_DOUBLE_EQ(Timer::inversedt, 1.0 / 0.032);
    // Speed 1 and one more update bring dt back to 0.016 for later tests.
    timer->setSpeed(1.0);
    step(16);
}

TEST(GuiTimerClocks, ScriptBindingsReadAndSetTheSpeed)
{
    // The bindings are called directly on a hand-built stack rather than from a script.
    std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    const struct {
        double argument;
        double speedAfter;
    } rows[] = {{0.0, 1.0}, {-3.0, 1.0}, {2.0, 2.0}, {1e-9, 2.0}, {1.0, 1.0}};
    Timer::instance()->setSpeed(1.0);
    for (const auto& row : rows) {
        // luaSetSpeed reads its argument and pushes nothing; clearing the stack first puts each
        // pushed result at -1.
        lua_settop(L, 0);
        lua_pushnumber(L, row.argument);
        EXPECT_EQ(Timer::luaSetSpeed(L), 0);
        lua_settop(L, 0);
        EXPECT_EQ(Timer::luaGetSpeed(L), 1);
        EXPECT_DOUBLE_EQ(lua_tonumber(L, -1), row.speedAfter) << row.argument;
        EXPECT_EQ(Timer::luaGetDeltaT(L), 1);
        EXPECT_DOUBLE_EQ(lua_tonumber(L, -1), row.speedAfter * 0.016);
    }
}

TEST(GuiTimerClocks, FrameRateSwitchesAreCounted)
{
    step(16);
    const int before = Timer::instance()->countNumberOfFrameRateSwitches();
    // A switch is counted when a frame's length differs from the one before: 16, 32, 16, 16 gives
    // two.
    step(32); // 16 -> 32
    step(16); // 32 -> 16
    step(16); // no switch
    EXPECT_EQ(Timer::instance()->countNumberOfFrameRateSwitches(), before + 2);
}

// An egg timer that runs a test-supplied hook when it completes.
class HookTimer : public DOZE::EggTimer {
public:
    std::function<void()> hook;
    int completions = 0;
    void onComplete() override
    {
        // Counting comes before the hook, so the hook already sees its own completion.
        ++completions;
        if (hook)
            hook();
    }
};

// Updates the registry with the fixed 16 ms step until the timer completes; returns the
// number of updates it took (0 when it never completed within the limit).
int updatesUntilComplete(HookTimer& timer, int limit)
{
    for (int update = 1; update <= limit; ++update) {
        // Each pass advances every registered timer by the 16 ms step the fixture set up.
        DOZE::EggTimers::instance()->update();
        if (timer.completions > 0)
            return update;
    }
    return 0;
}

class GuiTimerEgg : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Speed 1 and one 16 ms step make dt 0.016, whatever earlier tests left.
        Timer::instance()->setSpeed(1.0);
        step(16);
    }
};

TEST_F(GuiTimerEgg, OneSecondCompletesAtTheSixtyThirdUpdate)
{
    HookTimer timer;
    timer.setTimerLength(1.0);
    timer.startTimer();
    // 62 updates reach 0.992 s, short of 1.0; the 63rd reaches 1.008 s and completes it.
    EXPECT_EQ(updatesUntilComplete(timer, 100), 63);
    EXPECT_FALSE(DOZE::EggTimers::instance()->contains(&timer));
    EXPECT_TRUE(timer.isRunning()) << "a completed timer stays marked running";
    // A further pass does not complete it again, since it left the registry on completion.
    DOZE::EggTimers::instance()->update();
    EXPECT_EQ(timer.completions, 1);
}

TEST_F(GuiTimerEgg, HookMayStartAnotherTimerInTheSamePass)
{
    HookTimer first, second;
    first.setTimerLength(0.01);
    second.setTimerLength(0.01);
    first.hook = [&] { second.startTimer(); };
    first.startTimer();
    // The second timer is started from inside the first's hook and still completes within the same
    // update call.
    DOZE::EggTimers::instance()->update();
    EXPECT_EQ(first.completions, 1);
    EXPECT_EQ(second.completions, 1);
}

TEST_F(GuiTimerEgg, HookMayDeleteTimersDuringThePass)
{
    // Regression: a hook that deletes its own timer and a later one must not leave the
    // registry pass walking freed timers.
    auto self = std::make_unique<HookTimer>();
    auto later = std::make_unique<HookTimer>();
    HookTimer survivor;
    self->setTimerLength(0.01);
    later->setTimerLength(5.0);
    survivor.setTimerLength(5.0);
    self->startTimer();
    later->startTimer();
    survivor.startTimer();
    self->hook = [&] {
        later.reset();
        self.reset();
    };
    DOZE::EggTimers::instance()->update();
    EXPECT_EQ(self, nullptr);
    EXPECT_TRUE(DOZE::EggTimers::instance()->contains(&survivor));
    // The survivor was advanced exactly once, by one 16 ms step.
    EXPECT_NEAR(survivor.getTime(), 0.016, 1e-12);
    survivor.stopTimer();
    EXPECT_FALSE(DOZE::EggTimers::instance()->contains(&survivor));
}

TEST(GuiTimerSmallClocks, FramerateTimerReportsPerSecondOfUpdateTime)
{
    DOZE::FramerateTimer counter;
    // 62 updates of 16 ms make 0.992 s, under one second; the 63rd gives 63 frames in 1.008 s, and
    // 63 / 1.008 = 62.5.
    for (int i = 0; i < 62; ++i) {
        step(16);
        counter.countFrame();
        counter.update();
    }
    EXPECT_DOUBLE_EQ(counter.getFramerate(), 0.0) << "less than a second gathered";
    step(16);
    counter.countFrame();
    counter.update();
    EXPECT_NEAR(counter.getFramerate(), 62.5, 1e-9);
}

TEST(GuiTimerSmallClocks, EmitTimerCarriesTheRemainder)
{
    Timer::instance()->setSpeed(1.0);
    step(16);
    // At 10 per second and 0.016 s per update, 0.16 builds up each update with the remainder kept,
    // reaching 1 at the seventh update (1.12) and 2 at the thirteenth (2.08).
    DOZE::EmitTimer emitter(10.0);
    std::vector<int> counts;
    for (int i = 0; i < 13; ++i)
        counts.push_back(emitter.update());
    const std::vector<int> expected{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(counts, expected);
    // A rate of 0 emits nothing.
    DOZE::EmitTimer silent(0.0);
    EXPECT_EQ(silent.update(), 0);
}

TEST(GuiTimerSmallClocks, RumblesSumClampAndExpire)
{
    Timer::instance()->setSpeed(1.0);
    step(16);
    DOZE::RumbleTracker rumbles;
    EXPECT_DOUBLE_EQ(rumbles.update(), 0.0);
    // Strengths add and the sum is capped at 1, so two rumbles of 0.7 give 1.0; the 0.032 s rumble
    // lasts two 16 ms updates and is gone on the third, leaving 0.7.
    rumbles.addRumble(0.7, 0.032);
    rumbles.addRumble(0.7, 1.0);
    EXPECT_DOUBLE_EQ(rumbles.update(), 1.0);
    EXPECT_DOUBLE_EQ(rumbles.update(), 1.0) << "time left exactly 0 still counts";
    EXPECT_DOUBLE_EQ(rumbles.update(), 0.7);
    EXPECT_EQ(rumbles.getNumRumbles(), 1);
    // A negative strength leaves the output at 0.7.
    rumbles.addRumble(-2.0, 1.0);
    EXPECT_DOUBLE_EQ(rumbles.update(), 0.7);
}

TEST(GuiTimerSmallClocks, ElapsedLabelIsPaddedToTwentyTwo)
{
    // The label, colon and dots fill 22 characters before the value; a longer label gets no dots.
    EXPECT_EQ(DOZE::HighPerfTimer::formatElapsed("draw", 1), "draw:.................1");
    EXPECT_EQ(DOZE::HighPerfTimer::formatElapsed("a label longer than that", 7),
              "a label longer than that:7");
}

} // namespace

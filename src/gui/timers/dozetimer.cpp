/*
 * Advances the frame clock from a millisecond reading. It measures the raw step, clamps it into
 * the windowing step, tracks the update rate and switches between 16 ms and 32 ms steps, then sets
 * the static game step from the speed.
 */
#include "dozetimer.h"

#include "dozesingleton.h"
#include "KMiscTools.h"

namespace DOZE {

double Timer::dt = 0.01;
float Timer::fdt = 0.01f;
double Timer::inversedt = 100.0;
namespace {

constexpr double FRAME_RATE_PERIOD = 2.0;

} // namespace

DOZE_DEFINE_SINGLETON(Timer)

Timer::Timer()
    : lastValue(static_cast<unsigned long>(KMiscTools::getMilliseconds())),
      switchHistory(SWITCH_HISTORY, false)
{
}

void Timer::update() { updateTo(static_cast<unsigned long>(KMiscTools::getMilliseconds())); }

void Timer::updateTo(unsigned long nowMs)
{
    previousWindowingDeltaT = windowingDeltaT;

    // Signed difference, so a clock that steps back gives a small step, not a huge one.
    rawDeltaT = static_cast<double>(static_cast<long long>(nowMs) -
                                    static_cast<long long>(lastValue)) / 1000.0;
    windowingDeltaT = rawDeltaT;
    totalTime += rawDeltaT;

    // For example, a 0.1 s stall gives 0.04 s, and an unchanged clock gives 0.001 s.
    if (windowingDeltaT < MIN_WINDOWING_STEP)
        windowingDeltaT = MIN_WINDOWING_STEP;
    else if (windowingDeltaT > MAX_WINDOWING_STEP)
        windowingDeltaT = MAX_WINDOWING_STEP;
    clampedDeltaT = windowingDeltaT;

    lastValue = nowMs;

    const bool switched =
        (isAprox16ms(previousWindowingDeltaT) && isAprox32ms(windowingDeltaT)) ||
        (isAprox32ms(previousWindowingDeltaT) && isAprox16ms(windowingDeltaT));
    recordSwitch(switched);

    // Always true after clamping, so every update counts toward the rate.
    if (clampedDeltaT > 0.0) {
        ++frameCount;
        frameRateTime += clampedDeltaT;
        // The rate is updates per clamped second, measured over a window just past two seconds.
        if (frameRateTime > FRAME_RATE_PERIOD) {
            frameRate = frameCount / frameRateTime;
            frameCount = 0;
            frameRateTime = 0.0;
        }
    }

    dt = speed * BASE_STEP;
    inversedt = 1.0 / dt;
    fdt = static_cast<float>(dt);
}

// The history always holds 120 entries and starts all false. Dropping the oldest before pushing
// keeps switchCount equal to the number of true entries.
void Timer::recordSwitch(bool switched)
{
    if (switchHistory.front())
        --switchCount;
    switchHistory.pop_front();
    switchHistory.push_back(switched);
    if (switched)
        ++switchCount;
}

bool Timer::isAprox16ms(double seconds) { return seconds >= 0.015 && seconds <= 0.018; }
bool Timer::isAprox32ms(double seconds) { return seconds >= 0.024 && seconds <= 0.049; }

} // namespace DOZE

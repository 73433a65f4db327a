/*
 * Converts elapsed game time into whole emission counts at a given rate, carrying the fractional
 * leftover in accumulated.
 */
#include "dozeemittimer.h"

#include "dozemath.h"
#include "dozetimer.h"

namespace DOZE {

namespace {

constexpr double RANDOM_STEP_MIN = 0.2;
constexpr double RANDOM_STEP_MAX = 1.8;

} // namespace

void EmitTimer::randomizeNextEmitTime()
{
    if (rate > 0.0)
        accumulated = randomDouble(0.0, 1.0 / rate);
}

int EmitTimer::update()
{
    double step = Timer::dt;
    if (randomize)
        step *= randomDouble(RANDOM_STEP_MIN, RANDOM_STEP_MAX);
    accumulated += step;
    if (rate <= 0.0)
        return 0;
    // For example, with rate 10 and 0.25 s carried, 2 are due and 0.05 s is kept.
    const int due = static_cast<int>(accumulated * rate);
    accumulated -= due / rate;
    return due;
}

} // namespace DOZE

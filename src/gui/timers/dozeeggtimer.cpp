/*
 * Runs a countdown that startTimer and stopTimer register with EggTimers; the registry calls
 * update each pass and drops the timer once update reports its length reached.
 */
#include "dozeeggtimer.h"

#include "dozeeggtimers.h"

namespace DOZE {

EggTimer::~EggTimer() { stopTimer(); }

void EggTimer::setTimerLength(double seconds)
{
    length = seconds;
    elapsed = 0.0;
}

void EggTimer::startTimer()
{
    EggTimers::instance()->addTimer(this);
    running = true;
}

void EggTimer::stopTimer()
{
    // Skips the registry search for a timer that was never started.
    if (!running)
        return;
    EggTimers::instance()->removeTimer(this);
    running = false;
}

bool EggTimer::update(double step)
{
    elapsed += step;
    const bool reached = elapsed >= length;
    if (reached)
        onComplete();
    return reached;
}

} // namespace DOZE

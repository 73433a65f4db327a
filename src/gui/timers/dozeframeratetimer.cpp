/*
 * Averages counted frames over each window of at least one second of raw time.
 */
#include "dozeframeratetimer.h"

#include "dozetimer.h"

namespace DOZE {

void FramerateTimer::update()
{
    time += Timer::instance()->getRawDeltaT();
    if (time >= 1.0) {
        frameRate = count / time;
        count = 0;
        time = 0.0;
    }
}

} // namespace DOZE

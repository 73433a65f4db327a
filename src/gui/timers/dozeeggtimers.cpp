/*
 * Keeps pointers to running egg timers and advances them each pass. Removals during a pass null
 * entries in place so the indices stay valid, and the nulls are compacted when the pass ends.
 */
#include "dozeeggtimers.h"

#include "dozeeggtimer.h"
#include "dozesingleton.h"
#include "dozetimer.h"

#include <algorithm>

namespace DOZE {

DOZE_DEFINE_SINGLETON(EggTimers)

void EggTimers::addTimer(EggTimer* timer) { timers.push_back(timer); }

void EggTimers::removeTimer(EggTimer* timer)
{
    if (updating)
        std::replace(timers.begin(), timers.end(), timer, static_cast<EggTimer*>(nullptr));
    else
        timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
}

bool EggTimers::contains(const EggTimer* timer) const
{
    return std::find(timers.begin(), timers.end(), timer) != timers.end();
}

void EggTimers::update()
{
    updating = true;
    // By index: hooks may append timers (they run in this pass) or remove some (nulled).
    for (std::size_t i = 0; i < timers.size(); ++i) {
        EggTimer* timer = timers[i];
        if (timer == nullptr)
            continue;
        // A finished timer is dropped only while its slot still holds it. If its hook stopped and
        // restarted it, the slot is already null and the new entry at the back survives.
        if (timer->update(Timer::dt) && i < timers.size() && timers[i] == timer)
            timers[i] = nullptr;
    }
    timers.erase(std::remove(timers.begin(), timers.end(), static_cast<EggTimer*>(nullptr)),
                 timers.end());
    updating = false;
}

} // namespace DOZE

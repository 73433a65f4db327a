/*
 * Ages the singleton's touch records once per frame and lets callers walk the current and the
 * finished touches through stored cursors. updateAndClearOld parks both cursors at the end, so a
 * walk must start with its reset call after it and then step until null is returned.
 */
#include "dozemultitouchtracker.h"

#include "dozesingleton.h"
#include "dozetimer.h"

namespace DOZE {

DOZE_DEFINE_SINGLETON(MultiTouchTracker)

void MultiTouchTracker::updateAndClearOld()
{
    const double now = Timer::instance()->getTotalTime();
    finishedTouches.remove_if(
        [now](const Touch& t) { return now - t.finishTime > FINISHED_KEEP_SECONDS; });
    // Removal may have erased the element the cursor pointed at, so the cursor is parked at the
    // end until the next reset.
    finishedCursor = finishedTouches.end();

    auto stale = touches.end();
    for (auto it = touches.begin(); it != touches.end(); ++it) {
        it->second.changedThisFrame = false;
        // Only the first stale touch in key order is picked, so three stale touches take three
        // calls to retire.
        if (stale == touches.end() && now - it->second.lastChangeTime > STALE_SECONDS)
            stale = it;
    }
    if (stale != touches.end()) {
        // The finished copy is stamped with the current time, so it is kept for 3 s from this
        // call.
        stale->second.finishTime = now;
        finishedTouches.push_back(stale->second);
        touches.erase(stale);
    }
    // Erasing invalidates an iterator to the erased touch, so the cursor is parked at the end.
    touchCursor = touches.end();
}

void MultiTouchTracker::resetIterateTouches() { touchCursor = touches.begin(); }

MultiTouchTracker::Touch* MultiTouchTracker::iterateTouches()
{
    if (touchCursor == touches.end())
        return nullptr;
    Touch* touch = &touchCursor->second;
    ++touchCursor;
    return touch;
}

void MultiTouchTracker::resetIterateFinishedTouches()
{
    finishedCursor = finishedTouches.begin();
}

MultiTouchTracker::Touch* MultiTouchTracker::iterateFinishedTouches()
{
    if (finishedCursor == finishedTouches.end())
        return nullptr;
    Touch* touch = &*finishedCursor;
    ++finishedCursor;
    return touch;
}

} // namespace DOZE

#ifndef DOZE_MULTITOUCHTRACKER_H
#define DOZE_MULTITOUCHTRACKER_H

#include <list>
#include <map>

namespace DOZE {

class DEvent;

// Tracks touches by key. This program feeds it no touches (touchMessage is empty), so
// its lists stay empty; the ageing rules still hold for what it holds. Singleton.
class MultiTouchTracker {
public:
    struct Touch {
        double lastChangeTime = 0.0;
        double finishTime = 0.0;
        bool changedThisFrame = false;
        int x = 0, y = 0;
    };
    static constexpr double FINISHED_KEEP_SECONDS = 3.0;
    static constexpr double STALE_SECONDS = 20.0;

    static MultiTouchTracker* instance();
    static void deleteInstance();

    MultiTouchTracker(const MultiTouchTracker&) = delete;
    MultiTouchTracker& operator=(const MultiTouchTracker&) = delete;

    void touchMessage(DEvent&) {}
    // Drops finished touches older than 3 s; clears the changed flags; retires at most
    // one touch unchanged for over 20 s. Times are the frame clock's total time.
    void updateAndClearOld();
    void resetIterateTouches();
    // The next current touch, or null at the end.
    Touch* iterateTouches();
    void resetIterateFinishedTouches();
    Touch* iterateFinishedTouches();

private:
    MultiTouchTracker() = default;
    ~MultiTouchTracker() = default;

    static MultiTouchTracker* pinstance;

    std::map<long, Touch> touches;
    std::map<long, Touch>::iterator touchCursor = touches.end();
    std::list<Touch> finishedTouches;
    std::list<Touch>::iterator finishedCursor = finishedTouches.end();
};

} // namespace DOZE

#endif

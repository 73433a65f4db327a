#ifndef DOZE_EGGTIMERS_H
#define DOZE_EGGTIMERS_H

#include <vector>

namespace DOZE {

class EggTimer;

// The registry of running egg timers, advanced once per manager update in the order the
// timers were started. Does not own them. Singleton, deleted by the manager's destructor.
class EggTimers {
public:
    static EggTimers* instance();
    static void deleteInstance();

    EggTimers(const EggTimers&) = delete;
    EggTimers& operator=(const EggTimers&) = delete;

    void addTimer(EggTimer* timer);
    // Removes every entry of timer; safe from inside a hook during update.
    void removeTimer(EggTimer* timer);
    // Advances each timer by Timer::dt; a finished timer is dropped after its hook ran.
    // Hooks may start timers (they run in the same pass) and stop or delete timers.
    void update();
    bool contains(const EggTimer* timer) const;

private:
    EggTimers() = default;
    ~EggTimers() = default;

    static EggTimers* pinstance;

    // Removed entries are nulled while a pass runs and compacted afterwards.
    std::vector<EggTimer*> timers;
    bool updating = false;
};

} // namespace DOZE

#endif

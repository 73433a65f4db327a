#ifndef DOZE_SERVICESLOTS_H
#define DOZE_SERVICESLOTS_H

#include <string>
#include <vector>

namespace DOZE {

// The list of every slot that an owner fills while it exists (each Service<Interface>
// enters itself the first time the program uses it; a slot of another shape enters itself
// through an Entry), so that start-up can be checked for a slot nobody fills. While
// reporting is on (the program turns it on at start-up), the first use of a slot's
// stand-in writes one line naming the slot to the debug file.
class ServiceSlots {
public:
    using FilledQuery = bool (*)();

    struct Slot {
        std::string name;
        FilledQuery filled;
    };

    // Enters a slot that is not a Service: a static beside the slot.
    class Entry {
    public:
        Entry(const char* slotName, FilledQuery filled) : name(slotName) { add(name, filled); }
        void standInUsed() const { ServiceSlots::standInUsed(name); }

    private:
        std::string name;
    };

    // Always true, so that a static can be initialised by it.
    static bool add(const std::string& name, FilledQuery filled);
    static const std::vector<Slot>& all();

    static void setReporting(bool on);
    static bool isReporting();
    // Called by a slot whose stand-in answers because nothing is installed.
    static void standInUsed(const std::string& name);
};

} // namespace DOZE

#endif

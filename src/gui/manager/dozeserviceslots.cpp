/*
 * Holds the list of service slots and the reporting state; Service and ServiceSlots::Entry add to
 * it during static initialisation, and standInUsed writes each empty slot's name once while
 * reporting is on.
 */
#include "dozeserviceslots.h"

#include "debugfile.h"

#include <set>

namespace DOZE {

namespace {

// Function-local statics are built on first use, so slots that enter themselves from other files'
// static initialisers find the list ready.
std::vector<ServiceSlots::Slot>& slots()
{
    static std::vector<ServiceSlots::Slot> list;
    return list;
}

struct Reporting {
    bool on = false;
    std::set<std::string> reported;
};

Reporting& reporting()
{
    static Reporting state;
    return state;
}

} // namespace

bool ServiceSlots::add(const std::string& name, FilledQuery filled)
{
    slots().push_back({name, filled});
    return true;
}

const std::vector<ServiceSlots::Slot>& ServiceSlots::all() { return slots(); }

void ServiceSlots::setReporting(bool on)
{
    reporting().on = on;
    // Clearing the names means each empty slot is reported again after reporting is turned back
    // on.
    reporting().reported.clear();
}

bool ServiceSlots::isReporting() { return reporting().on; }

void ServiceSlots::standInUsed(const std::string& name)
{
    Reporting& state = reporting();
    // insert().second is true only for a name not yet seen, which gives one line per slot.
    if (state.on && state.reported.insert(name).second)
        DebugFile::instance()->writeFormat("Slot %s is empty: its stand-in answers", name.c_str());
}

} // namespace DOZE

#ifndef PRIORITYSLOT_H
#define PRIORITYSLOT_H

#include <map>

#include <boost/shared_ptr.hpp>

class Element;

// A layer's draw-priority table (editing mode): priority to the element drawn there.
using PriorityTable = std::map<int, boost::shared_ptr<Element>>;

// Where an element is held in a layer's priority table, so that the layer finds its entry
// without a search. Only the layer writes it (when it stores, moves or drops the entry, and
// when it goes); table is null when no table holds the element. A copy of an element is in
// no table, so copying gives an empty slot.
struct PrioritySlot {
    PrioritySlot() = default;
    PrioritySlot(const PrioritySlot&) {}
    PrioritySlot& operator=(const PrioritySlot&) { return *this; }

    const PriorityTable* table = nullptr;
    PriorityTable::iterator entry;
};

#endif

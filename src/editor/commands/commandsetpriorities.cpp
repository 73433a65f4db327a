/*
 * Reassigns draw priorities to elements of one layer and rebuilds that layer's priority table over
 * the affected range. Calls to addSetPriority come first and keep elements and newPriorities
 * aligned by index. execute validates, records each old priority and the table slice from the
 * lowest to the highest old or new priority, then writes a rebuilt slice. undo writes that slice
 * back and restores each old priority.
 */
#include "commandsetpriorities.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "commandchecks.h"
#include "element.h"
#include "elementengine.h"

CommandSetPriorities::CommandSetPriorities(ElementEngine* engine, int layer)
    : engine(engine), layer(layer)
{
}

void CommandSetPriorities::addSetPriority(const boost::shared_ptr<Element>& e, int priority)
{
    elements.push_back(e);
    newPriorities.push_back(priority);
}

bool CommandSetPriorities::execute()
{
    std::vector<ElementFound> found;
    // Checks run in this order and the first failure refuses; found receives the layer of each
    // placed element.
    if (!commandHasEngine(*this, engine) || !commandLayerInRange(*this, *engine, layer) ||
        !commandElementsPlaced(*this, *engine, elements, found)) {
        return false;
    }
    if (std::any_of(found.begin(), found.end(),
                    [this](const ElementFound& f) { return f.layer != layer; })) {
        return refuseCommand(*this, "an element is not on the layer");
    }
    // Must precede minmax_element, whose results are dereferenced below and would be end iterators
    // for an empty list.
    if (elements.empty()) {
        return false;
    }
    oldPriorities.clear();
    for (const boost::shared_ptr<Element>& e : elements) {
        oldPriorities.push_back(e->getDrawPriority());
    }
    // Example: old 2,7 and new 4,9 give low 2 and high 9; a pure swap, old 3,5 and new 5,3, gives
    // low 3 and high 5.
    const auto [oldLow, oldHigh] = std::minmax_element(oldPriorities.begin(), oldPriorities.end());
    const auto [newLow, newHigh] = std::minmax_element(newPriorities.begin(), newPriorities.end());
    low = std::min(*oldLow, *newLow);
    high = std::max(*oldHigh, *newHigh);
    Layer& target = *engine->getLayer(layer);
    // The slice is kept whole so that undo can reinstate it exactly.
    keptSlots = target.getPrioritySlots(low, high);

    std::unordered_set<const Element*> moved;
    for (const boost::shared_ptr<Element>& e : elements) {
        moved.insert(e.get());
    }
    // The table starts from the slots whose holders are not being moved, so those keep their
    // numbers.
    std::map<int, boost::shared_ptr<Element>> table;
    for (const auto& slot : keptSlots) {
        if (moved.count(slot.second.get()) == 0) {
            table.insert(slot);
        }
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        elements[i]->setDrawPriority(newPriorities[i]);
        // Negative priorities have no entry; a taken entry stays with its element.
        if (newPriorities[i] >= 0) {
            // emplace never overwrites. If two elements are both given 4, the first takes slot 4
            // and the second has draw priority 4 but no slot.
            table.emplace(newPriorities[i], elements[i]);
        }
    }
    const Layer::PrioritySlots slots(table.begin(), table.end());
    target.setPrioritySlots(low, high, slots);
    return true;
}

void CommandSetPriorities::undo()
{
    // The table goes back first, then the priorities, both from what execute recorded.
    engine->getLayer(layer)->setPrioritySlots(low, high, keptSlots);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        elements[i]->setDrawPriority(oldPriorities[i]);
    }
}

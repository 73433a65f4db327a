/*
 * Shifts a group of elements' draw priorities by one amount per layer, clamped so that the group
 * stays inside each layer's used priority range. execute checks the input, sorts the elements by
 * their old priority and works out the amount for each layer. It then saves the priority-table
 * ranges the moves will touch (keepSlots) and only after that moves the elements (executeChange).
 * undo writes the saved table ranges back and then resets each element's old priority.
 */
#include "commandchangepriority.h"

#include <algorithm>
#include <climits>

#include "commandchecks.h"
#include "element.h"
#include "elementengine.h"

namespace {

// Clamps in 64-bit arithmetic before narrowing, so differences between int priorities cannot
// overflow; callers always pass low no greater than high.
int clampToInt(long long value, long long low, long long high)
{
    return static_cast<int>(std::min(std::max(value, low), high));
}

} // namespace

CommandChangePriority::CommandChangePriority(ElementEngine* engine) : engine(engine) {}

bool CommandChangePriority::execute()
{
    // Fails without logging, unlike the refusals below.
    if (priorityChange == 0 || elements.empty()) {
        return false;
    }
    std::vector<ElementFound> found;
    if (!commandHasEngine(*this, engine) ||
        !commandElementsPlaced(*this, *engine, elements, found)) {
        return false;
    }
    std::vector<Moved> sorted;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        sorted.push_back({elements[i], found[i].layer, elements[i]->getDrawPriority()});
    }
    // Stable, so elements with equal priorities keep their input order; front() then holds the
    // lowest old priority and back() the highest, across all layers.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Moved& a, const Moved& b) { return a.priority < b.priority; });
    // The amount on each layer: no further than its front (or back) for the elements'
    // highest (or lowest) priority, whichever layer that element lies on.
    const long long change = priorityChange;
    layerChanges.assign(static_cast<std::size_t>(engine->getNumLayers()), 0);
    for (int i = 0; i < engine->getNumLayers(); ++i) {
        const Layer& layer = *engine->getLayer(i);
        if (change > 0) {
            // Example: a layer whose highest used priority is 10, with 7 as the highest moved
            // priority and a change of 5, has room 3 and moves by 3. A layer whose highest is 5
            // clamps to room 0 and does not move.
            const long long room = clampToInt(
                static_cast<long long>(layer.getHighestUsedPriority()) - sorted.back().priority, 0,
                INT_MAX);
            layerChanges[static_cast<std::size_t>(i)] = clampToInt(change, 0, room);
        } else {
            // Mirror case: lowest used 2, lowest moved 4, change -5 gives room -2, so that layer
            // moves by -2.
            const long long room = clampToInt(
                static_cast<long long>(layer.getLowestUsedPriority()) - sorted.front().priority,
                -INT_MAX, 0);
            layerChanges[static_cast<std::size_t>(i)] = clampToInt(change, room, 0);
        }
    }
    // No layer can move, so nothing is changed.
    if (std::all_of(layerChanges.begin(), layerChanges.end(), [](int d) { return d == 0; })) {
        return false;
    }
    // Keeps the old priorities for the undo.
    moved = sorted;
    // Must come before executeChange, because keepSlots reads the tables as they are before any
    // move.
    keepSlots(sorted);
    executeChange(sorted);
    return true;
}

void CommandChangePriority::keepSlots(const std::vector<Moved>& sorted)
{
    keptSlots.clear();
    for (int i = 0; i < engine->getNumLayers(); ++i) {
        const int d = layerChanges[static_cast<std::size_t>(i)];
        long long low = LLONG_MAX;
        long long high = LLONG_MIN;
        for (const Moved& m : sorted) {
            if (m.layer == i) {
                // Spans each element's old priority and old priority plus d. Example: priorities 3
                // and 7 with d=2 give 3..9, which covers every slot that is left or entered.
                low = std::min(low, static_cast<long long>(m.priority) + std::min(d, 0));
                high = std::max(high, static_cast<long long>(m.priority) + std::max(d, 0));
            }
        }
        // Layers with no change, or with no moved element (low stays above high), keep nothing.
        if (d != 0 && low <= high) {
            const int lowInt = clampToInt(low, INT_MIN, INT_MAX);
            const int highInt = clampToInt(high, INT_MIN, INT_MAX);
            keptSlots.push_back(
                {i, lowInt, highInt, engine->getLayer(i)->getPrioritySlots(lowInt, highInt)});
        }
    }
}

void CommandChangePriority::executeChange(const std::vector<Moved>& sorted)
{
    const auto moveOne = [this](const Moved& m) {
        const int d = layerChanges[static_cast<std::size_t>(m.layer)];
        // Elements on layers with a zero amount stay where they are.
        if (d != 0) {
            engine->getLayer(m.layer)->moveDrawPriority(m.element,
                                                        m.element->getDrawPriority() + d);
        }
    };
    // The front-most moves first going up, the back-most going down, so that none passes
    // another of the moved elements.
    if (priorityChange > 0) {
        std::for_each(sorted.rbegin(), sorted.rend(), moveOne);
    } else {
        std::for_each(sorted.begin(), sorted.end(), moveOne);
    }
}

void CommandChangePriority::undo()
{
    // The table ranges go back first, then each element's own priority.
    for (const LayerSlots& kept : keptSlots) {
        engine->getLayer(kept.layer)->setPrioritySlots(kept.low, kept.high, kept.slots);
    }
    for (const Moved& m : moved) {
        m.element->setDrawPriority(m.priority);
    }
}

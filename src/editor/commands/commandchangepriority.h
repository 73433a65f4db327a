#ifndef COMMANDCHANGEPRIORITY_H
#define COMMANDCHANGEPRIORITY_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "command.h"
#include "layer.h"

class Element;
class ElementEngine;

// Moves elements forward (toward the front) or backward in the draw order of their layers
// ("No Name" unless the creator names it). On each layer the amount is clamped so that the
// elements go no further than the layer's front or back. Fails when no change is set, there
// are no elements, or nothing can move on any layer; refused (logged) without an engine or
// when an element is on no layer or listed twice. The undo puts back the priorities and the
// layers' priority tables exactly as they were, elements sharing a priority included.
class CommandChangePriority : public Command {
public:
    explicit CommandChangePriority(ElementEngine* engine);

    // Positive: toward the front; negative: toward the back.
    void setPriorityChange(int change) { priorityChange = change; }
    void addChangePriority(const boost::shared_ptr<Element>& e) { elements.push_back(e); }
    bool changesLevel() const override { return true; }
    // The amount applied on each layer by the last execution.
    const std::vector<int>& getLayerChanges() const { return layerChanges; }

protected:
    bool execute() override;
    void undo() override;

private:
    struct Moved {
        boost::shared_ptr<Element> element;
        int layer;
        int priority; // before the execution
    };
    struct LayerSlots {
        int layer;
        int low;
        int high;
        Layer::PrioritySlots slots;
    };

    // Moves the elements by their layers' amounts (sorted lowest priority first).
    void executeChange(const std::vector<Moved>& sorted);
    // The table entries that the moves can touch, for the undo.
    void keepSlots(const std::vector<Moved>& sorted);

    ElementEngine* engine;
    std::vector<boost::shared_ptr<Element>> elements;
    int priorityChange = 0;
    std::vector<int> layerChanges;
    std::vector<Moved> moved;
    std::vector<LayerSlots> keptSlots;
};

#endif

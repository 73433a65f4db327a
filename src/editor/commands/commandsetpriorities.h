#ifndef COMMANDSETPRIORITIES_H
#define COMMANDSETPRIORITIES_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "command.h"
#include "layer.h"

class Element;
class ElementEngine;

// Gives elements of one layer the draw priorities set for them ("No Name" unless the creator
// names it), normally the same priorities handed out in another order. The layer's priority
// table follows: an entry that held one of the elements goes to the element given that
// priority (the first one, when several are). Refused (logged, nothing done) without an
// engine, for a layer out of range, or when an element is empty, listed twice or not on that
// layer. The undo puts back the priorities and the table exactly as they were.
class CommandSetPriorities : public Command {
public:
    CommandSetPriorities(ElementEngine* engine, int layer);

    void addSetPriority(const boost::shared_ptr<Element>& e, int priority);
    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    ElementEngine* engine;
    int layer;
    std::vector<boost::shared_ptr<Element>> elements;
    std::vector<int> newPriorities;
    // Kept by the execution for the undo.
    std::vector<int> oldPriorities;
    int low = 0;
    int high = -1;
    Layer::PrioritySlots keptSlots;
};

#endif

#ifndef COMMANDREMOVEELEMENTS_H
#define COMMANDREMOVEELEMENTS_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "command.h"
#include "elementengine.h"

class Element;

// Removes elements from their layers and keeps them for the undo, which puts each back where
// it lay ("No Name" unless the creator names it). The selection is not touched: the select
// tool pairs this command with a select-none. An element that is on no layer when the
// command executes is recorded as such and skipped (logged). Refused without an engine.
class CommandRemoveElements : public Command {
public:
    // Copies the list.
    CommandRemoveElements(ElementEngine* engine,
                          const std::vector<boost::shared_ptr<Element>>& elements);

    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    ElementEngine* engine;
    std::vector<boost::shared_ptr<Element>> elements;
    // Where each element lay, in step with elements (layer -1: on none, skipped).
    std::vector<ElementPlace> places;
};

#endif

#ifndef COMMANDCREATEELEMENTS_H
#define COMMANDCREATEELEMENTS_H

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "command.h"

class CommandSelectElements;
class CommandTarget;
class Element;
class ElementEngine;

// Adds new elements to layers and selects them ("No Name" unless the creator names it).
// Refused (logged, nothing done) without an engine, with a layer that does not exist, or with
// an element that is empty, listed twice or already on a layer.
class CommandCreateElements : public Command {
public:
    // editor: not null.
    CommandCreateElements(CommandTarget* editor, ElementEngine* engine);
    ~CommandCreateElements() override;

    // In the order in which they are to be added.
    void addCreateElement(const boost::shared_ptr<Element>& e, int layer);
    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    CommandTarget* editor;
    ElementEngine* engine;
    std::vector<boost::shared_ptr<Element>> elements;
    std::vector<int> layers;
    // Selects the new elements; exists while the command is executed.
    std::unique_ptr<CommandSelectElements> selection;
};

#endif

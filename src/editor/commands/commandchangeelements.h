#ifndef COMMANDCHANGEELEMENTS_H
#define COMMANDCHANGEELEMENTS_H

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "command.h"
#include "elementengine.h"

class CommandSelectElements;
class CommandTarget;
class Element;

// Replaces elements by edited copies on the same layers and selects the copies ("No Name"
// unless the creator names it). A copy keeps the draw priority of the element it replaces.
// Refused (logged, nothing done) without an engine, when an old element is on no layer, or
// when a new one is empty or already in a level, or an element is listed twice.
class CommandChangeElements : public Command {
public:
    // editor: not null.
    CommandChangeElements(CommandTarget* editor, ElementEngine* engine);
    ~CommandChangeElements() override;

    // oldElement lies in the engine; newElement (normally an edited clone) takes its place.
    void addChangeElement(const boost::shared_ptr<Element>& oldElement,
                          const boost::shared_ptr<Element>& newElement);
    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    CommandTarget* editor;
    ElementEngine* engine;
    std::vector<boost::shared_ptr<Element>> oldElements;
    std::vector<boost::shared_ptr<Element>> newElements;
    // Where each old element lay, in step with the elements.
    std::vector<ElementPlace> places;
    // Selects the copies; exists while the command is executed.
    std::unique_ptr<CommandSelectElements> selection;
};

#endif

#include "commandchangeelements.h"

#include "commandchecks.h"
#include "commandselectelements.h"
#include "elementselection.h"

CommandChangeElements::CommandChangeElements(CommandTarget* editor, ElementEngine* engine)
    : editor(editor), engine(engine)
{
}

CommandChangeElements::~CommandChangeElements() = default;

void CommandChangeElements::addChangeElement(const boost::shared_ptr<Element>& oldElement,
                                             const boost::shared_ptr<Element>& newElement)
{
    oldElements.push_back(oldElement);
    newElements.push_back(newElement);
}

bool CommandChangeElements::execute()
{
    if (!commandHasEngine(*this, engine) || !commandElementsPlaced(*this, *engine, oldElements) ||
        !commandElementsFresh(*this, *engine, newElements)) {
        return false;
    }
    places.clear();
    ElementSelection copies;
    for (std::size_t i = 0; i < oldElements.size(); ++i) {
        places.push_back(engine->removeElementKeepPlace(oldElements[i]));
        engine->addElement(newElements[i], places.back().layer);
        copies.elements.push_back(newElements[i]);
        copies.layers.push_back(places.back().layer);
    }
    selection = CommandSelectElements::preset(editor, engine, copies);
    return selection->executeCommand();
}

void CommandChangeElements::undo()
{
    selection->undoCommand();
    selection.reset();
    // Last first, so that each old element goes back to the rank it left.
    for (std::size_t i = oldElements.size(); i-- > 0;) {
        engine->removeElement(newElements[i]);
        engine->restoreElement(oldElements[i], places[i]);
    }
}

#include "commandchangeelements.h"

#include "commandchecks.h"
#include "commandselectelements.h"
#include "element.h"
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
    // The new elements are separate objects (normally clones) in no level: none is an old
    // one, none is listed twice. Finding each old element once tells where to take it from.
    // The check's marks are cleared in the walk that replaces the elements.
    std::vector<ElementFound> found;
    if (!commandHasEngine(*this, engine) ||
        !commandElementsPlacedMarked(*this, *engine, oldElements, found, newElements)) {
        return false;
    }
    places.clear();
    places.reserve(oldElements.size());
    ElementSelection copies;
    copies.elements.reserve(oldElements.size());
    copies.layers.reserve(oldElements.size());
    for (std::size_t i = 0; i < oldElements.size(); ++i) {
        oldElements[i]->setListMark(false);
        newElements[i]->setListMark(false);
        places.push_back(
            engine->replaceElement(oldElements[i], found[i].layer, found[i].node, newElements[i]));
        copies.elements.push_back(newElements[i]);
        copies.layers.push_back(places.back().layer);
    }
    selection = CommandSelectElements::preset(editor, engine, std::move(copies));
    return selection->executeCommand();
}

void CommandChangeElements::undo()
{
    selection->undoCommand();
    selection.reset();
    // Last first, so that each old element goes back beside the neighbours it left.
    for (std::size_t i = oldElements.size(); i-- > 0;) {
        int layer = -1;
        Quadtree* node = nullptr;
        if (engine->findElement(newElements[i].get(), layer, node)) {
            engine->replaceElement(newElements[i], layer, node, oldElements[i],
                                   places[i].neighbours);
        } else {
            engine->restoreElement(oldElements[i], places[i]);
        }
    }
}

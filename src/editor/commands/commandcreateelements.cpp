/*
 * Adds new elements to the given layers and selects them as one command. execute refuses (logged)
 * without an engine, with an out-of-range layer, or when an element is empty, repeated or already
 * on a layer. It then adds each element and runs a preset selection command for them. undo takes
 * back that selection before removing the elements.
 */
#include "commandcreateelements.h"

#include <algorithm>

#include "commandchecks.h"
#include "commandselectelements.h"
#include "elementengine.h"
#include "elementselection.h"

CommandCreateElements::CommandCreateElements(CommandTarget* editor, ElementEngine* engine)
    : editor(editor), engine(engine)
{
}

CommandCreateElements::~CommandCreateElements() = default;

void CommandCreateElements::addCreateElement(const boost::shared_ptr<Element>& e, int layer)
{
    elements.push_back(e);
    layers.push_back(layer);
}

bool CommandCreateElements::execute()
{
    // all_of stops at the first bad layer, so only that one is logged.
    if (!commandHasEngine(*this, engine) ||
        !std::all_of(layers.begin(), layers.end(),
                     [this](int layer) { return commandLayerInRange(*this, *engine, layer); }) ||
        !commandElementsFresh(*this, *engine, elements)) {
        return false;
    }
    ElementSelection added;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        engine->addElement(elements[i], layers[i]);
        added.elements.push_back(elements[i]);
        added.layers.push_back(layers[i]);
    }
    selection = CommandSelectElements::preset(editor, engine, std::move(added));
    return selection->executeCommand();
}

void CommandCreateElements::undo()
{
    selection->undoCommand();
    // A redo builds a fresh selection command.
    selection.reset();
    // Newest first: each is found at the end of its node.
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        engine->removeElementKeepPlace(*e);
    }
}

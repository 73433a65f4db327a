/*
 * Removes a layer from the engine and keeps ownership of it in held until undo hands it back at
 * the same index.
 */
#include "commandremovelayer.h"

#include "commandchecks.h"
#include "commandtarget.h"
#include "elementengine.h"
#include "layer.h"

CommandRemoveLayer::CommandRemoveLayer(CommandTarget* editor, ElementEngine* engine, int index)
    : editor(editor), engine(engine), index(index)
{
    setName("Remove Layer");
}

CommandRemoveLayer::~CommandRemoveLayer() = default;

bool CommandRemoveLayer::execute()
{
    if (!commandHasEngine(*this, engine) || !commandLayerInRange(*this, *engine, index)) {
        return false;
    }
    held = engine->removeLayer(index);
    editor->repopulateLayerListBox();
    // Example: removing index 3 selects 2; removing index 0 selects 0.
    editor->setSelectedLayer(index > 0 ? index - 1 : 0);
    return true;
}

void CommandRemoveLayer::undo()
{
    engine->addLayer(index, std::move(held));
    editor->repopulateLayerListBox();
    editor->setSelectedLayer(index);
}

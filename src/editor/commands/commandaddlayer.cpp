/*
 * Appends one layer at the end of the engine's layers and selects it; the undo deletes the last
 * layer and refreshes the layer list.
 */
#include "commandaddlayer.h"

#include "commandchecks.h"
#include "commandtarget.h"
#include "elementengine.h"

CommandAddLayer::CommandAddLayer(CommandTarget* editor, ElementEngine* engine)
    : editor(editor), engine(engine)
{
    setName("Add Layer");
}

bool CommandAddLayer::execute()
{
    if (!commandHasEngine(*this, engine)) {
        return false;
    }
    engine->addLayer();
    editor->repopulateLayerListBox();
    // The new layer is the last index.
    editor->setSelectedLayer(engine->getNumLayers() - 1);
    return true;
}

void CommandAddLayer::undo()
{
    engine->deleteLayer(engine->getNumLayers() - 1);
    editor->repopulateLayerListBox();
}

/*
 * Snapshots a layer's name, draw flags and parallax as a Properties value. set applies one
 * snapshot or the other. It also refreshes the editor's layer list and selects the layer.
 */
#include "commandsetlayerproperties.h"

#include "commandchecks.h"
#include "commandtarget.h"
#include "elementengine.h"
#include "layer.h"

CommandSetLayerProperties::Properties
CommandSetLayerProperties::Properties::read(const Layer& layer)
{
    return {layer.getName(), layer.getSortedDraw(), layer.getDrawAbove(), layer.getParallaxX(),
            layer.getParallaxY()};
}

void CommandSetLayerProperties::Properties::apply(Layer& layer) const
{
    layer.setName(name);
    layer.setSortedDraw(sortedDraw);
    layer.setDrawAbove(drawAbove);
    layer.setParallax(parallaxX, parallaxY);
}

CommandSetLayerProperties::CommandSetLayerProperties(CommandTarget* editor, ElementEngine* engine,
                                                     int index, const Properties& properties)
    : editor(editor), engine(engine), index(index), newProperties(properties)
{
    setName("Set Layer Properties");
}

bool CommandSetLayerProperties::execute()
{
    // An empty name is refused first, with its own message, before the engine and index checks.
    if (newProperties.name.empty()) {
        return refuseCommand(*this, "the layer name is empty");
    }
    if (!commandHasEngine(*this, engine) || !commandLayerInRange(*this, *engine, index)) {
        return false;
    }
    // Read at execution rather than construction, so undo restores what the layer held just before
    // this run, even if it changed after the command was built.
    oldProperties = Properties::read(*engine->getLayer(index));
    set(newProperties);
    return true;
}

void CommandSetLayerProperties::undo() { set(oldProperties); }

void CommandSetLayerProperties::set(const Properties& properties)
{
    properties.apply(*engine->getLayer(index));
    // The list is rebuilt because the name it shows may have changed; then the same layer is
    // selected again.
    editor->repopulateLayerListBox();
    editor->setSelectedLayer(index);
}

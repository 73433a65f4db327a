/*
 * Moves a layer by removing it from the engine at one index and inserting it at another, then
 * refreshes the editor's layer list; undo runs the same move with the two indices swapped.
 */
#include "commandmovelayer.h"

#include "commandchecks.h"
#include "commandtarget.h"
#include "elementengine.h"
#include "layer.h"

CommandMoveLayer::CommandMoveLayer(CommandTarget* editor, ElementEngine* engine, int from, int to)
    : editor(editor), engine(engine), from(from), to(to)
{
    setName("Move Layer");
}

bool CommandMoveLayer::execute()
{
    if (!commandHasEngine(*this, engine) || !commandLayerInRange(*this, *engine, from) ||
        !commandLayerInRange(*this, *engine, to)) {
        return false;
    }
    move(from, to);
    return true;
}

void CommandMoveLayer::undo() { move(to, from); }

void CommandMoveLayer::move(int source, int target)
{
    engine->addLayer(target, engine->removeLayer(source));
    editor->repopulateLayerListBox();
    editor->setSelectedLayer(target);
}

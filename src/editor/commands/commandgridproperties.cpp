/*
 * Stores the grid as a Properties snapshot, so execution applies the new snapshot and undo applies
 * the old one, each in a single call. The old snapshot is read when the command is built. A
 * command built now and executed later therefore restores the grid as it stood at construction.
 * The toggle factories derive the new snapshot from the current grid.
 */
#include "commandgridproperties.h"

#include "commandtarget.h"

CommandGridProperties::Properties
CommandGridProperties::Properties::read(const CommandTarget& editor)
{
    Properties properties;
    editor.getGridProperties(properties.sizeX, properties.sizeY, properties.offsetX,
                             properties.offsetY);
    properties.showGrid = editor.getShowGrid();
    properties.snapGrid = editor.getSnapGrid();
    return properties;
}

void CommandGridProperties::Properties::apply(CommandTarget& editor) const
{
    editor.setGridProperties(sizeX, sizeY, offsetX, offsetY);
    editor.setShowGrid(showGrid);
    editor.setSnapGrid(snapGrid);
}

CommandGridProperties::CommandGridProperties(CommandTarget* editor, const Properties& properties)
    : editor(editor), newProperties(properties), oldProperties(Properties::read(*editor))
{
    setName("Grid Properties");
}

std::unique_ptr<CommandGridProperties> CommandGridProperties::toggleShow(CommandTarget* editor)
{
    Properties properties = Properties::read(*editor);
    // Example: with show on, read gives true and the copy gets false; the constructor then reads
    // true again into the old snapshot for the undo.
    properties.showGrid = !properties.showGrid;
    return std::make_unique<CommandGridProperties>(editor, properties);
}

std::unique_ptr<CommandGridProperties> CommandGridProperties::toggleSnap(CommandTarget* editor)
{
    Properties properties = Properties::read(*editor);
    properties.snapGrid = !properties.snapGrid;
    return std::make_unique<CommandGridProperties>(editor, properties);
}

bool CommandGridProperties::execute()
{
    newProperties.apply(*editor);
    return true;
}

void CommandGridProperties::undo() { oldProperties.apply(*editor); }

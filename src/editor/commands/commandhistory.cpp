/*
 * Keeps the commands in a vector with an index to the last executed one. addAndExecute runs a
 * command before it joins the list. undo and redo move that index one step and run the command
 * found there.
 */
#include "commandhistory.h"

#include "command.h"

CommandHistory::CommandHistory() = default;

CommandHistory::~CommandHistory() { clear(); }

bool CommandHistory::addAndExecute(std::unique_ptr<Command> command)
{
    if (!command) {
        return false;
    }
    if (command->changesLevel()) {
        changesMade = true;
    }
    if (!command->executeCommand()) {
        return false;
    }
    // Example: five commands with current 2 after two undos; a new success pops indices 4 and 3,
    // appends at 3 and sets current to 3.
    deleteFrom(current + 1);
    commands.push_back(std::move(command));
    current = getNumCommands() - 1;
    return true;
}

void CommandHistory::undo()
{
    if (current < 0) {
        return;
    }
    Command& command = *commands[static_cast<std::size_t>(current)];
    if (command.changesLevel()) {
        changesMade = true;
    }
    command.undoCommand();
    --current;
}

void CommandHistory::redo()
{
    if (!redoAvailable()) {
        return;
    }
    Command& command = *commands[static_cast<std::size_t>(current + 1)];
    if (command.changesLevel()) {
        changesMade = true;
    }
    command.executeCommand();
    ++current;
}

std::string CommandHistory::getUndoName() const
{
    return undoAvailable() ? commands[static_cast<std::size_t>(current)]->getName() : "";
}

std::string CommandHistory::getRedoName() const
{
    return redoAvailable() ? commands[static_cast<std::size_t>(current + 1)]->getName() : "";
}

void CommandHistory::clear()
{
    deleteFrom(0);
    current = -1;
    changesMade = false;
}

void CommandHistory::deleteFrom(int first)
{
    // Newest first: a later command may hold what an earlier one still refers to.
    while (getNumCommands() > first) {
        commands.pop_back();
    }
}

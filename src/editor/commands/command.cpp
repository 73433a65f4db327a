/*
 * Runs each subclass's execute or undo and then records which of the two happened last, whether or
 * not it succeeded.
 */
#include "command.h"

Command::Command() : name("No Name") {}

bool Command::executeCommand()
{
    const bool done = execute();
    state = STATE_EXECUTED;
    return done;
}

void Command::undoCommand()
{
    undo();
    state = STATE_UNDONE;
}

void Command::setName(const std::string& newName) { name = newName; }

std::string Command::getName() const { return name; }

#include "commandhistory.h"

#include "command.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Each edit of many elements makes and frees blocks of up to some megabytes (the copies and
// the lists of a command; a discarded redo step frees its copies). By default the allocator
// hands freed blocks of 128 KiB and more, and freed memory at the top of the heap, back to
// the system at once, and the next edit faults the same pages in again, one by one: that
// was most of the time of a move of 5,000 elements. Editing keeps up to these amounts.
constexpr int KEEP_FREED_BYTES = 64 << 20;
constexpr int HEAP_BLOCKS_UP_TO = 16 << 20;

void keepFreedMemoryForEdits()
{
#ifdef __GLIBC__
    static const bool kept = mallopt(M_MMAP_THRESHOLD, HEAP_BLOCKS_UP_TO) == 1 &&
                             mallopt(M_TRIM_THRESHOLD, KEEP_FREED_BYTES) == 1;
    (void)kept;
#endif
}

} // namespace

CommandHistory::CommandHistory() { keepFreedMemoryForEdits(); }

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

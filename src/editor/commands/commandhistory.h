#ifndef COMMANDHISTORY_H
#define COMMANDHISTORY_H

#include <memory>
#include <string>
#include <vector>

#include "command.h"

// The level editor's undo history: the commands oldest first, and the index of the last
// executed one. Commands up to it are executed, those after it undone (the redo tail). There
// is no limit on the number kept. Main thread only.
class CommandHistory {
public:
    CommandHistory();
    CommandHistory(const CommandHistory&) = delete;
    CommandHistory& operator=(const CommandHistory&) = delete;
    ~CommandHistory();

    // Executes the command. On success the redo tail is deleted and the command appended
    // and kept; on failure it is deleted and the history stays as it was. A command that
    // changes the level marks the history changed before it runs, also when it fails.
    bool addAndExecute(std::unique_ptr<Command> command);
    // Undoes the last executed command; nothing when there is none.
    void undo();
    // Executes the first undone command again (its result is not looked at); nothing when
    // there is none.
    void redo();
    bool undoAvailable() const { return current >= 0; }
    bool redoAvailable() const { return current + 1 < getNumCommands(); }
    // The names of the commands undo and redo would run; "" when none.
    std::string getUndoName() const;
    std::string getRedoName() const;
    // Deletes every command; nothing to undo or redo, not changed.
    void clear();

    // Whether a level-changing command was executed, undone or redone since the last reset.
    bool getChangesMade() const { return changesMade; }
    void resetChangesMade() { changesMade = false; }

    int getNumCommands() const { return static_cast<int>(commands.size()); }
    // The index of the last executed command; -1 when there is nothing to undo.
    int getCurrent() const { return current; }
    const Command* getCommand(int i) const { return commands[static_cast<std::size_t>(i)].get(); }

private:
    // Deletes the commands from index first on, newest first.
    void deleteFrom(int first);

    std::vector<std::unique_ptr<Command>> commands;
    int current = -1;
    bool changesMade = false;
};

#endif

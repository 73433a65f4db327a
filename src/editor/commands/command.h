#ifndef COMMAND_H
#define COMMAND_H

#include <string>

// One undoable change of the level editor: to a level, a multilevel, the editing grid or the
// selection. Run only through executeCommand and undoCommand, so that the state always says
// what happened last; a command that must act differently on a redo asks getState(). The
// command history (or a composite) owns the commands it is given. Main thread only.
class Command {
public:
    enum State {
        STATE_NEW = 0,      // never executed
        STATE_EXECUTED = 1, // executed last
        STATE_UNDONE = 2    // undone last
    };

    Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    // Releases what the command keeps for its undo.
    virtual ~Command() = default;

    // execute(), then the state becomes executed whatever it answered; answers its result.
    bool executeCommand();
    // undo(), then the state becomes undone.
    void undoCommand();
    int getState() const { return state; }

    // The name the editor shows after "Undo " and "Redo "; "No Name" until set.
    virtual void setName(const std::string& newName);
    virtual std::string getName() const;
    // Whether executing or undoing changes the edited level or multilevel (not only the
    // selection).
    virtual bool changesLevel() const = 0;

protected:
    // Makes the change; false when nothing could be done (the command changed nothing).
    virtual bool execute() = 0;
    // Takes back the change of the last execute.
    virtual void undo() = 0;

private:
    int state = STATE_NEW;
    std::string name;
};

#endif

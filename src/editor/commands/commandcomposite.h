#ifndef COMMANDCOMPOSITE_H
#define COMMANDCOMPOSITE_H

#include <memory>
#include <vector>

#include "command.h"

// Several commands as one undo step, run in the order added and undone in reverse. When a
// child fails, the children before it are undone (last first) and the composite fails.
class CommandComposite : public Command {
public:
    CommandComposite() = default;
    ~CommandComposite() override;

    // Appends a child, which the composite then owns. Children are added before the
    // composite runs.
    void addCommand(std::unique_ptr<Command> command);
    // True as soon as one child changes the level; false without children.
    bool changesLevel() const override;
    int getNumCommands() const { return static_cast<int>(children.size()); }

protected:
    bool execute() override;
    void undo() override;

private:
    std::vector<std::unique_ptr<Command>> children;
};

#endif

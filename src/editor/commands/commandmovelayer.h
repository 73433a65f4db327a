#ifndef COMMANDMOVELAYER_H
#define COMMANDMOVELAYER_H

#include "command.h"

class CommandTarget;
class ElementEngine;

// Moves a layer from one index to another and selects it there ("Move Layer"). Refused
// (logged) without an engine or with an index out of range.
class CommandMoveLayer : public Command {
public:
    // editor: not null.
    CommandMoveLayer(CommandTarget* editor, ElementEngine* engine, int from, int to);

    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    // Takes the layer at source out, inserts it at target and selects it.
    void move(int source, int target);

    CommandTarget* editor;
    ElementEngine* engine;
    int from;
    int to;
};

#endif

#ifndef COMMANDREMOVELAYER_H
#define COMMANDREMOVELAYER_H

#include <memory>

#include "command.h"

class CommandTarget;
class ElementEngine;
class Layer;

// Takes a layer with its elements out of the level and holds it for the undo ("Remove
// Layer"); selects the layer before it (or the first). Refused (logged) without an engine or
// with an index out of range. A layer still held when the command is deleted is destroyed.
class CommandRemoveLayer : public Command {
public:
    // editor: not null.
    CommandRemoveLayer(CommandTarget* editor, ElementEngine* engine, int index);
    ~CommandRemoveLayer() override;

    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    CommandTarget* editor;
    ElementEngine* engine;
    int index;
    // The removed layer while the command is executed.
    std::unique_ptr<Layer> held;
};

#endif

#ifndef COMMANDADDLAYER_H
#define COMMANDADDLAYER_H

#include "command.h"

class CommandTarget;
class ElementEngine;

// Appends an empty layer and selects it ("Add Layer"); the undo destroys the last layer.
// Refused (logged) without an engine.
class CommandAddLayer : public Command {
public:
    // editor: not null.
    CommandAddLayer(CommandTarget* editor, ElementEngine* engine);

    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    CommandTarget* editor;
    ElementEngine* engine;
};

#endif

#ifndef COMMANDGRIDPROPERTIES_H
#define COMMANDGRIDPROPERTIES_H

#include <memory>

#include "command.h"

class CommandTarget;

// Sets the editing grid: sizes, offsets, show and snap flags ("Grid Properties"). The
// editor normalises sizes and offsets. The old values are read at construction.
class CommandGridProperties : public Command {
public:
    struct Properties {
        int sizeX = 0;
        int sizeY = 0;
        int offsetX = 0;
        int offsetY = 0;
        bool showGrid = false;
        bool snapGrid = false;

        static Properties read(const CommandTarget& editor);
        void apply(CommandTarget& editor) const;
    };

    // editor: not null.
    CommandGridProperties(CommandTarget* editor, const Properties& properties);
    // The View menu's toggles: the editor's grid with one flag flipped.
    static std::unique_ptr<CommandGridProperties> toggleShow(CommandTarget* editor);
    static std::unique_ptr<CommandGridProperties> toggleSnap(CommandTarget* editor);

    bool changesLevel() const override { return true; }

protected:
    bool execute() override;
    void undo() override;

private:
    CommandTarget* editor;
    Properties newProperties;
    Properties oldProperties;
};

#endif

#ifndef COMMANDSELECTELEMENTS_H
#define COMMANDSELECTELEMENTS_H

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "command.h"
#include "elementselection.h"

class CommandTarget;
class Element;
class ElementEngine;

// Changes the select tool's selection ("Select"; not a level change). The result is
// computed on the first execution; a redo restores that result whatever the level looks
// like then, and an undo restores the exact lists from before.
class CommandSelectElements : public Command {
public:
    enum Mode {
        MODE_RECTANGLE, // every valid element whose extents meet the rectangle
        MODE_CLICK,     // one valid element under the rectangle; repeated clicks cycle
        MODE_NONE,      // nothing selected
        MODE_REFRESH,   // the selection brought in step with the engine's layers
        MODE_PRESET     // the given lists
    };

    struct Request {
        Mode mode = MODE_NONE;
        // Rectangle and click: hits join the selection instead of replacing it...
        bool add = false;
        // ...or leave it.
        bool remove = false;
        // The kinds that may be hit; position elements never are.
        bool entities = false;
        bool decorations = false;
        bool gooStarts = false;
        bool walls = false;
        bool paths = false;
        // The rectangle in sprite units, corners in any order.
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        // One flag per layer index: the layers that may be hit (missing flags: not hit).
        std::vector<bool> layerFilter;
        ElementSelection preset;
    };

    // editor: not null. engine: needed by the rectangle, click and refresh modes.
    CommandSelectElements(CommandTarget* editor, ElementEngine* engine, Request request);

    static std::unique_ptr<CommandSelectElements> none(CommandTarget* editor,
                                                       ElementEngine* engine);
    static std::unique_ptr<CommandSelectElements> refresh(CommandTarget* editor,
                                                          ElementEngine* engine);
    static std::unique_ptr<CommandSelectElements>
    preset(CommandTarget* editor, ElementEngine* engine, ElementSelection selection);

    bool changesLevel() const override { return false; }
    // Whether the request lets that element be hit.
    bool validElement(const Element& e) const;

protected:
    bool execute() override;
    void undo() override;

private:
    void refreshSelection(ElementSelection& selection) const;
    void selectUnder(ElementSelection& selection) const;
    void doSelectMultiple(ElementSelection& selection, const ElementSelection& hits) const;
    void doRemoveSelectOnlyOne(ElementSelection& selection, const ElementSelection& hits) const;
    void doAddSelectOnlyOne(ElementSelection& selection, const ElementSelection& hits) const;
    // Unless adding, empties the selection; then adds the choice.
    void selectOnly(ElementSelection& selection, const boost::shared_ptr<Element>& choice,
                    int layer) const;

    CommandTarget* editor;
    ElementEngine* engine;
    Request request;
    // The selection before the last execution, while the command is executed.
    ElementSelection oldSelection;
    // What a redo selects: the preset until the first execution, then the selection as the
    // last undo found it.
    ElementSelection newSelection;
};

#endif

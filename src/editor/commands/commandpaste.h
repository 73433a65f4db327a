#ifndef COMMANDPASTE_H
#define COMMANDPASTE_H

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "command.h"
#include "dozevector2d.h"
#include "elementengine.h"

class CommandSelectElements;
class CommandTarget;
class Element;

// Adds copies of a clipboard at an offset and selects them ("Paste"). With paste onto target,
// the copies all go to the target layer when the clipboard's layers are one ordinary layer;
// otherwise each to its own. With snap and replace the group is snapped to the editing grid
// and each copy first removes what lies within REPLACE_RADIUS of its spot on its layer; the
// undo puts those back directly where they lay. Refused (logged, nothing done) without an
// engine or when a copy's layer does not exist.
class CommandPaste : public Command {
public:
    // Clipboard layer values that name no layer.
    static constexpr int LAYER_NODES = -1;
    static constexpr int LAYER_WORLD_MAP_POS = -2;
    static constexpr int LAYER_LOAD_POSITION = -3;
    static constexpr int LAYER_AMBIENT_SOUND = -4;
    static constexpr double REPLACE_RADIUS = 0.5;

    // editor: not null. Clones the elements and moves the clones to their place: position +
    // offset, + the snap shift of the group with snap and replace.
    CommandPaste(CommandTarget* editor, ElementEngine* engine,
                 const std::vector<boost::shared_ptr<Element>>& elements,
                 const std::vector<int>& layers, int targetLayer, bool snapAndReplace,
                 bool pasteOntoTarget, const DOZE::Vector2d& offset);
    ~CommandPaste() override;

    bool changesLevel() const override { return true; }
    // The copies, in clipboard order.
    const std::vector<boost::shared_ptr<Element>>& getCopies() const { return copies; }

protected:
    bool execute() override;
    void undo() override;

private:
    struct Replaced {
        boost::shared_ptr<Element> element;
        ElementPlace place;
        std::size_t byCopy; // the copy that took its spot
    };

    bool allPastingOnSameLayer() const;
    bool anyAreLayer(int special) const;
    // The layer each copy goes to.
    std::vector<int> targetLayers() const;
    void addElement(std::size_t copy, int layer);

    CommandTarget* editor;
    ElementEngine* engine;
    std::vector<boost::shared_ptr<Element>> copies;
    std::vector<int> layers;
    int targetLayer;
    bool snapAndReplace;
    bool pasteOntoTarget;
    // In the order removed.
    std::vector<Replaced> replaced;
    // Selects the copies; exists while the command is executed.
    std::unique_ptr<CommandSelectElements> selection;
};

#endif

/*
 * Clones the clipboard once, at construction, and positions the clones. Execution picks each
 * clone's layer, adds the clones, and in snap-and-replace mode first removes what lies under each.
 * It then selects the surviving clones through an owned select command. Undo runs in the reverse
 * order: first the selection, then each clone in turn.
 */
#include "commandpaste.h"

#include <algorithm>
#include <unordered_set>

#include "commandchecks.h"
#include "commandselectelements.h"
#include "commandtarget.h"
#include "element.h"
#include "elementselection.h"
#include "gridsnapping.h"

CommandPaste::CommandPaste(CommandTarget* editor, ElementEngine* engine,
                           const std::vector<boost::shared_ptr<Element>>& elements,
                           const std::vector<int>& layerList, int targetLayer, bool snapAndReplace,
                           bool pasteOntoTarget, const DOZE::Vector2d& offset)
    : editor(editor), engine(engine), layers(layerList), targetLayer(targetLayer), snapAndReplace(snapAndReplace), pasteOntoTarget(pasteOntoTarget)
{
    setName("Paste");
    copies.reserve(elements.size());
    for (const boost::shared_ptr<Element>& e : elements) {
        copies.push_back(e->clone());
    }
    // A shorter layer list leaves the last copies without a layer: they are refused.
    layers.resize(copies.size(), LAYER_NODES);
    DOZE::Vector2d adjust;
    if (snapAndReplace) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The extents are measured at the final offset, so the snap shift is taken from where the
        // group would land; one shift for all copies keeps their spacing.
        getElementExtents(copies, offset, x1, y1, x2, y2);
        int sizeX = 0, sizeY = 0, offsetX = 0, offsetY = 0;
        editor->getGridProperties(sizeX, sizeY, offsetX, offsetY);
        int adjustX = 0, adjustY = 0;
        getGridSnapAdjust(sizeX, sizeY, offsetX, offsetY, x1, y1, x2, y2, adjustX, adjustY);
        adjust.setCartesian(adjustX, adjustY);
    }
    for (const boost::shared_ptr<Element>& copy : copies) {
        copy->setPos(copy->getPos() + offset + adjust);
    }
}

CommandPaste::~CommandPaste() = default;

bool CommandPaste::allPastingOnSameLayer() const
{
    // True when no two neighbouring values differ, so all are equal; an empty list also gives
    // true.
    return std::adjacent_find(layers.begin(), layers.end(), std::not_equal_to<int>()) ==
           layers.end();
}

bool CommandPaste::anyAreLayer(int special) const
{
    return std::find(layers.begin(), layers.end(), special) != layers.end();
}

std::vector<int> CommandPaste::targetLayers() const
{
    const int specials[] = {LAYER_NODES, LAYER_WORLD_MAP_POS, LAYER_LOAD_POSITION,
                            LAYER_AMBIENT_SOUND};
    // Example: layers {2,2,2}, paste onto target and target 5 give {5,5,5}; {2,3} or {-1,-1} keep
    // the clipboard's own layers.
    const bool onTarget = pasteOntoTarget && allPastingOnSameLayer() &&
                          std::none_of(std::begin(specials), std::end(specials),
                                       [this](int special) { return anyAreLayer(special); });
    return onTarget ? std::vector<int>(copies.size(), targetLayer) : layers;
}

bool CommandPaste::execute()
{
    if (!commandHasEngine(*this, engine)) {
        return false;
    }
    const std::vector<int> to = targetLayers();
    if (!std::all_of(to.begin(), to.end(),
                     [this](int layer) { return commandLayerInRange(*this, *engine, layer); })) {
        return false;
    }
    replaced.clear();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        addElement(i, to[i]);
    }
    // A copy that a later copy replaced is no longer in the level.
    std::unordered_set<const Element*> gone;
    for (const Replaced& r : replaced) {
        gone.insert(r.element.get());
    }
    ElementSelection pasted;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (gone.count(copies[i].get()) == 0) {
            pasted.elements.push_back(copies[i]);
            pasted.layers.push_back(to[i]);
        }
    }
    // Only copies still in the level are selected; the select command is kept so that undo takes
    // the selection back before the elements leave.
    selection = CommandSelectElements::preset(editor, engine, std::move(pasted));
    return selection->executeCommand();
}

void CommandPaste::addElement(std::size_t copy, int layer)
{
    if (snapAndReplace) {
        std::vector<boost::shared_ptr<Element>> under;
        engine->getElementsAt(copies[copy]->getPos(), layer, REPLACE_RADIUS, true, under);
        for (const boost::shared_ptr<Element>& e : under) {
            // A later copy can remove an earlier copy lying under it; that is recorded like any
            // other removal, which is why execute filters the selection and undo restores it.
            replaced.push_back({e, engine->removeElementKeepPlace(e), copy});
        }
    }
    engine->addElement(copies[copy], layer);
}

void CommandPaste::undo()
{
    selection->undoCommand();
    selection.reset();
    // Each step of the execution taken back, last first: the copy leaves, then what it
    // replaced returns where it lay. Nothing is removed again, so this ends.
    auto r = replaced.rbegin();
    for (std::size_t i = copies.size(); i-- > 0;) {
        engine->removeElement(copies[i]);
        // Records were pushed in copy order, so reading them backwards reaches each copy's group
        // right after that copy is removed.
        for (; r != replaced.rend() && r->byCopy == i; ++r) {
            engine->restoreElement(r->element, r->place);
        }
    }
    replaced.clear();
}

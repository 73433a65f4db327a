/*
 * Computes a new selection for the editor, from the request alone (none, preset) or from the
 * engine (refresh, rectangle, click). Execute and undo exchange whole selection lists, so a redo
 * never recomputes anything. A first execution in the engine modes copies the live selection aside
 * and edits it in place. Click mode runs its hits through up to three passes, so repeated clicks
 * on a stack step through it.
 */
#include "commandselectelements.h"

#include <list>
#include <utility>

#include "commandchecks.h"
#include "commandtarget.h"
#include "element.h"
#include "elementengine.h"

namespace {

const char* const NAME = "Select";

} // namespace

CommandSelectElements::CommandSelectElements(CommandTarget* editor, ElementEngine* engine,
                                             Request request)
    : editor(editor), engine(engine), request(std::move(request))
{
    setName(NAME);
    // The preset moves into newSelection at once, so the first execution takes it over exactly as
    // a redo would.
    if (this->request.mode == MODE_PRESET) {
        newSelection = std::exchange(this->request.preset, ElementSelection());
    }
}

std::unique_ptr<CommandSelectElements> CommandSelectElements::none(CommandTarget* editor,
                                                                   ElementEngine* engine)
{
    return std::make_unique<CommandSelectElements>(editor, engine, Request());
}

std::unique_ptr<CommandSelectElements> CommandSelectElements::refresh(CommandTarget* editor,
                                                                      ElementEngine* engine)
{
    Request request;
    request.mode = MODE_REFRESH;
    return std::make_unique<CommandSelectElements>(editor, engine, std::move(request));
}

std::unique_ptr<CommandSelectElements> CommandSelectElements::preset(CommandTarget* editor,
                                                                     ElementEngine* engine,
                                                                     ElementSelection selection)
{
    Request request;
    request.mode = MODE_PRESET;
    request.preset = std::move(selection);
    return std::make_unique<CommandSelectElements>(editor, engine, std::move(request));
}

bool CommandSelectElements::validElement(const Element& e) const
{
    switch (e.getElementType()) {
    case Element::TYPE_ENTITY:
        return request.entities;
    case Element::TYPE_DECORATION:
        return request.decorations;
    case Element::TYPE_GOO_START:
        return request.gooStarts;
    case Element::TYPE_WALL:
        return request.walls;
    case Element::TYPE_PATH:
        return request.paths;
    default:
        return false;
    }
}

bool CommandSelectElements::execute()
{
    const bool needsEngine = request.mode == MODE_RECTANGLE || request.mode == MODE_CLICK ||
                             request.mode == MODE_REFRESH;
    // A redo needs no engine: it only swaps stored lists in.
    if (getState() != STATE_UNDONE && needsEngine && !commandHasEngine(*this, engine)) {
        return false;
    }
    ElementSelection& selection = editor->getSelection();
    // A redo, and the modes that do not read the selection, take the new lists over whole.
    if (getState() == STATE_UNDONE || request.mode == MODE_NONE || request.mode == MODE_PRESET) {
        // The inner exchange empties newSelection and the outer one hands its lists to the editor,
        // moving the old lists into oldSelection. In MODE_NONE newSelection was never filled, so
        // the editor gets a default ElementSelection.
        oldSelection = std::exchange(selection, std::exchange(newSelection, ElementSelection()));
        return true;
    }
    // Copied, not moved, because the refresh and hit passes edit the live lists in place.
    oldSelection = selection;
    if (request.mode == MODE_REFRESH) {
        refreshSelection(selection);
    } else {
        selectUnder(selection);
    }
    return true;
}

// The history undoes a command only while the selection is what its execution left (the
// editor empties the history whenever it sets the selection itself): that is kept for a redo.
void CommandSelectElements::undo()
{
    // The current selection becomes newSelection for the redo, and oldSelection is emptied as its
    // lists go back to the editor.
    newSelection =
        std::exchange(editor->getSelection(), std::exchange(oldSelection, ElementSelection()));
}

void CommandSelectElements::refreshSelection(ElementSelection& selection) const
{
    selection.keepIf([this](const boost::shared_ptr<Element>& e, int& layer) {
        // The layer is looked up afresh, so an element whose layer index changed gets the current
        // one; a negative result drops the element.
        layer = engine->findElementLayer(e.get());
        return layer >= 0;
    });
}

void CommandSelectElements::selectUnder(ElementSelection& selection) const
{
    std::list<boost::shared_ptr<Element>> found;
    std::list<int> foundLayers;
    // The engine fills both lists in step; they are gathered into one ElementSelection so that the
    // kind filter sees each element with its layer.
    engine->getVisualIntersecting(request.x1, request.y1, request.x2, request.y2, found,
                                  foundLayers, request.layerFilter);
    ElementSelection hits;
    hits.elements.assign(found.begin(), found.end());
    hits.layers.assign(foundLayers.begin(), foundLayers.end());
    hits.keepIf([this](const boost::shared_ptr<Element>& e, int) { return validElement(*e); });
    if (request.mode == MODE_RECTANGLE) {
        doSelectMultiple(selection, hits);
    } else if (request.remove) {
        doRemoveSelectOnlyOne(selection, hits);
    } else {
        doAddSelectOnlyOne(selection, hits);
    }
}

void CommandSelectElements::doSelectMultiple(ElementSelection& selection,
                                             const ElementSelection& hits) const
{
    // Without add or remove the rectangle replaces the selection; with remove each hit leaves it,
    // otherwise each hit joins with its layer.
    if (!request.add && !request.remove) {
        selection.clear();
    }
    auto layer = hits.layers.begin();
    for (const boost::shared_ptr<Element>& e : hits.elements) {
        if (request.remove) {
            selection.remove(e.get());
        } else {
            selection.add(e, *layer);
        }
        ++layer;
    }
}

void CommandSelectElements::doRemoveSelectOnlyOne(ElementSelection& selection,
                                                  const ElementSelection& hits) const
{
    // Only the first selected hit is removed, so each remove-click takes one element out of a
    // stack.
    for (const boost::shared_ptr<Element>& e : hits.elements) {
        if (selection.contains(e.get())) {
            selection.remove(e.get());
            return;
        }
    }
}

void CommandSelectElements::doAddSelectOnlyOne(ElementSelection& selection,
                                               const ElementSelection& hits) const
{
    if (hits.empty()) {
        if (!request.add) {
            selection.clear();
        }
        return;
    }
    // The first unselected hit after a selected one, so that clicks cycle through a stack.
    bool previousSelected = false;
    auto layer = hits.layers.begin();
    // Example: hits A, B, C with only B selected: this pass picks C. With only C selected this
    // pass finds nothing, and the next pass picks A.
    for (const boost::shared_ptr<Element>& e : hits.elements) {
        const bool selected = selection.contains(e.get());
        if (!selected && previousSelected) {
            selectOnly(selection, e, *layer);
            return;
        }
        previousSelected = selected;
        ++layer;
    }
    layer = hits.layers.begin();
    for (const boost::shared_ptr<Element>& e : hits.elements) {
        if (!selection.contains(e.get())) {
            selectOnly(selection, e, *layer);
            return;
        }
        ++layer;
    }
    // Every hit is selected already.
    if (!request.add) {
        // Without add this leaves only the last hit selected; with add nothing changes, as every
        // hit is already in.
        selectOnly(selection, hits.elements.back(), hits.layers.back());
    }
}

void CommandSelectElements::selectOnly(ElementSelection& selection,
                                       const boost::shared_ptr<Element>& choice, int layer) const
{
    if (!request.add) {
        selection.clear();
    }
    selection.add(choice, layer);
}

/*
 * Implements the select tool, which turns presses, drags, keys and Edit menu entries into
 * selection, move, rotate, scale, draw-order, cut, copy, paste and delete commands on the editor's
 * history. A press decides the mode: R or T held snapshots the selection for a rotate or scale
 * preview, otherwise select mode notes whether the press hit a selected element. Drags past
 * CLICK_DISTANCE turn a click into a rectangle or, from a hit on the selection, into a move. The
 * release runs endGesture, which issues one command and discards the snapshots. draw then shows
 * outlines, previews, the rubber band and the clipboard ghost, and addDontDrawElements hides the
 * originals those previews replace.
 */
#include "toolselect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "commandchangeelements.h"
#include "commandchangepriority.h"
#include "commandcomposite.h"
#include "commandcreateelements.h"
#include "commandhistory.h"
#include "commandremoveelements.h"
#include "commandselectelements.h"
#include "decorationwindow.h"
#include "dozecheckbox.h"
#include "dozedevent.h"
#include "dozefancywindow.h"
#include "dozeinput.h"
#include "dozemath.h"
#include "dozemenubutton.h"
#include "dozeshapes.h"
#include "dozetext.h"
#include "editorlook.h"
#include "element.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elementpropertieswindow.h"
#include "elementselection.h"
#include "entitypropertieswindow.h"
#include "goostartwindow.h"
#include "gridsnapping.h"
#include "layer.h"
#include "leveltoolhost.h"
#include "pathpropertieswindow.h"
#include "spritetoscreen.h"
#include "wallpropertieswindow.h"

namespace {

// Key code that, like Backspace, deletes the selection on key up.
constexpr int KEY_DELETE = 95;
// The key after KEY_1; this relies on digit key ids being consecutive, and holding it removes from
// the selection instead of adding.
constexpr int KEY_2 = DOZE::Input::KEY_1 + 1;

// Maps an uppercase letter to its key id, taking KEY_A..KEY_Z as consecutive; only 'A' to 'Z' give
// meaningful ids.
constexpr int letter(char c) { return DOZE::Input::KEY_A + (c - 'A'); }

// Label and initial checked state of one filter check box; walls and paths start unchecked, so by
// default they cannot be hit.
struct FilterRow {
    const char* text;
    bool checked;
};
// In ToolSelect::Filter order.
const FilterRow FILTER_ROWS[ToolSelect::NUM_FILTERS] = {
    {"Decorations", true}, {"Entities", true}, {"Goo Start", true},
    {"Wall", false},       {"Path", false},    {"Active Layer Only", true},
};
// Check box i sits at y = FILTER_TOP + i * FILTER_ROW_HEIGHT, so ACTIVE_LAYER_ONLY (i = 5) is at
// 60 + 5 * 23 = 175 pixels.
constexpr int FILTER_LEFT = 10;
constexpr int FILTER_TOP = 60;
constexpr int FILTER_ROW_HEIGHT = 23;

// The property window of each element type, in Element::ElementType order; none for
// positions.
using PropertyWindowMaker = std::unique_ptr<ElementPropertiesWindow> (*)(PropertyWindowHost*);
// Factory that builds one property window type, so the table can hold plain function pointers
// indexed by element type.
template <class W>
std::unique_ptr<ElementPropertiesWindow> makeWindow(PropertyWindowHost* host)
{
    return std::make_unique<W>(host);
}
// clang-format off
const PropertyWindowMaker PROPERTY_WINDOWS[ToolSelect::NUM_ELEMENT_TYPES] = {
    &makeWindow<EntityPropertiesWindow>,
    &makeWindow<DecorationWindow>,
    &makeWindow<GooStartWindow>,
    nullptr,
    &makeWindow<WallPropertiesWindow>,
    &makeWindow<PathPropertiesWindow>,
};
// clang-format on

// The Edit menu entries the tool answers, in the order of its operations.
const LevelToolHost::EditItem EDIT_ITEMS[] = {
    LevelToolHost::EDIT_CUT, LevelToolHost::EDIT_COPY, LevelToolHost::EDIT_PASTE,
    LevelToolHost::EDIT_SELECT_NONE, LevelToolHost::EDIT_PROPERTIES};

// Clones every element so previews and the clipboard can be repositioned or transformed without
// touching the level's own elements.
std::vector<boost::shared_ptr<Element>> deepCopy(const std::vector<boost::shared_ptr<Element>>& from)
{
    std::vector<boost::shared_ptr<Element>> copies;
    for (const auto& e : from)
        copies.push_back(e->clone());
    return copies;
}

// In pixels from the parent's top left.
void place(DOZE::Window& window, int x, int y)
{
    // Switching off virtual coordinates and aligning to the top left makes x and y plain pixel
    // offsets.
    window.setUseVirtCoordPos(false, false);
    window.setUseVirtCoordDim(false, false);
    window.setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    window.setPixAlPos(x, y);
}

// Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

// Creates one hidden property window per element type that has a maker and attaches it to the host
// window, then builds the filter window and its check boxes. It then registers for the Edit menu
// entries and ends with deactivate(), so the tool starts with everything hidden and the menu
// entries disabled until activate().
ToolSelect::ToolSelect(LevelToolHost* editor) : Tool(editor), editor(editor)
{
    for (int type = 0; type < NUM_ELEMENT_TYPES; ++type) {
        if (PROPERTY_WINDOWS[type] == nullptr)
            continue;
        auto& window = propertyWindows[static_cast<std::size_t>(type)];
        window = PROPERTY_WINDOWS[type](editor);
        window->setVisible(false);
        editor->getHostWindow()->addWindow(window.get());
    }
    filterWindow = std::make_unique<DOZE::FancyWindow>(0, true, "Select");
    place(*filterWindow, 10, 60);
    filterWindow->setPixSize(170, 320);
    filterWindow->setDraggable(true);
    filterWindow->setVisible(false);
    editor->getHostWindow()->addWindow(filterWindow.get());
    for (int i = 0; i < NUM_FILTERS; ++i) {
        auto& box = filterBoxes[static_cast<std::size_t>(i)];
        box = std::make_unique<DOZE::CheckBox>(DOZE::CheckBox::STYLE_SMALL);
        box->setFont(editorlook::FONT);
        box->setText(FILTER_ROWS[i].text);
        box->setSelected(FILTER_ROWS[i].checked);
        place(*box, FILTER_LEFT, FILTER_TOP + i * FILTER_ROW_HEIGHT);
        filterWindow->addWindow(box.get());
    }
    for (LevelToolHost::EditItem item : EDIT_ITEMS)
        editor->getEditMenuItem(item)->setListener(this);
    deactivate();
}

// Detaches from the menu entries first so a later click cannot call into a destroyed tool, and
// unhooks the check boxes and filter window before their unique_ptrs free them.
ToolSelect::~ToolSelect()
{
    for (LevelToolHost::EditItem item : EDIT_ITEMS)
        editor->getEditMenuItem(item)->setListener(nullptr);
    for (auto& box : filterBoxes)
        filterWindow->removeWindow(box.get());
    editor->getHostWindow()->removeWindow(filterWindow.get());
}

void ToolSelect::setMenuEntriesDisabled(bool disabled)
{
    for (LevelToolHost::EditItem item : EDIT_ITEMS)
        editor->getEditMenuItem(item)->setDisabled(disabled);
}

// Entries are null for element types without a window, hence the check.
void ToolSelect::hidePropertyWindows()
{
    for (const auto& window : propertyWindows) {
        if (window)
            window->setVisible(false);
    }
}

// True while any property window is visible; counts only this tool's windows, whereas the edit
// operations ask the editor through editor->anySubwindowsOpen().
bool ToolSelect::anySubwindowsOpen() const
{
    return std::any_of(propertyWindows.begin(), propertyWindows.end(),
                       [](const auto& window) { return window && window->isVisible(); });
}

// Both paths hide the property windows, so none survives a tool switch; the Edit menu entries are
// enabled only while this tool is active.
void ToolSelect::activate()
{
    Tool::activate();
    hidePropertyWindows();
    filterWindow->setVisible(true);
    setMenuEntriesDisabled(false);
}

void ToolSelect::deactivate()
{
    Tool::deactivate();
    hidePropertyWindows();
    filterWindow->setVisible(false);
    setMenuEntriesDisabled(true);
}

// Drops the selection and every snapshot so no element of the previous level is previewed or
// moved; mode and the clipboard are left as they are.
void ToolSelect::newLevelLoaded()
{
    editor->getSelection().clear();
    movingCopies.clear();
    rotateCopies.clear();
    scaleCopies.clear();
    moving = false;
}

// Dispatches by comparing the released button with each Edit menu entry the tool registered for.
void ToolSelect::buttonReleased(DOZE::Button* button)
{
    if (button == editor->getEditMenuItem(LevelToolHost::EDIT_CUT))
        cut();
    else if (button == editor->getEditMenuItem(LevelToolHost::EDIT_COPY))
        copy();
    else if (button == editor->getEditMenuItem(LevelToolHost::EDIT_PASTE))
        paste();
    else if (button == editor->getEditMenuItem(LevelToolHost::EDIT_SELECT_NONE))
        selectNone();
    else if (button == editor->getEditMenuItem(LevelToolHost::EDIT_PROPERTIES))
        properties();
}

// Refused while any editor dialog is open or unless exactly one element is selected. The type is
// range-checked before indexing, and a null window (positions) shows nothing. The window is made
// visible, filled from the element and raised above the editor's other children.
void ToolSelect::properties()
{
    const ElementSelection& selection = editor->getSelection();
    if (editor->anySubwindowsOpen() || selection.elements.size() != 1)
        return;
    const boost::shared_ptr<Element>& element = selection.elements.front();
    const int type = element->getElementType();
    if (type < 0 || type >= NUM_ELEMENT_TYPES)
        return;
    ElementPropertiesWindow* window = propertyWindows[static_cast<std::size_t>(type)].get();
    if (window == nullptr)
        return;
    window->setVisible(true);
    window->setVars(editor->getElementEngine(), element);
    editor->getHostWindow()->moveChildToTopMes(window);
}

// Refreshes the info lines every frame; with zero or several elements selected they are left
// unchanged.
void ToolSelect::update()
{
    Tool::update();
    showElementInfo();
}

void ToolSelect::showElementInfo()
{
    const ElementSelection& selection = editor->getSelection();
    if (selection.elements.size() != 1)
        return;
    Element& e = *selection.elements.front();
    const DOZE::Vector2d p = e.getPos();
    editor->setElementInfo("(" + DOZE::doubleToString(p.x) + ", " + DOZE::doubleToString(p.y) + ")",
                           e.getDebugName());
}

// Polls the live key state at call time, not the state carried by any event.
bool ToolSelect::heldKey(int keyId) const { return DOZE::Input::instance()->isDown(keyId); }

// --- Input ---

void ToolSelect::messageCallback(DOZE::DEvent& event)
{
    // Deletion fires on key up; every other shortcut below fires on key down.
    if (event.type == DOZE::DEvent::TYPE_KEY_UP &&
        (event.key == KEY_DELETE || event.key == DOZE::Input::KEY_BACKSPACE)) {
        deleteSelection();
        return;
    }
    if (event.type != DOZE::DEvent::TYPE_KEY_DOWN)
        return;
    const bool ctrl = event.control;
    const int key = event.key;
    // Each Ctrl combination is tested independently; Select None needs Ctrl+Shift+A, so plain A
    // still nudges.
    if (ctrl && key == letter('X'))
        cut();
    if (ctrl && key == letter('C'))
        copy();
    if (ctrl && key == letter('V'))
        paste();
    if (ctrl && key == letter('I'))
        properties();
    if (ctrl && event.shift && key == letter('A'))
        selectNone();
    // WASD nudges one unit without Ctrl, with y growing downward, so W is (0, -1); Ctrl+A, Ctrl+S
    // and the like never nudge.
    struct Nudge {
        char key;
        double dx, dy;
    };
    static const Nudge NUDGES[] = {{'A', -1, 0}, {'D', 1, 0}, {'W', 0, -1}, {'S', 0, 1}};
    for (const Nudge& nudge : NUDGES) {
        if (!ctrl && key == letter(nudge.key))
            moveSelection(nudge.dx, nudge.dy);
    }
    // O and L shift draw priority with or without Ctrl; Ctrl makes the step 10000 instead of 1.
    const int amount = ctrl ? 10000 : 1;
    if (key == letter('O'))
        moveSelectionForward(amount);
    if (key == letter('L'))
        moveSelectionBackward(amount);
}

void ToolSelect::messageMousePressed(int x, int y, int button)
{
    Tool::messageMousePressed(x, y, button);
    const ElementSelection& selection = editor->getSelection();
    // R is tested before T, so holding both rotates; either mode snapshots the current selection
    // for its preview and skips hit testing.
    if (heldKey(letter('R'))) {
        mode = MODE_ROTATE;
        rotateCopies = deepCopy(selection.elements);
        return;
    }
    if (heldKey(letter('T'))) {
        mode = MODE_SCALE;
        scaleCopies = deepCopy(selection.elements);
        return;
    }
    mode = MODE_SELECT;
    // A press counts as a click until a drag leaves CLICK_DISTANCE.
    click = true;
    pressedOnSelection = false;
    const ElementEngine* engine = editor->getElementEngine();
    if (engine == nullptr)
        return;
    // Hit-tests the single rounded press point on every layer, ignoring the filter boxes, so a
    // move can start from any selected element under the pointer.
    const int px = roundToInt(getDragStartX());
    const int py = roundToInt(getDragStartY());
    std::list<boost::shared_ptr<Element>> hits;
    std::list<int> layers;
    engine->getVisualIntersecting(px, py, px, py, hits, layers,
                                  std::vector<bool>(engine->getNumLayers(), true));
    pressedOnSelection = std::any_of(hits.begin(), hits.end(),
                                     [&](const auto& e) { return selection.contains(e.get()); });
}

void ToolSelect::messageMouseDrag(int x, int y, int button, bool moved)
{
    Tool::messageMouseDrag(x, y, button, moved);
    // Only select-mode drags change click or moving; rotate and scale drags are read back from the
    // drag positions in draw and endGesture.
    if (mode != MODE_SELECT || !isDragging())
        return;
    // Example: press at (100, 100) and drag to (103, 97) moves 3 on each axis, which is still a
    // click; (104, 100) is not.
    if (std::abs(getDragEndX() - getDragStartX()) <= CLICK_DISTANCE &&
        std::abs(getDragEndY() - getDragStartY()) <= CLICK_DISTANCE)
        return;
    click = false;
    // With 1 or 2 held the drag is always a rectangle that adds or removes, never a move.
    if (heldKey(DOZE::Input::KEY_1) || heldKey(KEY_2))
        return;
    // The first drag beyond the threshold from a selected element starts the move and snapshots
    // the selection once for the preview.
    if (pressedOnSelection && !moving) {
        moving = true;
        movingCopies = deepCopy(editor->getSelection().elements);
    }
}

void ToolSelect::dragReleased() { endGesture(); }

void ToolSelect::dragReleasedOut() { endGesture(); }

// Shared by both release variants. Scale and rotate apply the transform described by the final
// drag; select mode either commits the whole drag offset as one move or selects by click or
// rectangle. The snapshots are cleared afterwards, which ends the previews in draw and
// addDontDrawElements.
void ToolSelect::endGesture()
{
    if (mode == MODE_SCALE) {
        scaleSelection(getScaleAmount());
        scaleCopies.clear();
    } else if (mode == MODE_ROTATE) {
        rotateSelection(getRotatingAngle());
        rotateCopies.clear();
    } else {
        pressedOnSelection = false;
        if (moving) {
            moving = false;
            moveSelection(getDragEndX() - getDragStartX(), getDragEndY() - getDragStartY());
        } else {
            selectByGesture();
        }
        movingCopies.clear();
    }
}

// Add and remove come from keys held at release time. The layer filter starts from the visible
// layers; Active Layer Only replaces it with just the selected layer, and with no valid selected
// layer (e.g. -1) no layer is marked. The rectangle corners are the rounded drag start and end.
void ToolSelect::selectByGesture()
{
    CommandSelectElements::Request request;
    request.mode =
        click ? CommandSelectElements::MODE_CLICK : CommandSelectElements::MODE_RECTANGLE;
    request.add = heldKey(DOZE::Input::KEY_1);
    request.remove = heldKey(KEY_2);
    editor->getVisibleLayers(request.layerFilter);
    if (filterBoxes[ACTIVE_LAYER_ONLY]->getSelected()) {
        std::fill(request.layerFilter.begin(), request.layerFilter.end(), false);
        const int layer = editor->getSelectedLayer();
        if (layer >= 0 && layer < static_cast<int>(request.layerFilter.size()))
            request.layerFilter[static_cast<std::size_t>(layer)] = true;
    }
    request.entities = filterBoxes[ENTITIES]->getSelected();
    request.decorations = filterBoxes[DECORATIONS]->getSelected();
    request.gooStarts = filterBoxes[GOO_STARTS]->getSelected();
    request.walls = filterBoxes[WALLS]->getSelected();
    request.paths = filterBoxes[PATHS]->getSelected();
    request.x1 = roundToInt(getDragStartX());
    request.y1 = roundToInt(getDragStartY());
    request.x2 = roundToInt(getDragEndX());
    request.y2 = roundToInt(getDragEndY());
    editor->getCommandHistory()->addAndExecute(std::make_unique<CommandSelectElements>(
        editor, editor->getElementEngine(), std::move(request)));
}

// Elements open in a property window are hidden from normal drawing, and during a preview so are
// the selected originals, so only the moved, rotated or scaled version appears.
void ToolSelect::addDontDrawElements(std::list<boost::shared_ptr<Element>>& elements)
{
    for (const auto& window : propertyWindows) {
        if (window && window->isVisible() && window->getElement())
            elements.push_back(window->getElement());
    }
    const bool previewing = (mode == MODE_SELECT && !movingCopies.empty()) ||
                            (mode == MODE_ROTATE && !rotateCopies.empty()) ||
                            (mode == MODE_SCALE && !scaleCopies.empty());
    if (!previewing)
        return;
    const ElementSelection& selection = editor->getSelection();
    elements.insert(elements.end(), selection.elements.begin(), selection.elements.end());
}

// --- Editing ---

bool ToolSelect::getAllOnSameLayer(const std::vector<int>& layers)
{
    // True when no two neighbouring entries differ: {2, 2, 2} and {} give true, {2, 3} gives
    // false.
    return std::adjacent_find(layers.begin(), layers.end(), std::not_equal_to<int>()) ==
           layers.end();
}

// Mean of the positions; (0, 0) and (10, 4) give (5, 2). An empty list returns the zero sum rather
// than dividing by zero.
DOZE::Vector2d
ToolSelect::getCenterOfElements(const std::vector<boost::shared_ptr<Element>>& elements)
{
    DOZE::Vector2d sum(0.0, 0.0);
    for (const auto& e : elements)
        sum += e->getPos();
    return elements.empty() ? sum : sum / static_cast<double>(elements.size());
}

DOZE::Vector2d ToolSelect::getSelectedCenter() const
{
    return getCenterOfElements(editor->getSelection().elements);
}

// Measures the group's extents as if moved by offset and returns the shift that aligns those
// extents to the grid, so it is added to offset and not used in place of it.
DOZE::Vector2d ToolSelect::snapAdjust(const std::vector<boost::shared_ptr<Element>>& elements,
                                      const DOZE::Vector2d& offset) const
{
    if (!editor->getSnapGrid())
        return DOZE::Vector2d(0.0, 0.0);
    int x1, y1, x2, y2;
    getElementExtents(elements, offset, x1, y1, x2, y2);
    int sizeX, sizeY, offsetX, offsetY;
    editor->getGridProperties(sizeX, sizeY, offsetX, offsetY);
    int adjustX = 0, adjustY = 0;
    getGridSnapAdjust(sizeX, sizeY, offsetX, offsetY, x1, y1, x2, y2, adjustX, adjustY);
    return DOZE::Vector2d(adjustX, adjustY);
}

void ToolSelect::moveSelection(double dx, double dy)
{
    // Without a selected layer nothing moves. Each element is replaced by a repositioned clone
    // through one change command, so a single undo restores the whole group.
    if (editor->getSelectedLayer() < 0)
        return;
    const ElementSelection& selection = editor->getSelection();
    const DOZE::Vector2d offset(dx, dy);
    const DOZE::Vector2d shift = offset + snapAdjust(selection.elements, offset);
    auto command = std::make_unique<CommandChangeElements>(editor, editor->getElementEngine());
    for (const auto& e : selection.elements) {
        boost::shared_ptr<Element> copy = e->clone();
        copy->setPos(e->getPos() + shift);
        command->addChangeElement(e, copy);
    }
    editor->getCommandHistory()->addAndExecute(std::move(command));
}

// Each clone turns about its own orientation and derived values are recomputed, then its position
// is rotated about the group's mean centre so the group turns as a whole.
void ToolSelect::rotateSelection(double degrees)
{
    const DOZE::Vector2d centre = getSelectedCenter();
    auto command = std::make_unique<CommandChangeElements>(editor, editor->getElementEngine());
    for (const auto& e : editor->getSelection().elements) {
        boost::shared_ptr<Element> copy = e->clone();
        copy->rotateFromCurrent(degrees);
        copy->calcOtherVars();
        DOZE::Vector2d turned = e->getPos() - centre;
        turned.rotatePoint(degrees);
        copy->setPos(centre + turned);
        command->addChangeElement(e, copy);
    }
    editor->getCommandHistory()->addAndExecute(std::move(command));
}

// Positions scale about the group centre: centre (0, 0), element at (10, 4), factor 2 gives (20,
// 8). Entities also rederive their area from the new width.
void ToolSelect::scaleSelection(double factor)
{
    const DOZE::Vector2d centre = getSelectedCenter();
    auto command = std::make_unique<CommandChangeElements>(editor, editor->getElementEngine());
    for (const auto& e : editor->getSelection().elements) {
        boost::shared_ptr<Element> copy = e->clone();
        copy->scaleFromCurrent(factor);
        copy->calcOtherVars();
        if (auto* entity = dynamic_cast<ElementEntity*>(copy.get()))
            entity->setAreaFromWidth();
        copy->setPos(centre + (e->getPos() - centre) * factor);
        command->addChangeElement(e, copy);
    }
    editor->getCommandHistory()->addAndExecute(std::move(command));
}

// Difference of the polar angles of press and pointer around the selection centre, with y negated
// because screen y grows downward. Centre (0, 0), press (10, 0) gives 0, pointer (0, -10) gives
// 90, so the result is 90. The value is not wrapped into any range.
double ToolSelect::getRotatingAngle() const
{
    const DOZE::Vector2d c = getSelectedCenter();
    const DOZE::Vector2d a = DOZE::Vector2d(getDragStartX(), getDragStartY()) - c;
    const DOZE::Vector2d b = DOZE::Vector2d(getDragEndX(), getDragEndY()) - c;
    return DOZE::aTan2Deg(-b.y, b.x) - DOZE::aTan2Deg(-a.y, a.x);
}

// Ratio of pointer distance to press distance from the centre: 10 then 25 gives 2.5. A press
// exactly on the centre yields 1, meaning no change.
double ToolSelect::getScaleAmount() const
{
    const DOZE::Vector2d c = getSelectedCenter();
    const DOZE::Vector2d a = DOZE::Vector2d(getDragStartX(), getDragStartY()) - c;
    const DOZE::Vector2d b = DOZE::Vector2d(getDragEndX(), getDragEndY()) - c;
    const double lengthA = std::hypot(a.x, a.y);
    return lengthA > 0.0 ? std::hypot(b.x, b.y) / lengthA : 1.0;
}

// A negative amount moves backward; see moveSelectionBackward. It needs an engine, a selected
// layer and a non-empty selection.
void ToolSelect::moveSelectionForward(int amount)
{
    const ElementSelection& selection = editor->getSelection();
    if (editor->getElementEngine() == nullptr || editor->getSelectedLayer() < 0 ||
        selection.empty())
        return;
    auto command = std::make_unique<CommandChangePriority>(editor->getElementEngine());
    command->setPriorityChange(amount);
    for (const auto& e : selection.elements)
        command->addChangePriority(e);
    editor->getCommandHistory()->addAndExecute(std::move(command));
}

// Deep copies so later edits of the level never alter the clipboard. selection.layers is stored
// beside them, and paste reads it entry for entry with the clipboard elements.
void ToolSelect::copy()
{
    if (editor->anySubwindowsOpen())
        return;
    const ElementSelection& selection = editor->getSelection();
    clipboard = deepCopy(selection.elements);
    clipboardLayers = selection.layers;
}

// Removal and Select None share one composite, so a single undo restores both the elements and the
// previous selection. The remove command is built from the selection before the select-none step
// clears it.
void ToolSelect::removeSelection(const char* name)
{
    ElementEngine* engine = editor->getElementEngine();
    const auto& selected = editor->getSelection().elements;
    auto composite = std::make_unique<CommandComposite>();
    composite->setName(name);
    composite->addCommand(std::make_unique<CommandRemoveElements>(engine, selected));
    composite->addCommand(CommandSelectElements::none(editor, engine));
    editor->getCommandHistory()->addAndExecute(std::move(composite));
}

// Both steps run only when no editor dialog is open; copy repeats that check.
void ToolSelect::cut()
{
    if (editor->anySubwindowsOpen())
        return;
    copy();
    removeSelection("Cut Elements");
}

void ToolSelect::deleteSelection() { removeSelection("Delete Elements"); }

void ToolSelect::selectNone()
{
    if (editor->anySubwindowsOpen())
        return;
    editor->getCommandHistory()->addAndExecute(
        CommandSelectElements::none(editor, editor->getElementEngine()));
}

// Needs no open dialog, an engine and a selected layer.
void ToolSelect::paste()
{
    ElementEngine* engine = editor->getElementEngine();
    const int selectedLayer = editor->getSelectedLayer();
    if (editor->anySubwindowsOpen() || engine == nullptr || selectedLayer < 0)
        return;
    // The offset puts the clipboard's centre under the pointer: centre (50, 50) and pointer (200,
    // 120) give (150, 70), then grid snapping is added.
    const DOZE::Vector2d offset =
        DOZE::Vector2d(getMouseX(), getMouseY()) - getCenterOfElements(clipboard);
    const DOZE::Vector2d shift = offset + snapAdjust(clipboard, offset);
    // When all copied elements came from one layer they all go onto the selected layer; otherwise
    // each keeps its own layer when the level has it.
    const bool sameLayer = getAllOnSameLayer(clipboardLayers);
    std::vector<ElementLayerPair> pairs;
    auto layer = clipboardLayers.begin();
    for (const auto& e : clipboard)
        pairs.emplace_back(e, *layer++);
    // Stable visual sort, then a fresh front priority per element, keeps their relative draw order
    // and places the pasted group above what the target layers already hold.
    std::stable_sort(pairs.begin(), pairs.end(), ElementLayerPairVisualCmp);
    auto command = std::make_unique<CommandCreateElements>(editor, engine);
    for (const ElementLayerPair& pair : pairs) {
        boost::shared_ptr<Element> copy = pair.element->clone();
        copy->setPos(pair.element->getPos() + shift);
        // A layer the current level lacks takes the selected one.
        const bool ownLayer = !sameLayer && pair.layer >= 0 && pair.layer < engine->getNumLayers();
        const int target = ownLayer ? pair.layer : selectedLayer;
        copy->setDrawPriority(engine->getLayer(target)->createNewFrontPriority());
        command->addCreateElement(copy, target);
    }
    editor->getCommandHistory()->addAndExecute(std::move(command));
}

// --- Drawing ---

void ToolSelect::drawSnappedElements(SpriteToScreen* view,
                                     const std::vector<boost::shared_ptr<Element>>& elements,
                                     const DOZE::Vector2d& offset) const
{
    // Temporarily moves each element, rebuilds its visual at the new spot, draws it and restores
    // its position, so the passed elements themselves are mutated for the duration of the draw.
    const DOZE::Vector2d shift = offset + snapAdjust(elements, offset);
    for (const auto& e : elements) {
        const DOZE::Vector2d p = e->getPos();
        e->setPos(p + shift);
        e->initActiveVisualRep();
        e->draw(view);
        e->setPos(p);
    }
}

void ToolSelect::drawTransformPreview(SpriteToScreen* view)
{
    // Rotation reuses the snapshot copies and undoes the turn and move after drawing. Scaling
    // instead clones the live selection every frame, so its snapshot only signals that a preview
    // is active.
    const DOZE::Vector2d centre = getSelectedCenter();
    if (mode == MODE_ROTATE) {
        const double angle = getRotatingAngle();
        for (const auto& e : rotateCopies) {
            const DOZE::Vector2d p = e->getPos();
            DOZE::Vector2d turned = p - centre;
            turned.rotatePoint(angle);
            e->rotateFromCurrent(angle);
            e->setPos(centre + turned);
            e->initActiveVisualRep();
            e->draw(view);
            e->rotateFromCurrent(-angle);
            e->setPos(p);
        }
    } else {
        const double factor = getScaleAmount();
        for (const auto& e : editor->getSelection().elements) {
            boost::shared_ptr<Element> copy = e->clone();
            copy->scaleFromCurrent(factor);
            copy->calcOtherVars();
            copy->setPos(centre + (e->getPos() - centre) * factor);
            copy->initActiveVisualRep();
            copy->draw(view);
        }
    }
    // White line from the centre to the pointer as the handle of the gesture.
    DOZE::Shapes::instance()->drawLine(view, centre.x, centre.y, getDragEndX(), getDragEndY(), 1.0,
                                       1.0, 1.0, 1.0);
}

// Everything is drawn in the selected layer's view. Each selected element gets a half-transparent
// outline of its extents plus its own selection drawing.
void ToolSelect::draw(SpriteCamera* camera)
{
    SpriteToScreen view;
    view.setIsLevelEditor(true);
    editor->setViewToSelectedLayer(view);
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    for (const auto& e : editor->getSelection().elements) {
        shapes->drawRectEdge(nullptr, view.spriteToScreenX(e->getExtentX1()),
                             view.spriteToScreenY(e->getExtentY1()),
                             view.spriteToScreenX(e->getExtentX2()),
                             view.spriteToScreenY(e->getExtentY2()), 1.0, 1.0, 1.0, 0.5);
        e->drawSelected(&view);
    }
    const DOZE::Vector2d start(getDragStartX(), getDragStartY());
    const DOZE::Vector2d end(getDragEndX(), getDragEndY());
    // In select mode the move preview draws nothing when no move is active. The rubber band is
    // rounded to whole screen pixels and appears only while dragging without moving.
    if (mode == MODE_SELECT) {
        drawSnappedElements(&view, movingCopies, end - start);
        if (isDragging() && !moving)
            shapes->drawRectEdge(nullptr, std::round(view.spriteToScreenX(start.x)),
                                 std::round(view.spriteToScreenY(start.y)),
                                 std::round(view.spriteToScreenX(end.x)),
                                 std::round(view.spriteToScreenY(end.y)), 1.0, 1.0, 1.0, 0.4);
    } else if (!(mode == MODE_ROTATE ? rotateCopies : scaleCopies).empty()) {
        drawTransformPreview(&view);
    }
    // When idle with a non-empty clipboard, a ghost of it follows the pointer where paste would
    // place it.
    if (!isDragging() && !moving && !clipboard.empty())
        drawSnappedElements(&view, clipboard,
                            DOZE::Vector2d(getMouseX(), getMouseY()) -
                                getCenterOfElements(clipboard));
}

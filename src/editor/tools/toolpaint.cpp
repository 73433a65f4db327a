/*
 * Places new elements of the current mode on the selected layer. ModeHooks entries in MODE_HOOKS
 * tie each mode to its button, the panel it shows, a factory, and two flags: whether a drag lays
 * out several copies, and whether a preview is drawn. A finished drag asks getPlacePoints for
 * positions, makes a fresh element for each one, and creates them all through a single
 * CommandCreateElements. draw builds the same elements each frame as a preview, update keeps the
 * panels above the tool bar, and wheel events over the entity list scroll it.
 */
#include "toolpaint.h"

#include <algorithm>
#include <cmath>

#include "celloranimationwindow.h"
#include "cheats.h"
#include "commandcreateelements.h"
#include "commandhistory.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozelistbox.h"
#include "dozeshapes.h"
#include "dozetextbutton.h"
#include "dozetogglebuttongroup.h"
#include "editorbutton.h"
#include "editorlook.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "elementwall.h"
#include "layer.h"
#include "leveltoolhost.h"
#include "options.h"
#include "spritetoscreen.h"

namespace {

// clang-format off
constexpr int MODE_BUTTONS_X = 10;
constexpr int MODE_BUTTONS_Y = 25;
constexpr int MODE_BUTTON_WIDTH  = 100;
constexpr int MODE_BUTTON_HEIGHT = 20;
constexpr int ENTITY_LIST_X = 10;
constexpr int ENTITY_LIST_Y = 175;
constexpr int ENTITY_LIST_WIDTH  = 150;
constexpr int ENTITY_LIST_HEIGHT = 400;
constexpr int LIST_COLUMN_RIGHT  = 500;
constexpr int PICKER_X = 20;
constexpr int PICKER_Y = 150;
// Space kept between a panel and the tool bar.
constexpr int PANEL_GAP = 5;
// clang-format on

// The image map's null cell pair: a decoration of it would show nothing.
const char* const NULL_CELL_PAIR = "0null";

// Fixes a widget at the pixel position (x, y) from the parent's top left, without virtual
// coordinates for position or size.
void placeLeftTop(DOZE::Window& widget, int x, int y)
{
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    widget.setPixAlPos(x, y);
}

// Rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
double roundedWhole(double v) { return std::round(v); }

// Makes a default element of type Rect with only its width set. The wall and path modes both start
// from this.
template <class Rect>
boost::shared_ptr<Element> makeRect(double width)
{
    boost::shared_ptr<Rect> rect(new Rect());
    rect->setWidth(width);
    return rect;
}

} // namespace

// What each mode does: its button, its panel's activation, what it places and whether a
// drag lays out copies with a preview at the pointer.
struct ToolPaint::ModeHooks {
    const char* button;
    void (ToolPaint::*activate)();
    void (ToolPaint::*deactivate)();
    boost::shared_ptr<Element> (ToolPaint::*make)() const;
    // When set, a drag lays out copies on the grid through getDragCreationPoints. When not set,
    // one element is placed at the pointer.
    bool copies;
    // When set, draw shows the element at every place point on each frame.
    bool previewed;
};

// clang-format off
const ToolPaint::ModeHooks ToolPaint::MODE_HOOKS[NUM_MODES] = {
    {"Decoration", &ToolPaint::activateDecorationMode, &ToolPaint::deactivateDecorationMode, &ToolPaint::makeDecoration, true,  true},
    {"Entity",     &ToolPaint::activateEntityMode,     &ToolPaint::deactivateEntityMode,     &ToolPaint::makeEntity,     true,  true},
    {"Goo Start",  &ToolPaint::noModeAction,           &ToolPaint::noModeAction,             &ToolPaint::makeGooStart,   false, true},
    {"Wall",       &ToolPaint::noModeAction,           &ToolPaint::noModeAction,             &ToolPaint::makeWall,       false, false},
    {"Path",       &ToolPaint::activatePathMode,       &ToolPaint::noModeAction,             &ToolPaint::makePath,       false, false},
};
// clang-format on

ToolPaint::ToolPaint(LevelToolHost* editor)
    : Tool(editor), editor(editor), modeButtons(std::make_unique<DOZE::ToggleButtonGroup>()),
      entityList(std::make_unique<DOZE::ListBox>()),
      picker(std::make_unique<CellOrAnimationWindow>())
{
    placeLeftTop(*modeButtons, MODE_BUTTONS_X, MODE_BUTTONS_Y);
    modeButtons->setOpacitySelf(1.0);
    for (int i = 0; i < NUM_MODES; ++i) {
        auto* button = new EditorButton(MODE_BUTTON_WIDTH, MODE_BUTTON_HEIGHT);
        button->setText(MODE_HOOKS[i].button);
        // The buttons are stacked downward by index, so the button at index 2 sits 40 pixels below
        // the group's top.
        placeLeftTop(*button, 0, i * MODE_BUTTON_HEIGHT);
        modeButtons->addButton(button);
        // buttons[i] keeps button i, which matches mode i, the same index that itemSelected
        // receives from the group.
        buttons[static_cast<std::size_t>(i)] = button;
    }
    // Sizes the group to the stacked buttons once all of them have been added.
    modeButtons->setFitSize();
    modeButtons->setVisible(false);

    placeLeftTop(*entityList, ENTITY_LIST_X, ENTITY_LIST_Y);
    entityList->setPixSize(ENTITY_LIST_WIDTH, ENTITY_LIST_HEIGHT);
    entityList->setFont(editorlook::FONT);
    // The list neither scrolls to its selection nor takes the wheel itself. messageCallback
    // scrolls it while the pointer is over it.
    entityList->setSelectedScroll(false);
    entityList->setUseScrollWheel(false);
    entityList->setOpacitySelf(1.0);
    entityList->addColumn(0, LIST_COLUMN_RIGHT, DOZE::ColumnDescription::ALIGN_LEFT);
    entityList->setVisible(false);

    picker->setHasOkCancel(false);
    picker->setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    picker->setPixAlPos(PICKER_X, PICKER_Y);
    picker->setVisible(false);

    // The three widgets join the host window here and leave it in the destructor in reverse order.
    for (DOZE::Window* widget :
         {static_cast<DOZE::Window*>(modeButtons.get()),
          static_cast<DOZE::Window*>(entityList.get()), static_cast<DOZE::Window*>(picker.get())})
        editor->getHostWindow()->addWindow(widget);
    // The picker lies beneath the editor's other widgets and dialogs.
    editor->getHostWindow()->moveChildToBottom(picker.get());
    modeButtons->setSelectedIndex(DECORATION);
    // The group's listener is set last, so the selection above is no mode change.
    modeButtons->setListener(this);
    entityList->setListener(this);
    setMode(DECORATION);
}

ToolPaint::~ToolPaint()
{
    editor->getHostWindow()->removeWindow(picker.get());
    editor->getHostWindow()->removeWindow(entityList.get());
    editor->getHostWindow()->removeWindow(modeButtons.get());
}

// --- Modes ---

void ToolPaint::activate()
{
    Tool::activate();
    // The mode buttons show only while the tool is current. The mode itself survives deactivation,
    // so activate brings back its panel.
    modeButtons->setVisible(true);
    activateCurrentMode();
}

void ToolPaint::deactivate()
{
    Tool::deactivate();
    modeButtons->setVisible(false);
    // Every mode's deactivate hook runs, not just the current one, so no panel stays visible,
    // whichever mode was active.
    deactivateAllModes();
}

void ToolPaint::setMode(int newMode)
{
    // Choosing the current mode again does nothing, so its panel and its choice are left as they
    // are.
    if (newMode == mode)
        return;
    mode = newMode;
    deactivateAllModes();
    activateCurrentMode();
}

void ToolPaint::activateCurrentMode()
{
    // A mode outside the table runs no hook.
    if (mode < 0 || mode >= NUM_MODES)
        return;
    void (ToolPaint::*const hook)() = MODE_HOOKS[mode].activate;
    (this->*hook)();
}

void ToolPaint::deactivateAllModes()
{
    for (const ModeHooks& hooks : MODE_HOOKS) {
        void (ToolPaint::*const hook)() = hooks.deactivate;
        (this->*hook)();
    }
    // Also drops the preview, so no element of the previous mode lingers.
    clear();
}

void ToolPaint::clear() { preview.reset(); }

void ToolPaint::update()
{
    // A screen too low for the full panels: the entity list and the picker keep their
    // places and end above the tool bar, which is placed from the bottom left, so that the
    // middle of the screen stays free for painting.
    const int screenHeight = Options::instance()->getHeight();
    const DOZE::Window& bar = *editor->getToolBar();
    // For example, on a screen 600 high with the bar 10 above the bottom and 40 high, barTop is
    // 545, and the list height becomes min(400, 370), which is 370.
    const int barTop = screenHeight - bar.getPixAlPosY() - bar.getPixHeight() - PANEL_GAP;
    entityList->setPixHeight(std::min(ENTITY_LIST_HEIGHT, barTop - ENTITY_LIST_Y));
    // The picker gets the room between its own top and barTop, which is 395 in the example above.
    picker->fitToHeight(barTop - PICKER_Y);
}

void ToolPaint::activateDecorationMode()
{
    picker->setVars();
    picker->setVisible(true);
}

void ToolPaint::deactivateDecorationMode() { picker->setVisible(false); }

void ToolPaint::activateEntityMode()
{
    // The list is rebuilt from the entity definitions each time the mode activates. Null
    // definitions get no row.
    entityList->clear();
    for (const auto& entry : ElementEntityDefs::instance()->getDefs())
        if (entry.second)
            entityList->addItem(entry.second->getName());
    entityList->setVisible(true);
}

void ToolPaint::deactivateEntityMode() { entityList->setVisible(false); }

// The display stays on when the mode is left.
void ToolPaint::activatePathMode() { Cheats::instance()->setShowPaths(true); }

void ToolPaint::itemSelected(DOZE::Window* window, int index)
{
    // The entity list's choice is read when it is needed.
    if (window == modeButtons.get() && index >= 0 && index < NUM_MODES)
        setMode(index);
}

// --- What is placed ---

boost::shared_ptr<ElementEntity> ToolPaint::getSelectedEntityDef() const
{
    // With no row selected, the result is empty, which makeEntity treats as nothing to place.
    if (entityList->getSelected() < 0)
        return boost::shared_ptr<ElementEntity>();
    // Looks the definition up by the row's text, the name that activateEntityMode added.
    return ElementEntityDefs::instance()->getDef(entityList->getSelectedString());
}

boost::shared_ptr<Element> ToolPaint::makeElement() const
{
    // A mode outside the table makes nothing.
    if (mode < 0 || mode >= NUM_MODES)
        return boost::shared_ptr<Element>();
    boost::shared_ptr<Element> (ToolPaint::*const make)() const = MODE_HOOKS[mode].make;
    return (this->*make)();
}

boost::shared_ptr<Element> ToolPaint::makeDecoration() const
{
    const CellOrAnimation choice = picker->getCellOrAnimation();
    // No choice, or the null cell pair, makes nothing, so a drag places nothing and no preview is
    // drawn.
    if (choice.getType() == CellOrAnimation::NONE ||
        (choice.getType() == CellOrAnimation::CELL_PAIR &&
         choice.getCellPairName() == NULL_CELL_PAIR))
        return boost::shared_ptr<Element>();
    boost::shared_ptr<ElementDecoration> decoration(new ElementDecoration());
    decoration->setCellOrAnimation(choice);
    decoration->setNaturalWidth();
    return decoration;
}

boost::shared_ptr<Element> ToolPaint::makeEntity() const
{
    const boost::shared_ptr<ElementEntity> definition = getSelectedEntityDef();
    if (!definition)
        return boost::shared_ptr<Element>();
    boost::shared_ptr<ElementEntity> entity = definition->cloneEntity();
    entity->setToNaturalWidth();
    entity->setAreaFromWidth();
    return entity;
}

boost::shared_ptr<Element> ToolPaint::makeGooStart() const
{
    boost::shared_ptr<ElementGooStart> start(new ElementGooStart());
    start->setDefaultSize();
    return start;
}

boost::shared_ptr<Element> ToolPaint::makeWall() const
{
    return makeRect<ElementWall>(NEW_RECT_WIDTH);
}

boost::shared_ptr<Element> ToolPaint::makePath() const
{
    return makeRect<ElementPath>(NEW_RECT_WIDTH);
}

std::vector<DOZE::Vector2d> ToolPaint::getPlacePoints(const DOZE::Vector2d& start,
                                                      const DOZE::Vector2d& end) const
{
    std::vector<DOZE::Vector2d> points;
    // The prototype is made only to learn whether the mode places anything, and at what size. It
    // is never placed itself.
    const boost::shared_ptr<Element> prototype = makeElement();
    if (!prototype)
        return points;
    // Single-element modes place at the pointer, not at the start or end of the drag.
    if (!MODE_HOOKS[mode].copies) {
        points.push_back(DOZE::Vector2d(getMouseX(), getMouseY()));
        return points;
    }
    // Called before the width and height are read below, the same order that dragReleased and draw
    // follow before positioning.
    prototype->calcOtherVars();
    int sizeX = 0, sizeY = 0, offsetX = 0, offsetY = 0;
    editor->getGridProperties(sizeX, sizeY, offsetX, offsetY);
    // A size that rounds to 0 lays out the start alone (the grid rule refuses to divide).
    editor->getDragCreationPoints(roundedWhole(start.x), roundedWhole(start.y), roundedWhole(end.x),
                                  roundedWhole(end.y), roundedWhole(prototype->getWidth()),
                                  roundedWhole(prototype->getHeight()), sizeX, sizeY, offsetX,
                                  offsetY, editor->getSnapGrid(), points);
    return points;
}

void ToolPaint::dragReleased()
{
    ElementEngine* engine = editor->getElementEngine();
    const int layer = editor->getSelectedLayer();
    // Without a level, or with the selected layer out of range, nothing is created.
    if (engine == nullptr || layer < 0 || layer >= engine->getNumLayers())
        return;
    const std::vector<DOZE::Vector2d> points =
        getPlacePoints(DOZE::Vector2d(getDragStartX(), getDragStartY()),
                       DOZE::Vector2d(getDragEndX(), getDragEndY()));
    if (points.empty())
        return;
    Layer* target = engine->getLayer(layer);
    auto command = std::make_unique<CommandCreateElements>(editor, engine);
    for (const DOZE::Vector2d& p : points) {
        // A fresh element is made for each point, because the prototype from getPlacePoints is not
        // kept. The same mode and choice that produced the points produce the element here.
        const boost::shared_ptr<Element> e = makeElement();
        // Each element asks the target layer for its own priority, in the order of the points.
        e->setDrawPriority(target->createNewFrontPriority());
        e->calcOtherVars();
        e->setPos(p);
        command->addCreateElement(e, layer);
    }
    // All the elements of one drag form a single history step.
    editor->getCommandHistory()->addAndExecute(std::move(command));
}

// --- Pointer, previews and drawing ---

void ToolPaint::followPointerWithPreview()
{
    // The preview made in draw follows the pointer between frames.
    if (preview)
        preview->setPos(DOZE::Vector2d(getMouseX(), getMouseY()));
}

void ToolPaint::messageMouseMove(int x, int y, int button, bool moved)
{
    Tool::messageMouseMove(x, y, button, moved);
    followPointerWithPreview();
}

void ToolPaint::messageMouseDrag(int x, int y, int button, bool moved)
{
    Tool::messageMouseDrag(x, y, button, moved);
    followPointerWithPreview();
}

const DOZE::Window* ToolPaint::panelUnderPointer() const
{
    // Only the current mode's panel can hold the pointer. Modes without a panel return null.
    const DOZE::Window* panel = mode == DECORATION ? static_cast<DOZE::Window*>(picker.get())
                                : mode == ENTITY   ? entityList.get()
                                                   : nullptr;
    if (panel == nullptr || !panel->isVisible())
        return nullptr;
    const DOZE::Input* input = DOZE::Input::instance();
    // Reads the pointer from the input, because neither allowScrollZoom nor this callback is given
    // coordinates.
    return panel->contains(input->getMouseX(), input->getMouseY()) ? panel : nullptr;
}

// The wheel zooms the view unless the pointer is over the visible panel.
bool ToolPaint::allowScrollZoom() const { return panelUnderPointer() == nullptr; }

void ToolPaint::messageCallback(DOZE::DEvent& event)
{
    // The list takes no wheel of its own: only the window last clicked hears it.
    const bool up = event.type == DOZE::DEvent::TYPE_WHEEL_UP;
    if ((up || event.type == DOZE::DEvent::TYPE_WHEEL_DOWN) &&
        panelUnderPointer() == entityList.get())
        entityList->setContentY(entityList->getContentY() +
                                (up ? -1 : 1) * entityList->getWheelStep());
}

void ToolPaint::draw(SpriteCamera* camera)
{
    Tool::draw(camera);
    SpriteToScreen view;
    view.setIsLevelEditor(true);
    // The view follows the selected layer, the same layer whose sprite coordinates the gesture
    // uses.
    editor->setViewToSelectedLayer(view);
    const DOZE::Vector2d pointer(getMouseX(), getMouseY());
    // Without a drag, start and end both sit at the pointer, so the preview shows where a click
    // would place.
    const DOZE::Vector2d start =
        isDragging() ? DOZE::Vector2d(getDragStartX(), getDragStartY()) : pointer;
    const DOZE::Vector2d end =
        isDragging() ? DOZE::Vector2d(getDragEndX(), getDragEndY()) : pointer;

    if (mode >= 0 && mode < NUM_MODES && MODE_HOOKS[mode].previewed) {
        // Made afresh each frame, so that it shows the current choice.
        preview = makeElement();
        if (preview) {
            preview->calcOtherVars();
            // One preview element is moved and drawn at each point that a release would create.
            for (const DOZE::Vector2d& p : getPlacePoints(start, end)) {
                preview->setPos(p);
                preview->initActiveVisualRep();
                preview->draw(&view);
            }
        }
    }

    if (isDragging()) {
        // The drag rectangle is drawn in screen pixels, with its corners rounded to whole pixels.
        DOZE::Shapes::instance()->drawRectEdge(
            nullptr, std::round(view.spriteToScreenX(start.x)),
            std::round(view.spriteToScreenY(start.y)), std::round(view.spriteToScreenX(end.x)),
            std::round(view.spriteToScreenY(end.y)), 1.0, 1.0, 1.0, DRAG_OUTLINE_OPACITY);
    }
}

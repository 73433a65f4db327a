/*
 * Builds the entity-definition editor window and routes its input. Menu buttons save, exit, open
 * the shadow window or pick a background. The list's selection picks the shown definition. Mouse
 * events that land on no child are converted to shape coordinates and passed to the intersection
 * panel. Each frame, updateSelf refits the box, sets the camera from the zoom slider and turns the
 * entity by the angle slider, and draw then draws the entity, its outline and the panel's shapes.
 * savedText holds the registry's file text as of showing or saving, and it is compared with the
 * current text to detect unsaved work.
 */
#include "elemententitydefeditor.h"

#include <algorithm>

#include "backgroundmenu.h"
#include "debugfile.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozepopupmenu.h"
#include "dozeshapes.h"
#include "dozeslider.h"
#include "dozetransition.h"
#include "editorlook.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityshadowwindow.h"
#include "intersectioneditor.h"
#include "options.h"
#include "quitquestionwindow.h"
#include "spritecamera.h"

namespace {

constexpr int LIST_Y = 25;
constexpr int LIST_WIDTH = 250;
constexpr int LIST_HEIGHT = 600;
// Kept between the list and the screen's bottom edge on a screen too low for the full list.
constexpr int LIST_BOTTOM_MARGIN = 10;
constexpr int LIST_COLUMN_RIGHT = 500;
constexpr int SLIDER_RIGHT = 20;
constexpr int SLIDER_WIDTH = 60;
constexpr int ANGLE_SLIDER_BOTTOM = 70;
constexpr int ZOOM_SLIDER_BOTTOM = 20;
constexpr int PANEL_MARGIN = 20;
constexpr int PANEL_Y = 30;
// Limits for the zoom factor, which is twice the slider value; the camera gets the reciprocal of
// that factor.
constexpr double MIN_ZOOM = 0.1;
constexpr double MAX_ZOOM = 10.0;
constexpr double FADE_SECONDS = 0.25;

} // namespace

ElementEntityDefEditor::ElementEntityDefEditor() : kit(*this, this)
{
    setName(NAME);
    setAlwaysActive(false);
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);

    menuBar = std::make_unique<DOZE::MenuBar>();
    addWindow(menuBar.get());
    // Each entry is owned by entries and reports to this window. The returned pointer is what
    // buttonReleased compares against.
    auto addEntry = [this](DOZE::PopupMenu& menu, const std::string& text) {
        entries.push_back(std::make_unique<DOZE::MenuButton>());
        entries.back()->setText(text);
        entries.back()->setListener(this);
        menu.addWindow(entries.back().get());
        return entries.back().get();
    };
    fileMenu = std::make_unique<DOZE::PopupMenu>();
    saveEntry = addEntry(*fileMenu, "Save");
    exitEntry = addEntry(*fileMenu, "Exit");
    editMenu = std::make_unique<DOZE::PopupMenu>();
    shadowEntry = addEntry(*editMenu, "Shadow");
    backgroundMenu = std::make_unique<BackgroundMenu>(this);
    menuBar->addItem("File", fileMenu.get());
    menuBar->addItem("Edit", editMenu.get());
    menuBar->addItem("Background", backgroundMenu->getMenu());
    editorlook::fitMenuBar(*menuBar, {fileMenu.get(), editMenu.get(), backgroundMenu->getMenu()});

    // On a low screen the list is shortened to fit. For example, a 500-pixel screen gives a height
    // of 500 - 25 - 10 = 465.
    definitionList = kit.list(
        0, LIST_Y, LIST_WIDTH,
        std::min(LIST_HEIGHT,
                 DOZE::Manager::currentScreenHeight() - LIST_Y - LIST_BOTTOM_MARGIN),
        LIST_COLUMN_RIGHT);
    // From here on, the kit measures slider offsets from the right and bottom edges.
    kit.setAlign(ALIGN_RIGHT, ALIGN_BOTTOM);
    angleSlider = kit.slider(SLIDER_RIGHT, ANGLE_SLIDER_BOTTOM, SLIDER_WIDTH);
    angleSlider->setSliderValue(0.0);
    zoomSlider = kit.slider(SLIDER_RIGHT, ZOOM_SLIDER_BOTTOM, SLIDER_WIDTH);
    // A slider value of 0.5 gives zoom 0.5 × 2 = 1.0 in updateSelf, so the camera starts at
    // natural scale.
    zoomSlider->setSliderValue(0.5);

    panel = std::make_unique<IntersectionEditor>();
    // Places the panel against the right edge, 20 pixels in and 30 pixels down.
    panel->setPixAlPos(Options::instance()->getWidth() - panel->getPixWidth() - PANEL_MARGIN,
                       PANEL_Y);
    addWindow(panel.get());
    shadowWindow = std::make_unique<EntityShadowWindow>();
    addWindow(shadowWindow.get());
    shadowWindow->setVisible(false);
    quitQuestion = std::make_unique<QuitQuestionWindow>(*this, *this);

    view.setIsLevelEditor(true);
    // Must come after the panel is made, because fitDisplayBox reads the panel's width.
    fitDisplayBox();
    setBackgroundColour(backgroundMenu->getEntry(BackgroundMenu::GREY));
    setVisible(false);
}

ElementEntityDefEditor::~ElementEntityDefEditor() = default;

const std::array<float, 3>& ElementEntityDefEditor::getBackgroundColour() const
{
    return backgroundMenu->getColour();
}

// Own entries are searched first and the background menu's entries second, and the first entry
// whose text matches is returned.
DOZE::MenuButton* ElementEntityDefEditor::findEntry(const std::string& text) const
{
    for (const auto& entry : entries)
        if (entry->getText() == text)
            return entry.get();
    for (int i = 0; i < BackgroundMenu::NUM_ENTRIES; ++i)
        if (backgroundMenu->getEntry(i)->getText() == text)
            return backgroundMenu->getEntry(i);
    return nullptr;
}

void ElementEntityDefEditor::messageBecomeVisible()
{
    repopulateEntityDefs();
    // Taken after each showing, so hasUnsavedWork reports only changes made since then.
    savedText = ElementEntityDefs::instance()->intersectionsXmlText();
}

void ElementEntityDefEditor::repopulateEntityDefs()
{
    definitionList->clear();
    // Definitions for which getUseOthersInterVars is true are left out. List indices therefore
    // cover only the listed names, which setSelectedEntity looks up by string.
    for (const auto& entry : ElementEntityDefs::instance()->getDefs())
        if (!entry.second->getUseOthersInterVars())
            definitionList->addItem(entry.first);
}

void ElementEntityDefEditor::itemSelected(DOZE::Window* window, int index)
{
    if (window == definitionList)
        setSelectedEntity(index);
}

void ElementEntityDefEditor::setSelectedEntity(int index)
{
    if (index < 0) {
        panel->setShapeDefs({});
        return;
    }
    // This is the registry's own prototype, so the panel's edits change the registry directly. The
    // result is null for a name the registry does not know.
    entity = ElementEntityDefs::instance()->getDef(definitionList->getString(index));
    if (!entity) {
        panel->setShapeDefs({});
        return;
    }
    // The fit tries width first and shrinks only if the height overflows. For example, with a box
    // of 500 and a computed height of 800, the width becomes 500 × 500 / 800 = 312.5, which brings
    // the height to 500 when height scales with width.
    const double box = displaySize.y;
    entity->setWidth(box);
    entity->calcOtherVars();
    if (entity->getHeight() > box) {
        entity->setWidth(box * box / entity->getHeight());
        entity->calcOtherVars();
    }
    // The shown width is the unit of shape coordinates, shared with pixParToIntersection and
    // drawShapes.
    displaySize.x = entity->getWidth();
    entity->setPos(displayPosition);
    panel->setShapeDefs(entity->getShapes());
}

void ElementEntityDefEditor::fitDisplayBox()
{
    const Options* options = Options::instance();
    const int left = LIST_WIDTH + BOX_MARGIN;
    const int right = options->getWidth() - panel->getPixWidth() - PANEL_MARGIN - BOX_MARGIN;
    const int top = LIST_Y + BOX_MARGIN;
    const int bottom = options->getHeight() - BOX_MARGIN;
    // The side is the smallest of 500, the room's width and the room's height, but at least 1 so
    // that divisions by it stay defined. For example, a 1024×768 screen with a 300-pixel panel
    // gives left 260, right 694, top 35 and bottom 758. That makes the side min(500, 434, 723) =
    // 434 and the centre (477, 396).
    displaySize.y = std::max(1.0, std::min({DISPLAY_BOX, static_cast<double>(right - left),
                                            static_cast<double>(bottom - top)}));
    displayCentreX = (left + right) / 2;
    displayCentreY = (top + bottom) / 2;
}

DOZE::Vector2d ElementEntityDefEditor::getDisplayCentre() const
{
    return DOZE::Vector2d(displayCentreX, displayCentreY);
}

void ElementEntityDefEditor::setBackgroundColour(DOZE::Button* entry)
{
    backgroundMenu->choose(entry);
}

DOZE::Vector2d ElementEntityDefEditor::pixParToIntersection(int x, int y) const
{
    // Converts parent pixels to this window's pixels and then to screen pixels by adding the
    // window's offset, before passing them through the view.
    const int screenX = pixParToCurX(x) + getLeft();
    const int screenY = pixParToCurY(y) + getTop();
    const DOZE::Vector2d sprite(view.screenToSpriteX(screenX), view.screenToSpriteY(screenY));
    // Measures from the entity's centre. Both axes are divided by the shown width, so a unit has
    // the same length either way, and the left edge of the shown entity lies at x = -0.5.
    return DOZE::Vector2d((sprite.x - displayPosition.x) / displaySize.x,
                          (sprite.y - displayPosition.y) / displaySize.x);
}

bool ElementEntityDefEditor::save()
{
    ElementEntityDefs* registry = ElementEntityDefs::instance();
    // Derived values are recomputed before any write is attempted, even when the write is then
    // declined.
    registry->calcDerivedValues();
    bool written = false;
    if (registry->intersectionsLoadFailed())
        DebugFile::instance()->writeLine("*** ERROR *** Not saving " +
                                         registry->getIntersectionsXmlPath() +
                                         ": it could not be read, and saving would lose it");
    else
        written = registry->writeIntersectionsXML();
    // savedText is updated only after a write, so a failed save still counts as unsaved work.
    if (written)
        savedText = registry->intersectionsXmlText();
    // Refits the selected definition and hands its shapes to the panel again after the recompute.
    setSelectedEntity(definitionList->getSelected());
    return written;
}

bool ElementEntityDefEditor::hasUnsavedWork() const
{
    return ElementEntityDefs::instance()->intersectionsXmlText() != savedText;
}

std::string ElementEntityDefEditor::saveWork()
{
    // Returns an empty string on success; otherwise the message names the file.
    return save() ? std::string()
                  : "Not saved: " + ElementEntityDefs::instance()->getIntersectionsXmlPath() +
                        " could not be read or written.";
}

void ElementEntityDefEditor::exitToMainMenu()
{
    // Fades this window out. When the manager has a child named "mainmenu", that window fades in
    // and moves to the top. save runs after the switch is set up, and its result is not checked.
    setTransition(DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, FADE_SECONDS));
    setAlwaysActive(false);
    DOZE::Manager* manager = DOZE::Manager::instance();
    if (DOZE::Window* mainMenu = manager->getChild("mainmenu")) {
        mainMenu->setTransition(
            DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_IN, FADE_SECONDS));
        mainMenu->setAlwaysActive(true);
        manager->moveChildToTopMes(mainMenu);
    }
    save();
}

void ElementEntityDefEditor::buttonReleased(DOZE::Button* button)
{
    if (button == saveEntry) {
        save();
    } else if (button == exitEntry) {
        exitToMainMenu();
    } else if (button == shadowEntry) {
        // Shadow does nothing until a definition is shown.
        if (entity) {
            shadowWindow->setVars(entity);
            shadowWindow->setVisible(true);
            moveChildToTop(shadowWindow.get());
        }
    } else {
        // Any button other than the three entries is passed to the background menu as a choice.
        setBackgroundColour(button);
    }
}

bool ElementEntityDefEditor::onChild(int x, int y) const
{
    // Converts from parent pixels to this window's pixels before asking the children.
    return someChildContains(pixParToCurX(x), pixParToCurY(y));
}

void ElementEntityDefEditor::messageMousePressed(int x, int y, int button)
{
    // The panel sees the press before the base window handles it.
    if (!onChild(x, y)) {
        const DOZE::Vector2d at = pixParToIntersection(x, y);
        panel->messageMousePressedIntersect(at.x, at.y);
    }
    DOZE::Window::messageMousePressed(x, y, button);
}

void ElementEntityDefEditor::messageMouseDrag(int x, int y, int button, bool moved)
{
    // While a child is active, for example a slider being dragged past its bounds, the shapes do
    // not move.
    if (!onChild(x, y) && !someChildIsActive()) {
        const DOZE::Vector2d at = pixParToIntersection(x, y);
        panel->messageMouseDragIntersect(at.x, at.y);
    }
    DOZE::Window::messageMouseDrag(x, y, button, moved);
}

void ElementEntityDefEditor::messageMouseReleased(int x, int y, int button)
{
    const DOZE::Vector2d at = pixParToIntersection(x, y);
    // A release over a child counts for the panel as a release outside the box, which ends any
    // drag begun there.
    if (onChild(x, y))
        panel->messageMouseReleasedOutIntersect(at.x, at.y);
    else
        panel->messageMouseReleasedIntersect(at.x, at.y);
    DOZE::Window::messageMouseReleased(x, y, button);
}

void ElementEntityDefEditor::messageMouseReleasedOut(int x, int y, int button)
{
    const DOZE::Vector2d at = pixParToIntersection(x, y);
    panel->messageMouseReleasedOutIntersect(at.x, at.y);
    DOZE::Window::messageMouseReleasedOut(x, y, button);
}

void ElementEntityDefEditor::messageCallback(DOZE::DEvent& e)
{
    DOZE::Input* input = DOZE::Input::instance();
    // The mouse position is in screen pixels. Taking off the window's offset and converting to
    // parent pixels reverses the first steps of pixParToIntersection.
    const int parentX = pixCurToParX(input->getMouseX() - getLeft());
    const int parentY = pixCurToParY(input->getMouseY() - getTop());
    if (!onChild(parentX, parentY)) {
        const DOZE::Vector2d at = pixParToIntersection(parentX, parentY);
        panel->directMessageCallback(at.x, at.y, e);
    }
    DOZE::Window::messageCallback(e);
}

void ElementEntityDefEditor::updateSelf()
{
    DOZE::Window::updateSelf();
    const std::array<float, 3>& colour = getBackgroundColour();
    DOZE::Manager::instance()->setFillBack(colour[0], colour[1], colour[2]);
    DOZE::Shapes::instance()->clearDelayDraws();
    // Slider values 0 to 1 give a zoom of 0 to 2, clamped below at 0.1. For example, a slider
    // value of 0.25 gives zoom 0.5 and a camera zoom of 2.0.
    double zoom = zoomSlider->getSliderValue() * 2.0;
    DOZE::clampDouble(zoom, MIN_ZOOM, MAX_ZOOM);
    SpriteCamera camera;
    cameraZoom = 1.0 / zoom;
    camera.setZoom(cameraZoom);
    camera.setIsLevelEditor(true);
    // The origin at the centre of the box's room.
    fitDisplayBox();
    const Options* options = Options::instance();
    // Shifts the view by the box centre minus the screen centre. On a 1024×768 screen with the box
    // centre at (477, 396), the shift is (-35, 12).
    view.setToCamera(&camera, 1.0, 1.0, displayCentreX - options->getWidth() / 2,
                     displayCentreY - options->getHeight() / 2, options->getWidth(),
                     options->getHeight());
    if (entity) {
        // Angle slider values 0 to 1 map to 0 to 360 degrees, and the angle is set again every
        // frame before drawing.
        entity->setAngle(angleSlider->getSliderValue() * 360.0);
        // The visual representation is set up only for definitions with a positive natural size,
        // and draw applies the same test.
        if (entity->getNaturalWidth() > 0 && entity->getNaturalHeight() > 0)
            entity->initActiveVisualRep();
    }
}

void ElementEntityDefEditor::draw()
{
    if (entity) {
        if (entity->getNaturalWidth() > 0 && entity->getNaturalHeight() > 0) {
            entity->drawShadow(&view);
            entity->drawBase(&view);
        }
        const DOZE::Vector2d position = entity->getPos();
        const double halfWidth = entity->getWidth() / 2.0;
        const double halfHeight = entity->getHeight() / 2.0;
        // Outlines the entity's width and height around its centre, in red at half opacity.
        DOZE::Shapes::instance()->drawRectEdge(&view, position.x - halfWidth,
                                               position.y - halfHeight, position.x + halfWidth,
                                               position.y + halfHeight, 1.0, 0.0, 0.0, 0.5);
        // The prototype belongs to the registry, so its turn is undone after drawing; updateSelf
        // applies the slider's angle again next frame.
        entity->setAngle(0.0);
    }
    // Draws the shapes around the same centre and at the same unit width that pixParToIntersection
    // uses, so clicks line up with what is drawn.
    panel->drawShapes(&view, displayPosition, displaySize.x);
    // Draws the shapes queued since updateSelf cleared the queue, before the child windows so that
    // the widgets stay on top.
    DOZE::Shapes::instance()->drawDelayDraws(&view);
    DOZE::Window::draw();
}

/*
 * Edits the spline of one held path element through three press-drag-release modes and a refit
 * button. Each edit takes a copy of the held path from editableCopy, changes its spline and passes
 * it to commit, which resamples it and hands it to elementedit::replace with a history name. The
 * held path becomes the copy only when that replacement succeeds. A move keeps its copy in
 * movedCopy from press to release, changes it in place while the drag runs, hides the level's path
 * as long as the copy exists and commits only if the spline changed. update re-reads the single
 * selection every frame, so selecting another path abandons any move and takes that path.
 */
#include "toolpath.h"

#include <algorithm>
#include <limits>

#include "cheats.h"
#include "dozecheckbox.h"
#include "dozemath.h"
#include "dozepath.h"
#include "dozetextbutton.h"
#include "dozetogglebuttongroup.h"
#include "editorbutton.h"
#include "editorlook.h"
#include "elementedit.h"
#include "elementpath.h"
#include "leveltoolhost.h"
#include "options.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "worlddebugflags.h"

namespace {

// Button i of the group reports index i, which itemSelected passes to setMode, so this order must
// match MODE_ADD, MODE_REMOVE, MODE_MOVE.
constexpr const char* MODE_TEXTS[] = {"Add Point", "Remove Point", "Move Point"};
constexpr int GROUP_X = 10;
constexpr int GROUP_Y = 20;
constexpr int MODE_BUTTON_WIDTH = 100;
constexpr int MODE_BUTTON_HEIGHT = 20;
constexpr int BOX_X = 20;
constexpr int LOCK_ROTATION_Y = 150;
constexpr int LOCK_DISTANCE_Y = 170;
constexpr int SIZE_BUTTON_X = 20;
constexpr int SIZE_BUTTON_Y = 210;
constexpr int SIZE_BUTTON_WIDTH = 160;
constexpr int SIZE_BUTTON_HEIGHT = 30;

// Switches the widget from virtual coordinates to pixels measured from the parent's top-left, so
// every layout constant above is in pixels.
void placeTopLeft(DOZE::Window& widget, int x, int y)
{
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setAlign(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    widget.setPixAlPos(x, y);
}

// Only the initial state differs between the two locks: rotation starts checked and distance
// unchecked.
std::unique_ptr<DOZE::CheckBox> makeLockBox(const char* text, int y, bool checked)
{
    auto box = editorlook::overLevelCheckBox(text);
    placeTopLeft(*box, BOX_X, y);
    box->setSelected(checked);
    return box;
}

// The index of the nearest point position strictly within GRAB_DISTANCE of p (lowest index
// on ties), -1 for none; distance receives its distance.
int nearestPoint(const DOZE::Path& spline, const DOZE::Vector2d& p, double& distance)
{
    int nearest = -1;
    // With no hit the distance stays GRAB_DISTANCE, so callers must test the index, not the
    // distance.
    distance = ToolPath::GRAB_DISTANCE;
    for (int i = 0; i < spline.getNumSplinePoints(); ++i) {
        const double d = (spline.getSplinePoint(i).pos - p).getLength();
        if (d < distance) {
            nearest = i;
            distance = d;
        }
    }
    return nearest;
}

// Same count and equal points in the same order means a move changed nothing, and
// movePointReleased then records no history step.
bool sameSpline(const DOZE::Path& a, const DOZE::Path& b)
{
    if (a.getNumSplinePoints() != b.getNumSplinePoints())
        return false;
    for (int i = 0; i < a.getNumSplinePoints(); ++i)
        if (!(a.getSplinePoint(i) == b.getSplinePoint(i)))
            return false;
    return true;
}

} // namespace

// Registers the tool as listener of the mode group and the size button, and adds all four widgets
// to the host window as children.
ToolPath::ToolPath(LevelToolHost* editor)
    : Tool(editor), editor(editor), modeGroup(std::make_unique<DOZE::ToggleButtonGroup>()),
      lockRotation(makeLockBox("Lock Coef Rotation", LOCK_ROTATION_Y, true)),
      lockDistance(makeLockBox("Lock Coef Distance", LOCK_DISTANCE_Y, false)),
      sizeButton(std::make_unique<EditorButton>(SIZE_BUTTON_WIDTH, SIZE_BUTTON_HEIGHT))
{
    placeTopLeft(*modeGroup, GROUP_X, GROUP_Y);
    modeGroup->setOpacitySelf(1.0);
    modeGroup->setListener(this);
    // Stacks the three mode buttons MODE_BUTTON_HEIGHT apart, so they touch with no gap.
    for (int i = 0; i < 3; ++i) {
        auto* button = new EditorButton(MODE_BUTTON_WIDTH, MODE_BUTTON_HEIGHT);
        button->setText(MODE_TEXTS[i]);
        placeTopLeft(*button, 0, i * MODE_BUTTON_HEIGHT);
        modeGroup->addButton(button);
    }
    modeGroup->setFitSize();
    sizeButton->setText("Set Entity Size");
    placeTopLeft(*sizeButton, SIZE_BUTTON_X, SIZE_BUTTON_Y);
    sizeButton->setListener(this);
    for (DOZE::Window* widget : {static_cast<DOZE::Window*>(modeGroup.get()),
                                 static_cast<DOZE::Window*>(lockRotation.get()),
                                 static_cast<DOZE::Window*>(lockDistance.get()),
                                 static_cast<DOZE::Window*>(sizeButton.get())})
        editor->getHostWindow()->addWindow(widget);
    // Hides the widgets until activation, then selects Add in both the group and the tool so the
    // highlighted button matches mode.
    deactivate();
    modeGroup->setSelectedIndex(MODE_ADD);
    setMode(MODE_ADD);
}

// Detaches the four widgets from the host window; the unique_ptr members then destroy them.
ToolPath::~ToolPath()
{
    for (DOZE::Window* widget : {static_cast<DOZE::Window*>(modeGroup.get()),
                                 static_cast<DOZE::Window*>(lockRotation.get()),
                                 static_cast<DOZE::Window*>(lockDistance.get()),
                                 static_cast<DOZE::Window*>(sizeButton.get())})
        editor->getHostWindow()->removeWindow(widget);
}

void ToolPath::setWidgetsVisible(bool visible)
{
    modeGroup->setVisible(visible);
    lockRotation->setVisible(visible);
    lockDistance->setVisible(visible);
    sizeButton->setVisible(visible);
}

// Any move in progress is dropped before the selection is read.
void ToolPath::activate()
{
    Tool::activate();
    endMove();
    const boost::shared_ptr<Element> selected =
        elementedit::singleSelected(*editor, Element::TYPE_PATH);
    setWidgetsVisible(static_cast<bool>(selected));
    // Without a single selected path the widgets stay hidden and path keeps whatever it held
    // before.
    if (!selected)
        return;
    path = boost::static_pointer_cast<ElementPath>(selected);
    // The cheats keep the switch the player sees; the world draws paths by its own flag.
    Cheats::instance()->setShowPaths(true);
    WorldDebugFlags::setShowPaths(true);
}

void ToolPath::deactivate()
{
    Tool::deactivate();
    // A move that has not been released is dropped here without being committed.
    endMove();
    setWidgetsVisible(false);
}

void ToolPath::newLevelLoaded()
{
    // The held path belongs to the level that went.
    endMove();
    path.reset();
}

void ToolPath::update()
{
    Tool::update();
    followSelection();
}

void ToolPath::followSelection()
{
    const boost::shared_ptr<Element> selected =
        elementedit::singleSelected(*editor, Element::TYPE_PATH);
    // An empty or non-path selection leaves the held path alone; only a different path replaces it
    // and abandons the move.
    if (selected && selected != path) {
        endMove();
        path = boost::static_pointer_cast<ElementPath>(selected);
    }
}

void ToolPath::itemSelected(DOZE::Window* window, int index)
{
    // Events from other windows and indices outside the three modes are ignored.
    if (window == modeGroup.get() && index >= MODE_ADD && index <= MODE_MOVE)
        setMode(index);
}

void ToolPath::buttonReleased(DOZE::Button* button)
{
    if (button == sizeButton.get())
        setEntitySize();
}

void ToolPath::messageMousePressed(int x, int y, int button)
{
    Tool::messageMousePressed(x, y, button);
    // The press point is read from the base tool's drag start once Tool::messageMousePressed has
    // run.
    const DOZE::Vector2d p(getDragStartX(), getDragStartY());
    if (!path)
        return;
    // Add and remove finish on the press; move only grabs here and finishes on the release.
    if (mode == MODE_ADD)
        addPoint(p);
    else if (mode == MODE_REMOVE)
        removePoint(p);
    else if (mode == MODE_MOVE)
        movePointPress(p);
}

void ToolPath::messageMouseDrag(int x, int y, int button, bool moved)
{
    Tool::messageMouseDrag(x, y, button, moved);
    if (path && mode == MODE_MOVE)
        movePointDrag(DOZE::Vector2d(getMouseX(), getMouseY()));
}

void ToolPath::messageMouseReleased(int x, int y, int button)
{
    Tool::messageMouseReleased(x, y, button);
    if (path && mode == MODE_MOVE)
        movePointReleased(DOZE::Vector2d(getDragEndX(), getDragEndY()));
}

void ToolPath::messageMouseReleasedOut(int x, int y, int button)
{
    Tool::messageMouseReleasedOut(x, y, button);
    if (path && mode == MODE_MOVE)
        movePointReleasedOut(DOZE::Vector2d(getDragEndX(), getDragEndY()));
}

// The held path may have left the level since it was taken; it is then forgotten, so later edits
// do nothing until another path is selected.
boost::shared_ptr<ElementPath> ToolPath::editableCopy()
{
    if (!path || !elementedit::inLevel(*editor, path.get())) {
        path.reset();
        return {};
    }
    return boost::shared_ptr<ElementPath>(new ElementPath(*path));
}

void ToolPath::commit(const boost::shared_ptr<ElementPath>& edited, const char* name)
{
    // Resamples before the copy enters the level; the held pointer moves to the copy only when
    // replace reports success.
    edited->getPath().segmentPath();
    if (elementedit::replace(*editor, path, edited, name))
        path = edited;
}

void ToolPath::addPoint(const DOZE::Vector2d& p)
{
    const boost::shared_ptr<ElementPath> edited = editableCopy();
    if (!edited)
        return;
    DOZE::Path& spline = edited->getPath();
    // A new point gets horizontal handles HANDLE_LENGTH long on both sides.
    DOZE::SplinePoint point(p, DOZE::Vector2d(-HANDLE_LENGTH, 0.0),
                            DOZE::Vector2d(HANDLE_LENGTH, 0.0));
    const int count = spline.getNumSplinePoints();
    // Aims the last point's out handle and the new point's in handle along the line between them.
    // Example: last at (0,0) and new at (30,40) give towards (0.6,0.8), last.coefOut (12,16) and
    // point.coefIn (-12,-16).
    if (count > 0) {
        DOZE::SplinePoint last = spline.getSplinePoint(count - 1);
        DOZE::Vector2d towards = p - last.pos;
        towards.normalize();
        last.coefOut = towards * HANDLE_LENGTH;
        spline.setSplinePoint(count - 1, last);
        point.coefIn = towards * -HANDLE_LENGTH;
    }
    spline.addPoint(point);
    commit(edited, "Add Path Point");
}

void ToolPath::removePoint(const DOZE::Vector2d& p)
{
    double distance = 0.0;
    // A miss is detected on the held path, so no copy is made. The index is found again on the
    // copy, which has the same points.
    if (!path || nearestPoint(path->getPath(), p, distance) < 0)
        return;
    const boost::shared_ptr<ElementPath> edited = editableCopy();
    if (!edited)
        return;
    edited->getPath().removePoint(nearestPoint(edited->getPath(), p, distance));
    commit(edited, "Remove Path Point");
}

void ToolPath::movePointPress(const DOZE::Vector2d& p)
{
    endMove();
    const boost::shared_ptr<ElementPath> edited = editableCopy();
    if (!edited)
        return;
    const DOZE::Path& spline = edited->getPath();
    double pointDistance = 0.0;
    const int nearest = nearestPoint(spline, p, pointDistance);
    int handleIndex = -1;
    int handlePart = PART_NONE;
    double handleDistance = GRAB_DISTANCE;
    // Scans the in handle and then the out handle of each point, keeping the nearest within
    // GRAB_DISTANCE, with the same strict test as nearestPoint.
    for (int i = 0; i < spline.getNumSplinePoints(); ++i) {
        const DOZE::SplinePoint sp = spline.getSplinePoint(i);
        for (const int part : {PART_IN, PART_OUT}) {
            const DOZE::Vector2d handle = sp.pos + (part == PART_IN ? sp.coefIn : sp.coefOut);
            const double d = (handle - p).getLength();
            if (d < handleDistance) {
                handleIndex = i;
                handlePart = part;
                handleDistance = d;
            }
        }
    }
    // A handle wins when no point is hit or when it is at least as near. A point at 10 units and a
    // handle at 10 units grabs the handle.
    if (handleIndex >= 0 && (nearest < 0 || handleDistance <= pointDistance)) {
        const DOZE::SplinePoint sp = spline.getSplinePoint(handleIndex);
        pointIndex = handleIndex;
        grabbedPart = handlePart;
        // For a handle the offset is taken from the coefficient rather than from its screen
        // position, so movePointDrag produces a new coefficient directly.
        grabOffset = (handlePart == PART_IN ? sp.coefIn : sp.coefOut) - p;
    } else if (nearest >= 0) {
        pointIndex = nearest;
        grabbedPart = PART_POINT;
        grabOffset = spline.getSplinePoint(nearest).pos - p;
    } else {
        // Nothing within reach: no move starts and the copy is discarded.
        return;
    }
    moving = true;
    movedCopy = edited;
}

void ToolPath::movePointDrag(const DOZE::Vector2d& p)
{
    // Stale grab values after endMove do nothing, because moving is false and movedCopy is empty.
    if (!moving || !movedCopy || pointIndex < 0 ||
        pointIndex >= movedCopy->getPath().getNumSplinePoints())
        return;
    DOZE::Path& spline = movedCopy->getPath();
    DOZE::SplinePoint sp = spline.getSplinePoint(pointIndex);
    // The new position for a point, or the new coefficient for a handle. Example: point (100,0),
    // coefOut (20,0), press at (118,3) gives offset (-98,-3); the pointer at (128,3) gives q =
    // (30,0), so the handle follows the pointer by 10.
    const DOZE::Vector2d q = p + grabOffset;
    if (grabbedPart == PART_POINT) {
        sp.pos = q;
    } else {
        DOZE::Vector2d& dragged = grabbedPart == PART_OUT ? sp.coefOut : sp.coefIn;
        DOZE::Vector2d& other = grabbedPart == PART_OUT ? sp.coefIn : sp.coefOut;
        dragged = q;
        // The length first: a handle of length 0 has no direction to keep, so turning it
        // before it has a length would leave it on the dragged handle's side.
        if (lockDistance->getSelected())
            other.setR(dragged.getLength());
        // Turns the other handle 180 degrees round from the dragged one, so the two stay opposite.
        if (lockRotation->getSelected())
            other.setTheta(DOZE::aTan2Deg(-dragged.y, dragged.x) + 180.0);
    }
    // Resampling on every drag step keeps the drawn copy's curve current.
    spline.setSplinePoint(pointIndex, sp);
    spline.segmentPath();
}

void ToolPath::movePointReleased(const DOZE::Vector2d& p)
{
    // Applies the final pointer position first, so the release point counts even without a last
    // drag event.
    movePointDrag(p);
    // A click that moved nothing records no history step. endMove runs whether or not a commit
    // happened.
    if (moving && movedCopy && path && !sameSpline(movedCopy->getPath(), path->getPath()))
        commit(movedCopy, "Move Path Point");
    endMove();
}

void ToolPath::endMove()
{
    // pointIndex, grabbedPart and grabOffset keep their values; only moving and the copy are
    // cleared.
    moving = false;
    movedCopy.reset();
}

void ToolPath::setEntitySize()
{
    // A path without points is rejected before any copy is made.
    if (!path || path->getPath().getNumSplinePoints() < 1)
        return;
    const boost::shared_ptr<ElementPath> edited = editableCopy();
    if (!edited)
        return;
    const DOZE::Path& spline = edited->getPath();
    // Only point positions count; handles are ignored. Example: points (0,0), (100,40) and
    // (60,-20) give low (0,-20) and high (100,40), hence width 100, height 60 and position
    // (50,10).
    DOZE::Vector2d low = spline.getSplinePoint(0).pos;
    DOZE::Vector2d high = low;
    for (int i = 1; i < spline.getNumSplinePoints(); ++i) {
        const DOZE::Vector2d pos = spline.getSplinePoint(i).pos;
        low = DOZE::Vector2d(std::min(low.x, pos.x), std::min(low.y, pos.y));
        high = DOZE::Vector2d(std::max(high.x, pos.x), std::max(high.y, pos.y));
    }
    edited->setWidth(elementedit::clampSize(high.x - low.x));
    edited->setHeight(elementedit::clampSize(high.y - low.y));
    edited->setPosLeavePathUnchanged((low + high) * 0.5);
    commit(edited, "Set Entity Size");
}

void ToolPath::addDontDrawElements(std::list<boost::shared_ptr<Element>>& elements)
{
    // Only while a move's copy exists is the level's path hidden, so the path is not drawn twice.
    if (movedCopy && path)
        elements.push_back(path);
}

void ToolPath::draw(SpriteCamera* camera)
{
    Tool::draw(camera);
    // During a move the copy is drawn in place of the held path.
    ElementPath* shown = movedCopy ? movedCopy.get() : path.get();
    if (shown == nullptr)
        return;
    const Options* options = Options::instance();
    SpriteToScreen view;
    view.setToCamera(camera, 1.0, 1.0, 0, 0, options->getWidth(), options->getHeight());
    shown->draw(&view);
}

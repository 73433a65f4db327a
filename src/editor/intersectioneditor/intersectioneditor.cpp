/*
 * A draggable window for editing a ShapeDefs list of circles and convex polygons. Three buttons
 * add a circle, add a polygon or remove the selected shape. The list picks the shape, and a
 * three-button group chooses whether presses add, move or remove polygon points. The press handler
 * records the starting state, the drag handler applies the total movement since the press, and
 * release ends the drag. Every change to the shapes increments revision. A, D, S and W nudge the
 * nearest polygon point, and drawShapes paints the selected shape green.
 */
#include "intersectioneditor.h"

#include "dozecolour.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozelistbox.h"
#include "dozetextbutton.h"
#include "dozetogglebuttongroup.h"
#include "editorbutton.h"
#include "shapedefcircle.h"
#include "shapedefconpoly.h"
#include "shapedefs.h"

#include <memory>

namespace {

constexpr int BUTTON_X = 20;
constexpr int BUTTON_WIDTH = 200;
constexpr int LIST_Y = 130;
constexpr int LIST_SIZE = 150;
constexpr int LIST_HEIGHT = 100;
constexpr int GROUP_Y = 260;
constexpr int MODE_STEP = 30;
constexpr const char* MODE_TEXTS[] = {"Add", "Move", "Remove"};
constexpr double NEW_CIRCLE_RADIUS = 0.5;
constexpr double RESET_RADIUS = 10.0;
constexpr int WHITE = 0;
constexpr int GREEN = 4;

// A nudge key: its letter and the direction it moves a point.
struct NudgeKey {
    char letter;
    double dx, dy;
};
// Offsets in units of NUDGE: A and D move along x, and W and S along y.
constexpr NudgeKey NUDGE_KEYS[] = {{'A', -1, 0}, {'D', 1, 0}, {'S', 0, 1}, {'W', 0, -1}};

} // namespace

IntersectionEditor::IntersectionEditor() : DOZE::FancyWindow(SMALL, false, ""), kit(*this, this)
{
    setName(NAME);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(WIDTH, HEIGHT);
    setCenterX();
    setCenterY();
    setDraggable(true);
    setAlwaysActive(false);
    addCircleButton = kit.button("Add Circle", BUTTON_X, 30, BUTTON_WIDTH);
    addPolyButton = kit.button("Add Convex Poly", BUTTON_X, 60, BUTTON_WIDTH);
    removeButton = kit.button("Remove Convex Poly", BUTTON_X, 90, BUTTON_WIDTH);
    shapeList = kit.list(BUTTON_X, LIST_Y, LIST_SIZE, LIST_HEIGHT, 500);
    shapeList->setSelectedScroll(false);
    auto group = std::make_unique<DOZE::ToggleButtonGroup>();
    group->setUseVirtCoordPos(false, false);
    group->setUseVirtCoordDim(false, false);
    group->setPixAlPos(BUTTON_X, GROUP_Y);
    group->setPixSize(LIST_SIZE, LIST_HEIGHT);
    // The buttons stack 30 apart at y 0, 30 and 60 inside the group, in the order Add, Move,
    // Remove; modeButtons keeps them for getButton and activateShape.
    for (int i = 0; i < 3; ++i) {
        auto* button = new EditorButton(LIST_SIZE, WidgetKit::BUTTON_HEIGHT);
        button->setText(MODE_TEXTS[i]);
        button->setUseVirtCoordPos(false, false);
        button->setUseVirtCoordDim(false, false);
        button->setPixAlPos(0, MODE_STEP * i);
        group->addButton(button);
        modeButtons[i] = button;
    }
    // group is empty after the move, so from here on the group is reached through pointModes.
    pointModes = kit.adopt(std::move(group));
}

IntersectionEditor::~IntersectionEditor() = default;

// Looks buttons up by caption, the action buttons before the mode buttons; nullptr when no caption
// matches.
DOZE::TextButton* IntersectionEditor::getButton(const std::string& text) const
{
    for (DOZE::TextButton* button : {addCircleButton, addPolyButton, removeButton})
        if (button->getText() == text)
            return button;
    for (DOZE::TextButton* button : modeButtons)
        if (button->getText() == text)
            return button;
    return nullptr;
}

// mode indexes the group in Add, Move, Remove order.
void IntersectionEditor::setPointMode(int mode) { pointModes->setSelectedIndex(mode); }

// Clears any drag in progress, so a press on a new or rebuilt shape starts fresh.
void IntersectionEditor::resetDrag()
{
    movingCircle = false;
    resizingCircle = false;
    circleRadiusAtPress = RESET_RADIUS;
    pointIndex = -1;
    movingPoint = false;
}

void IntersectionEditor::setShapeDefs(const boost::shared_ptr<ShapeDefs>& newShapes)
{
    shapes = newShapes;
    // Rows follow getShapes order, so a list index is also a shape index; a null list leaves the
    // list empty.
    shapeList->clear();
    if (shapes)
        for (const auto& shape : shapes->getShapes())
            shapeList->addItem(shape->getTypeName());
    resetDrag();
}

boost::shared_ptr<ShapeDef> IntersectionEditor::getSelectedShape() const
{
    const int index = shapeList->getSelected();
    // A stale or negative list index gives an empty pointer instead of reading past the shapes.
    if (!shapes || index < 0 || index >= static_cast<int>(shapes->getShapes().size()))
        return {};
    return shapes->getShapes()[index];
}

ShapeDefConPoly* IntersectionEditor::selectedPolygon() const
{
    const boost::shared_ptr<ShapeDef> shape = getSelectedShape();
    // Only a TYPE_POLY shape reaches the static_cast below.
    if (!shape || shape->getType() != ShapeDef::TYPE_POLY)
        return nullptr;
    return static_cast<ShapeDefConPoly*>(shape.get());
}

void IntersectionEditor::activateShape(const boost::shared_ptr<ShapeDef>& shape)
{
    // A null shape or another shape type leaves shapeKind and the mode buttons as they were; the
    // mode buttons show only for polygons.
    if (shape &&
        (shape->getType() == ShapeDef::TYPE_POLY || shape->getType() == ShapeDef::TYPE_CIRCLE)) {
        shapeKind = shape->getType();
        for (DOZE::TextButton* button : modeButtons)
            button->setVisible(shapeKind == ShapeDef::TYPE_POLY);
    }
    resetDrag();
}

void IntersectionEditor::rebuildAndSelectLast()
{
    setShapeDefs(shapes);
    // The list has just been rebuilt, so its last row is getNumItems() - 1.
    shapeList->setSelected(shapeList->getNumItems() - 1);
}

void IntersectionEditor::buttonReleased(DOZE::Button* button)
{
    // Without a shape list, every button does nothing.
    if (!shapes)
        return;
    if (button == addCircleButton) {
        auto circle = boost::shared_ptr<ShapeDefCircle>(new ShapeDefCircle());
        circle->setCenter(DOZE::Vector2d(0.0, 0.0));
        circle->setRadius(NEW_CIRCLE_RADIUS);
        shapes->addShape(circle);
        ++revision;
        rebuildAndSelectLast();
    } else if (button == addPolyButton) {
        shapes->addShape(boost::shared_ptr<ShapeDef>(new ShapeDefConPoly()));
        ++revision;
        rebuildAndSelectLast();
    } else if (button == removeButton) {
        const int index = shapeList->getSelected();
        // Removes a shape only at a valid selected index, then rebuilds the list.
        if (index >= 0 && index < static_cast<int>(shapes->getShapes().size())) {
            shapes->removeShape(index);
            ++revision;
            setShapeDefs(shapes);
        }
    }
}

void IntersectionEditor::itemSelected(DOZE::Window* window, int index)
{
    // Negative indexes and events from other windows are ignored.
    if (window == shapeList && index >= 0)
        activateShape(getSelectedShape());
}

int IntersectionEditor::getClosestPoint(const ShapeDefConPoly* polygon,
                                        const DOZE::Vector2d& position)
{
    if (polygon == nullptr)
        return -1;
    // Ties keep the lower index; a null polygon or one without points gives -1.
    int closest = -1;
    double best = 0.0;
    for (int i = 0; i < polygon->getNumPoints(); ++i) {
        const double distance = (polygon->getPoint(i) - position).getLength();
        if (closest < 0 || distance < best) {
            closest = i;
            best = distance;
        }
    }
    return closest;
}

void IntersectionEditor::messageMousePressedIntersect(double x, double y)
{
    const DOZE::Vector2d position(x, y);
    pressPosition = position;
    const boost::shared_ptr<ShapeDef> shape = getSelectedShape();
    if (!shape)
        return;
    // The polygon branch goes by shapeKind, the kind last activated from the list, and still needs
    // the selection to be a polygon.
    if (shapeKind == ShapeDef::TYPE_POLY) {
        ShapeDefConPoly* polygon = selectedPolygon();
        if (polygon == nullptr)
            return;
        const int mode = pointModes->getSelectedIndex();
        if (mode == MODE_ADD) {
            const int before = polygon->getNumPoints();
            polygon->addPoint(position, true);
            // revision moves only when the point count changed.
            if (polygon->getNumPoints() != before)
                ++revision;
        } else if (mode == MODE_REMOVE) {
            const int closest = getClosestPoint(polygon, position);
            if (closest >= 0) {
                polygon->removePoint(closest);
                ++revision;
            }
        } else if (mode == MODE_MOVE) {
            // Only remembers the point and its position; the drag handler moves it.
            pointIndex = getClosestPoint(polygon, position);
            if (pointIndex >= 0) {
                movingPoint = true;
                pointAtPress = polygon->getPoint(pointIndex);
            }
        }
    } else if (shape->getType() == ShapeDef::TYPE_CIRCLE) {
        auto* circle = static_cast<ShapeDefCircle*>(shape.get());
        const double distance = (position - circle->getCenter()).getLength();
        // A press at half the radius or more resizes: with radius 4, a press 2 units from the
        // centre resizes and one 1.5 units away moves.
        if (distance >= circle->getRadius() / 2.0) {
            resizingCircle = true;
            movingCircle = false;
            circleRadiusAtPress = circle->getRadius();
        } else {
            movingCircle = true;
            circleCentreAtPress = circle->getCenter();
        }
    }
}

void IntersectionEditor::messageMouseDragIntersect(double x, double y)
{
    const DOZE::Vector2d position(x, y);
    // Measured from the press, not from the last event, so each drag event sets the absolute
    // result.
    const DOZE::Vector2d delta = position - pressPosition;
    const boost::shared_ptr<ShapeDef> shape = getSelectedShape();
    if (!shape)
        return;
    if (shapeKind == ShapeDef::TYPE_POLY) {
        ShapeDefConPoly* polygon = selectedPolygon();
        // Writes, and bumps revision, only when the point actually moves.
        if (movingPoint && polygon && pointIndex >= 0 && pointIndex < polygon->getNumPoints() &&
            polygon->getPoint(pointIndex) != pointAtPress + delta) {
            polygon->setPoint(pointIndex, pointAtPress + delta);
            ++revision;
        }
    } else if (shape->getType() == ShapeDef::TYPE_CIRCLE) {
        auto* circle = static_cast<ShapeDefCircle*>(shape.get());
        const DOZE::Vector2d centre = circle->getCenter();
        const double radius = circle->getRadius();
        if (movingCircle)
            circle->setCenter(circleCentreAtPress + delta);
        if (resizingCircle) {
            // A press on the centre itself gives no proportion: the radius stays.
            const double atPress = (pressPosition - circle->getCenter()).getLength();
            // The radius scales by the distance now over the distance at the press: radius 4 at
            // the press, 2 units then and 3 now give 6.
            if (atPress > 0.0)
                circle->setRadius(circleRadiusAtPress *
                                  (position - circle->getCenter()).getLength() / atPress);
        }
        // Compared with the values before this event, so a drag that changes nothing leaves
        // revision alone.
        if (circle->getCenter() != centre || circle->getRadius() != radius)
            ++revision;
    }
}

void IntersectionEditor::messageMouseReleasedIntersect(double, double)
{
    // pointIndex stays, so it names the last moved point until resetDrag.
    movingCircle = false;
    resizingCircle = false;
    movingPoint = false;
}

void IntersectionEditor::messageMouseReleasedOutIntersect(double x, double y)
{
    // A release outside the window ends the drag the same way.
    messageMouseReleasedIntersect(x, y);
}

void IntersectionEditor::directMessageCallback(double x, double y, DOZE::DEvent& e)
{
    if (e.type != DOZE::DEvent::TYPE_KEY_DOWN)
        return;
    // The key code is KEY_A plus the letter's distance from 'A'.
    for (const NudgeKey& key : NUDGE_KEYS)
        if (e.key == DOZE::Input::KEY_A + (key.letter - 'A'))
            moveClosestPoint(x, y, key.dx * NUDGE, key.dy * NUDGE);
}

void IntersectionEditor::moveClosestPoint(double x, double y, double dx, double dy)
{
    ShapeDefConPoly* polygon = selectedPolygon();
    const int closest = getClosestPoint(polygon, DOZE::Vector2d(x, y));
    // No polygon selected, or a polygon without points, leaves everything unchanged.
    if (closest < 0)
        return;
    polygon->setPoint(closest, polygon->getPoint(closest) + DOZE::Vector2d(dx, dy));
    ++revision;
}

void IntersectionEditor::drawShapes(SpriteToScreen* view, const DOZE::Vector2d& position,
                                    double scale) const
{
    if (!shapes)
        return;
    const boost::shared_ptr<ShapeDef> selected = getSelectedShape();
    // Every shape is drawn in list order, the selected one in GREEN and the rest in WHITE.
    for (const auto& shape : shapes->getShapes())
        shape->draw(view, position, 0.0, scale, false,
                    DOZE::Colour(shape == selected ? GREEN : WHITE), false);
}

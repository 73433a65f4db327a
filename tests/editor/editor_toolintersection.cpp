// The intersection tool driven as the user drives it in the program's level editor: a wall
// chosen with the select tool, its shapes shown in the panel, a circle resized and moved and a
// polygon point moved over the level, "Set Entity Size" refitting the wall, each edit one
// undoable step, and the edited wall saved and read back.
#include "tooltest.h"

#include <vector>

#include "commandhistory.h"
#include "dozecheckbox.h"
#include "dozelistbox.h"
#include "dozetextbutton.h"
#include "dozetogglebuttongroup.h"
#include "editortestsupport.h"
#include "elementwall.h"
#include "intersectioneditor.h"
#include "leveleditor.h"
#include "shapedefcircle.h"
#include "shapedefconpoly.h"
#include "shapedefs.h"
#include "toolintersection.h"
#include "toolselect.h"

namespace {

using WallPtr = boost::shared_ptr<ElementWall>;

// With a width of 100, a shape coordinate of 0.1 is 10 sprite units from this position.
const DOZE::Vector2d WALL_POS(-60.0, -20.0);
constexpr double WALL_WIDTH = 100.0;

// Shape centres and radii are fractions of the wall's width, not sprite units.
boost::shared_ptr<ShapeDef> circle(const DOZE::Vector2d& centre, double radius)
{
    boost::shared_ptr<ShapeDefCircle> made(new ShapeDefCircle());
    made->setCenter(centre);
    made->setRadius(radius);
    return made;
}

boost::shared_ptr<ShapeDef> polygon(const std::vector<DOZE::Vector2d>& points)
{
    boost::shared_ptr<ShapeDefConPoly> made(new ShapeDefConPoly());
    for (const DOZE::Vector2d& p : points)
        made->addPoint(p, true);
    return made;
}

class ToolIntersectionTest : public ToolTest {
protected:
    // A wall at WALL_POS, WALL_WIDTH wide and high, with the shapes, selected with the select
    // tool; then the intersection tool chosen.
    void startWith(const std::vector<boost::shared_ptr<ShapeDef>>& shapes)
    {
        // The wall's height equals its width, so shape fractions scale the same way on both axes.
        WallPtr created(new ElementWall());
        created->init();
        created->setPos(WALL_POS);
        created->setWidth(WALL_WIDTH);
        created->setHeight(WALL_WIDTH);
        for (const auto& shape : shapes)
            created->getShapes()->addShape(shape);
        addAndSelect(created, ToolSelect::WALLS);
        // An ASSERT inside addAndSelect only returns from that helper, so its fatal failure has to
        // be checked here.
        if (HasFatalFailure())
            return;
        // Clearing the history makes the step counts in each test start from the tool's own edits.
        history().clear();
        chooseTool(LevelEditor::TOOL_INTERSECTION);
        // Choosing the tool with the wall selected is what makes the tool hold that wall.
        tool = dynamic_cast<ToolIntersection*>(editor->getCurrentTool());
        ASSERT_NE(tool, nullptr);
        ASSERT_EQ(tool->getWall(), created);
    }
    // The sprite point of shape coordinates of the held wall.
    DOZE::Vector2d at(double x, double y) const
    {
        // at(0.5, 0) on the usual wall is (-60, -20) + (50, 0) = (-10, -20).
        return tool->getWall()->getPos() + DOZE::Vector2d(x, y) * tool->getWall()->getWidth();
    }
    // The first row of the shape list, clicked.
    void chooseFirstShape()
    {
        const DOZE::ListBox& list = *tool->getPanel()->getShapeList();
        // 20 pixels in and 6 down from the list's corner lands on its first row.
        click(list.getLeft() + 20, list.getTop() + 6);
        ASSERT_EQ(list.getSelected(), 0);
    }
    const ShapeDefs::ShapeList& shapes() const
    {
        return tool->getWall()->getShapes()->getShapes();
    }
    const ShapeDefCircle& circleAt(int i) const
    {
        // A reference dynamic_cast throws std::bad_cast if the shape at i is of another kind.
        return dynamic_cast<const ShapeDefCircle&>(*shapes()[static_cast<std::size_t>(i)]);
    }
    const ShapeDefConPoly& polygonAt(int i) const
    {
        return dynamic_cast<const ShapeDefConPoly&>(*shapes()[static_cast<std::size_t>(i)]);
    }
    static void expectNear(const DOZE::Vector2d& actual, const DOZE::Vector2d& expected,
                           const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    }

    ToolIntersection* tool = nullptr;
};

TEST_F(ToolIntersectionTest, ThePanelShowsOnlyWithOneWallSelected)
{
    chooseTool(LevelEditor::TOOL_INTERSECTION);
    auto* intersection = dynamic_cast<ToolIntersection*>(editor->getCurrentTool());
    ASSERT_NE(intersection, nullptr);
    EXPECT_FALSE(intersection->getPanel()->isVisible());
    EXPECT_FALSE(intersection->getSizeButton()->isVisible());

    startWith({circle(DOZE::Vector2d(0, 0), 0.5), polygon({{0, 0}, {0.2, 0}, {0.2, 0.2}})});
    EXPECT_TRUE(tool->getPanel()->isVisible());
    EXPECT_TRUE(tool->getSizeButton()->isVisible());
    const DOZE::ListBox& list = *tool->getPanel()->getShapeList();
    ASSERT_EQ(list.getNumItems(), 2);
    EXPECT_EQ(list.getString(0), "circle");
    EXPECT_EQ(list.getString(1), "poly");
    // Beside the layer list, whose buttons and visibility boxes stay in sight and in reach.
    const DOZE::Window& panel = *tool->getPanel();
    // Strict comparisons, so rectangles that only share an edge do not count as overlapping.
    const auto overlap = [&](const DOZE::Window& other) {
        return panel.getLeft() < other.getRight() && other.getLeft() < panel.getRight() &&
               panel.getTop() < other.getBottom() && other.getTop() < panel.getBottom();
    };
    EXPECT_FALSE(overlap(*editor->getLayerList()))
        << "the panel's left edge " << panel.getLeft() << ", the list's "
        << editor->getLayerList()->getLeft();
    for (int layer = 0; layer < editor->getNumLayers(); ++layer)
        EXPECT_FALSE(overlap(*editor->getLayerBox(layer))) << "the box of layer " << layer;
    // The panel must also not start beyond the window's left edge.
    EXPECT_GE(panel.getLeft(), 0);
}

TEST_F(ToolIntersectionTest, ACircleResizedAndMovedOverTheLevelOneStepPerGesture)
{
    startWith({circle(DOZE::Vector2d(0, 0), 0.5)});
    chooseFirstShape();
    // The rim of a radius-0.5 circle centred on the wall's origin.
    const DOZE::Vector2d rim = at(0.5, 0);
    // Dragging the rim 25 units outward gives 50 + 25 = 75 units, which is 0.75 of the width of
    // 100.
    dragFromTo(rim, rim + DOZE::Vector2d(25, 0)); // to 0.75 widths from the centre
    EXPECT_NEAR(circleAt(0).getRadius(), 0.75, 1e-9);
    // However many mouse events the drag produced, the history gains one command.
    EXPECT_EQ(history().getNumCommands(), 1) << "the drag is one step";
    EXPECT_EQ(history().getUndoName(), "Edit Wall Shapes");

    // A press at 0.1 widths lies inside the circle away from its rim, so this drag moves the
    // circle instead of resizing it.
    dragFromTo(at(0.1, 0), at(0.1, 0) + DOZE::Vector2d(20, 10));
    expectNear(circleAt(0).getCenter(), DOZE::Vector2d(0.2, 0.1), "moved by (20, 10) / 100");
    EXPECT_NEAR(circleAt(0).getRadius(), 0.75, 1e-9);

    // Ctrl+Z undoes and Ctrl+Y redoes, in reverse order of the edits.
    ctrlKey(SDL_SCANCODE_Z);
    expectNear(circleAt(0).getCenter(), DOZE::Vector2d(0, 0), "the move undone");
    ctrlKey(SDL_SCANCODE_Z);
    EXPECT_EQ(circleAt(0).getRadius(), 0.5) << "the resize undone";
    EXPECT_EQ(tool->getPanel()->getShapeList()->getNumItems(), 1) << "the panel follows";
    ctrlKey(SDL_SCANCODE_Y);
    EXPECT_NEAR(circleAt(0).getRadius(), 0.75, 1e-9) << "redone";
    EXPECT_TRUE(editor->needClosingSaveWindow()) << "the edits ask to be saved";
}

TEST_F(ToolIntersectionTest, APolygonPointMovedAndACircleAddedEachUndoable)
{
    startWith({polygon({{-0.5, -0.2}, {0.5, -0.2}, {0.5, 0.2}, {-0.5, 0.2}})});
    chooseFirstShape();
    // Move mode lets the drag below take a polygon corner.
    clickCentre(*tool->getPanel()->getButton("Move"));
    dragFromTo(at(0.5, 0.2), at(0.5, 0.2) + DOZE::Vector2d(10, 0));
    const ShapeDefConPoly& moved = polygonAt(0);
    bool found = false;
    for (int i = 0; i < moved.getNumPoints(); ++i)
        found = found || (moved.getPoint(i) - DOZE::Vector2d(0.6, 0.2)).getLength() < 1e-9;
    EXPECT_TRUE(found) << "the corner moved by 10 / 100";
    EXPECT_EQ(history().getNumCommands(), 1);

    clickCentre(*tool->getPanel()->getButton("Add Circle"));
    // ASSERT, because the undo checks below depend on there being two shapes.
    ASSERT_EQ(shapes().size(), 2u) << "the panel's button reached the wall";
    EXPECT_EQ(history().getNumCommands(), 2);
    ctrlKey(SDL_SCANCODE_Z);
    EXPECT_EQ(shapes().size(), 1u);
    ctrlKey(SDL_SCANCODE_Z);
    for (int i = 0; i < polygonAt(0).getNumPoints(); ++i)
        EXPECT_LE(polygonAt(0).getPoint(i).x, 0.5) << "the corner is back";
}

// A circle on the wall and what "Set Entity Size" makes of them.
struct SizeCase {
    DOZE::Vector2d centre;
    double radius;
    DOZE::Vector2d shift; // of the wall, sprite units
    double size;          // width and height
    // The circle's radius as a fraction of the refitted wall's width.
    double radiusAfter;
};
// Second case: the circle's centre is at (-60, -20) + (50, 25) with a radius of 25 units, so the
// wall moves by (50, 25) and shrinks to 50, and 25 / 50 gives a radius of 0.5. Third: a radius of
// 1 unit gives a wall of 3, so the radius becomes 1 / 3.
const SizeCase SIZE_CASES[] = {
    {{0, 0}, 0.5, {0, 0}, 100, 0.5},             // spans the wall already
    {{0.5, 0.25}, 0.25, {50, 25}, 50, 0.5},      // centred and rescaled
    {{0, 0}, 0.01, {0, 0}, 3, 0.01 * 100 / 3.0}, // 2 units wide: the least size
};

TEST_F(ToolIntersectionTest, SetEntitySizeFitsTheWallToItsShapesAsOneStep)
{
    for (const SizeCase& c : SIZE_CASES) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius);
        // The empty polygon adds nothing to the fitted extent but still takes the list's second
        // row.
        startWith({circle(c.centre, c.radius), polygon({})});
        clickCentre(*tool->getSizeButton());
        ASSERT_EQ(history().getNumCommands(), 1);
        EXPECT_EQ(history().getUndoName(), "Set Entity Size");
        expectNear(tool->getWall()->getPos(), WALL_POS + c.shift, "position");
        EXPECT_NEAR(tool->getWall()->getWidth(), c.size, 1e-9);
        EXPECT_NEAR(tool->getWall()->getHeight(), c.size, 1e-9);
        expectNear(circleAt(0).getCenter(), DOZE::Vector2d(0, 0), "the circle, centred");
        EXPECT_NEAR(circleAt(0).getRadius(), c.radiusAfter, 1e-9);
        EXPECT_EQ(tool->getPanel()->getShapeList()->getNumItems(), 2);
        // One undo restores the position, size and radius together.
        ctrlKey(SDL_SCANCODE_Z);
        EXPECT_EQ(tool->getWall()->getPos(), WALL_POS) << "undone";
        EXPECT_EQ(tool->getWall()->getWidth(), WALL_WIDTH);
        EXPECT_EQ(circleAt(0).getRadius(), c.radius);
        // A new level with one layer, layer 0 selected, ready for the next case's wall.
        editor->newLevel();
        editor->addLayer();
        editor->setSelectedLayer(0);
    }
}

TEST_F(ToolIntersectionTest, SetEntitySizeWithoutShapesOfAnyExtentDoesNothing)
{
    // An empty polygon alone has no extent, so no size can be fitted.
    startWith({polygon({})});
    clickCentre(*tool->getSizeButton());
    EXPECT_EQ(history().getNumCommands(), 0);
    EXPECT_EQ(tool->getWall()->getPos(), WALL_POS);
    EXPECT_EQ(tool->getWall()->getWidth(), WALL_WIDTH);
}

TEST_F(ToolIntersectionTest, AWallOfWidthZeroIsNeitherEditedNorSized)
{
    // Shape coordinates are divided by the width: a wall without one takes no edits.
    WallPtr flat(new ElementWall());
    flat->init();
    flat->setPos(WALL_POS);
    flat->setWidth(0.0);
    flat->getShapes()->addShape(circle(DOZE::Vector2d(0, 0), 0.5));
    // The wall goes onto layer 0 and into the selection directly, without a click.
    editortest::addAtFront(engine(), 0, flat);
    editor->getSelection().add(flat, 0);
    chooseTool(LevelEditor::TOOL_INTERSECTION);
    tool = dynamic_cast<ToolIntersection*>(editor->getCurrentTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->getWall(), flat);
    DOZE::Vector2d unused;
    // With width 0, no sprite point converts to shape coordinates.
    EXPECT_FALSE(tool->toIntersectionPoint(DOZE::Vector2d(400, 300), unused));
    chooseFirstShape();
    // Neither this drag nor the size button below may add a command or change the circle.
    dragFromTo(WALL_POS, WALL_POS + DOZE::Vector2d(30, 0));
    clickCentre(*tool->getSizeButton());
    EXPECT_EQ(history().getNumCommands(), 0);
    EXPECT_EQ(circleAt(0).getRadius(), 0.5);
    EXPECT_EQ(flat->getWidth(), 0.0);
}

TEST_F(ToolIntersectionTest, AnEditedWallIsSavedAndReadBackEqual)
{
    startWith({circle(DOZE::Vector2d(0.5, 0.25), 0.25)});
    chooseFirstShape();
    // Moving the centre by (-10, 5) takes it from 0.5, 0.25 to 0.4, 0.3 widths, which is (-20, 10)
    // in sprite units, with a radius of 25.
    dragFromTo(at(0.5, 0.25), at(0.5, 0.25) + DOZE::Vector2d(-10, 5));
    clickCentre(*tool->getSizeButton());
    const WallPtr edited = tool->getWall();
    // edited holds its own reference, so the old wall and this circle remain readable after the
    // tool lets go at the reload.
    const ShapeDefCircle& fitted = circleAt(0);
    const boost::shared_ptr<Element> read = saveAndReload("walledited", Element::TYPE_WALL);
    auto* wall = dynamic_cast<ElementWall*>(read.get());
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->getPos(), edited->getPos());
    EXPECT_EQ(wall->getWidth(), edited->getWidth());
    EXPECT_EQ(wall->getHeight(), edited->getHeight());
    ASSERT_EQ(wall->getShapes()->getShapes().size(), 1u);
    const auto& shape = dynamic_cast<const ShapeDefCircle&>(*wall->getShapes()->getShapes()[0]);
    EXPECT_EQ(shape.getCenter(), fitted.getCenter());
    EXPECT_EQ(shape.getRadius(), fitted.getRadius());
    EXPECT_FALSE(tool->getWall()) << "the wall of the level that went is forgotten";
    // Fitting to the circle centred at (-20, 10) makes the wall 50 wide at that point, which is
    // WALL_POS + (40, 30).
    expectNear(edited->getPos(), WALL_POS + DOZE::Vector2d(40, 30), "moved, then fitted");
}

} // namespace

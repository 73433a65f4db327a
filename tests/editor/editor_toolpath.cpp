// The path tool driven as the user drives it in the program's level editor: a path chosen
// with the select tool, points added, removed and moved, handles turned with and without the
// locks, "Set Entity Size", each edit one undoable step, and the shaped path saved and read
// back.
#include "tooltest.h"

#include <vector>

#include "commandhistory.h"
#include "dozecheckbox.h"
#include "dozepath.h"
#include "dozetextbutton.h"
#include "dozetogglebuttongroup.h"
#include "elementpath.h"
#include "toolpath.h"
#include "toolselect.h"

namespace {

using PathPtr = boost::shared_ptr<ElementPath>;

// Sprite points the tests work at, well inside the editing area.
const DOZE::Vector2d A(-100.0, -50.0);
// B is chosen so that B - A is a 3-4-5 triangle, which makes the handle directions in the tests
// exact.
const DOZE::Vector2d B(-70.0, -10.0); // B - A = (30, 40): its unit vector is (0.6, 0.8)
// C - A = (200, 110). The Set Entity Size test expects these as the width and height, and it
// expects (0, 5) as the centre.
const DOZE::Vector2d C(100.0, 60.0);

// A ToolTest fixture that works on one selected path. `startWith` must run before any helper here
// that reads `tool`, because `tool` stays null until then.
class ToolPathTest : public ToolTest {
protected:
    // A path element at the origin holding points at the positions, handles (-20, 0) and
    // (20, 0), selected with the select tool; then the path tool chosen.
    void startWith(const std::vector<DOZE::Vector2d>& points)
    {
        PathPtr created(new ElementPath());
        created->init();
        created->setName("route");
        for (const DOZE::Vector2d& p : points)
            created->getPath().addPoint(
                DOZE::SplinePoint(p, DOZE::Vector2d(-20, 0), DOZE::Vector2d(20, 0)));
        // This runs once, after all the points are in, so the element reaches the level with its
        // segment points built.
        created->getPath().segmentPath();
        addAndSelect(created, ToolSelect::PATHS);
        // An ASSERT inside `addAndSelect` only returns from that helper. This check stops here,
        // before the path tool is chosen for a path that was never selected.
        if (HasFatalFailure())
            return;
        // The history is cleared so that each test counts only its own path edits. The selection
        // step is not counted.
        history().clear();
        chooseTool(LevelEditor::TOOL_PATH);
        tool = dynamic_cast<ToolPath*>(editor->getCurrentTool());
        // `ASSERT_*` in a void helper returns from it. The test body must then stop on its own
        // fatal-failure check or read a null `tool`.
        ASSERT_NE(tool, nullptr);
        // The tool must hold the very element that was selected. Otherwise the edits checked below
        // would go to some other path.
        ASSERT_EQ(tool->getPath(), created);
    }
    // The mode is chosen by clicking the mode group's button, as the user does, not by setting the
    // mode directly.
    void chooseMode(ToolPath::Mode mode) { clickCentre(*tool->getModeGroup()->getButton(mode)); }
    // A click toggles a box, so a box is clicked only when its state differs from the one wanted.
    // For example, rotation starts on, so `setLocks(true, false)` clicks nothing.
    void setLocks(bool rotation, bool distance)
    {
        if (tool->getLockRotationBox()->getSelected() != rotation)
            clickCentre(*tool->getLockRotationBox());
        if (tool->getLockDistanceBox()->getSelected() != distance)
            clickCentre(*tool->getLockDistanceBox());
    }
    // The spline is read through `tool->getPath()` each time. Each edit replaces the level's path
    // element, so a pointer kept from before would show the old shape.
    const DOZE::Path& spline() const { return tool->getPath()->getPath(); }
    DOZE::SplinePoint point(int i) const { return spline().getSplinePoint(i); }
    // A tolerance is used because handles such as (0.6, 0.8) * 20 = (12, 16) are computed through
    // a unit vector and can miss by rounding.
    static void expectNear(const DOZE::Vector2d& actual, const DOZE::Vector2d& expected,
                           const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    }
    // The points are on exact sprite units at zoom 1.
    void expectOnPixels(const DOZE::Vector2d& p)
    {
        // The pixel round trip gives back the point exactly only if it lies on a whole sprite unit
        // at zoom 1. If it does not, clicks land off the point and the exact position checks fail.
        ASSERT_EQ(sprite(pixelX(p.x), pixelY(p.y)), p) << "the test's points lie on pixels";
    }

    ToolPath* tool = nullptr;
};

TEST_F(ToolPathTest, ItsWidgetsShowOnlyWithOnePathSelected)
{
    // The tool is chosen before any path is selected, so it starts out holding none.
    chooseTool(LevelEditor::TOOL_PATH);
    auto* path = dynamic_cast<ToolPath*>(editor->getCurrentTool());
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->getModeGroup()->isVisible()) << "nothing selected";
    EXPECT_FALSE(path->getPath());
    clickAt(A);
    EXPECT_EQ(history().getNumCommands(), 0) << "without a path a press does nothing";

    // Even an empty path, with no points, is enough for the widgets to show.
    startWith({});
    for (DOZE::Window* widget : {static_cast<DOZE::Window*>(tool->getModeGroup()),
                                 static_cast<DOZE::Window*>(tool->getLockRotationBox()),
                                 static_cast<DOZE::Window*>(tool->getLockDistanceBox()),
                                 static_cast<DOZE::Window*>(tool->getSizeButton())})
        EXPECT_TRUE(widget->isVisible());
    // These are the starting lock states. Rotation lock is on and distance lock is off.
    EXPECT_TRUE(tool->getLockRotationBox()->getSelected());
    EXPECT_FALSE(tool->getLockDistanceBox()->getSelected());
    EXPECT_EQ(tool->getMode(), ToolPath::MODE_ADD);
}

TEST_F(ToolPathTest, AddedPointsTurnTheirHandlesTowardsEachOtherOneUndoStepEach)
{
    startWith({});
    expectOnPixels(A);
    expectOnPixels(B);
    // The element is kept here to show that the first edit swapped in a new path element and left
    // this one unchanged.
    const PathPtr original = tool->getPath();
    clickAt(A);
    ASSERT_EQ(spline().getNumSplinePoints(), 1);
    EXPECT_EQ(point(0).pos, A);
    EXPECT_EQ(point(0).coefIn, DOZE::Vector2d(-20, 0));
    EXPECT_EQ(point(0).coefOut, DOZE::Vector2d(20, 0));
    EXPECT_EQ(history().getUndoName(), "Add Path Point");
    EXPECT_EQ(original->getPath().getNumSplinePoints(), 0)
        << "the level's path was replaced, not edited";

    // Adding B turns A's out-handle towards B. The length stays 20 and the direction becomes (0.6,
    // 0.8), giving (12, 16). B's new in-handle points back the same way, (-12, -16). B's
    // out-handle keeps its default (20, 0).
    clickAt(B);
    ASSERT_EQ(spline().getNumSplinePoints(), 2);
    expectNear(point(0).coefOut, DOZE::Vector2d(12, 16), "the first out-handle points at B");
    expectNear(point(1).coefIn, DOZE::Vector2d(-12, -16), "the new in-handle points back");
    EXPECT_EQ(point(1).coefOut, DOZE::Vector2d(20, 0));
    EXPECT_GT(spline().getNumSegmentPoints(), 1) << "the path was resampled";

    // The new point lies on the last one, so their difference has no direction. The handles facing
    // each other become (0, 0) instead of being turned.
    clickAt(B);
    ASSERT_EQ(spline().getNumSplinePoints(), 3);
    EXPECT_EQ(point(1).coefOut, DOZE::Vector2d(0, 0)) << "a point on the last: no direction";
    EXPECT_EQ(point(2).coefIn, DOZE::Vector2d(0, 0));

    EXPECT_EQ(history().getNumCommands(), 3);
    // Two undos go back to the path holding only A. Its out-handle is (20, 0) again, because the
    // turn towards B is undone with the point.
    ctrlKey(SDL_SCANCODE_Z);
    ctrlKey(SDL_SCANCODE_Z);
    ASSERT_EQ(spline().getNumSplinePoints(), 1) << "the tool follows the restored path";
    EXPECT_EQ(point(0).coefOut, DOZE::Vector2d(20, 0));
    // Redo brings back the second point together with the turn of A's out-handle.
    ctrlKey(SDL_SCANCODE_Y);
    ASSERT_EQ(spline().getNumSplinePoints(), 2);
    expectNear(point(0).coefOut, DOZE::Vector2d(12, 16), "redone");
    EXPECT_TRUE(editor->needClosingSaveWindow()) << "the edits ask to be saved";
}

TEST_F(ToolPathTest, RemoveTakesTheNearestPointWithinFifty)
{
    startWith({A, B, C});
    chooseMode(ToolPath::MODE_REMOVE);
    // C + (30, 40) lies exactly 50 from C, so a point is removed only when it is nearer than 50.
    clickAt(C + DOZE::Vector2d(30, 40));
    EXPECT_EQ(spline().getNumSplinePoints(), 3) << "50 away removes nothing";
    EXPECT_EQ(history().getNumCommands(), 0);
    // The press is at (-80, -30). It is about 28.3 from A and about 22.4 from B, so B, the nearer
    // point, goes.
    clickAt(A + DOZE::Vector2d(20, 20));
    ASSERT_EQ(spline().getNumSplinePoints(), 2) << "B is nearer than A";
    EXPECT_EQ(point(0).pos, A);
    EXPECT_EQ(point(1).pos, C);
    EXPECT_EQ(history().getUndoName(), "Remove Path Point");
    // Undo puts B back in the middle, between A and C.
    ctrlKey(SDL_SCANCODE_Z);
    ASSERT_EQ(spline().getNumSplinePoints(), 3);
    EXPECT_EQ(point(1).pos, B);
}

TEST_F(ToolPathTest, AMovedPointTakesItsHandlesAlongInOneStep)
{
    startWith({A, C});
    chooseMode(ToolPath::MODE_MOVE);
    // The press is 5 from C. C's handle tips at C ± (20, 0) are about 17.5 and 23.3 away, so the
    // point itself is grabbed.
    const DOZE::Vector2d grab = C + DOZE::Vector2d(3, 4); // nearer C than its handles
    const DOZE::Vector2d to = C + DOZE::Vector2d(-40, 70);
    dragFromTo(grab, to);
    EXPECT_FALSE(tool->isMoving());
    // The point keeps the 3, 4 offset between press and point, so it ends at C + (-43, 66). Its
    // handles are relative to it and stay unchanged.
    expectNear(point(1).pos, to - DOZE::Vector2d(3, 4), "the point follows the pointer");
    EXPECT_EQ(point(1).coefIn, DOZE::Vector2d(-20, 0));
    EXPECT_EQ(point(0).pos, A);
    EXPECT_EQ(history().getNumCommands(), 1) << "the whole drag is one step";
    EXPECT_EQ(history().getUndoName(), "Move Path Point");
    // A single undo takes the point all the way back to C, because the drag was recorded as one
    // step.
    ctrlKey(SDL_SCANCODE_Z);
    EXPECT_EQ(point(1).pos, C);

    // The press is 70 from C and about 72.8 from C's handle tips. A is farther still, so nothing
    // is grabbed and no new step is recorded.
    dragFromTo(C + DOZE::Vector2d(0, 70), C + DOZE::Vector2d(0, 100));
    EXPECT_EQ(point(1).pos, C) << "a press 50 or more away grabs nothing";
    EXPECT_EQ(history().getNumCommands(), 1);
}

// The in-handle after the out-handle of point A, (20, 0), is dragged by (10, -40) to (30, -40).
struct LockCase {
    bool rotation, distance;
    DOZE::Vector2d coefIn; // from (-20, 0)
};
// The dragged handle goes to (30, -40), which has length 50 and direction (0.6, -0.8). With
// rotation lock alone, the in-handle keeps its length 20 and turns opposite: (-12, 16). With
// distance lock alone, it keeps its direction (-1, 0) and takes length 50. With both locks, it
// becomes the exact negative. With neither, it is unchanged.
const LockCase LOCK_CASES[] = {
    {false, false, {-20, 0}},
    {true, false, {-12, 16}}, // opposite, its own length 20
    {false, true, {-50, 0}},  // its own direction, the dragged length 50
    {true, true, {-30, 40}},  // opposite and equal
};

TEST_F(ToolPathTest, TheLocksKeepTheOtherHandleOppositeAndEqual)
{
    startWith({A});
    chooseMode(ToolPath::MODE_MOVE);
    // Each case ends with an undo, so the next case starts again from the handles (-20, 0) and
    // (20, 0).
    for (const LockCase& c : LOCK_CASES) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " distance " << c.distance);
        setLocks(c.rotation, c.distance);
        // The element sits at the origin, so the out-handle's tip lies at A + (20, 0) in sprite
        // units.
        const DOZE::Vector2d outHandle = A + DOZE::Vector2d(20, 0);
        dragFromTo(outHandle, outHandle + DOZE::Vector2d(10, -40));
        expectNear(point(0).coefOut, DOZE::Vector2d(30, -40), "the dragged handle");
        expectNear(point(0).coefIn, c.coefIn, "the other handle");
        EXPECT_EQ(point(0).pos, A);
        ctrlKey(SDL_SCANCODE_Z);
        EXPECT_EQ(point(0).coefOut, DOZE::Vector2d(20, 0)) << "undone";
    }
}

TEST_F(ToolPathTest, AHandleOfLengthZeroIsTurnedOppositeNotAlongTheDraggedOne)
{
    startWith({A});
    // The tool is still in add mode, so this click adds a second point at A.
    clickAt(A); // on the last point: A's out-handle and the new in-handle have length 0
    chooseMode(ToolPath::MODE_MOVE);
    setLocks(true, true);
    // The second point's out-handle (20, 0) lies nearer the press than anything else.
    dragFromTo(A + DOZE::Vector2d(21, 0), A + DOZE::Vector2d(31, 0));
    // The grabbed part and point index are still readable after the release.
    ASSERT_EQ(tool->getGrabbedPart(), ToolPath::PART_OUT);
    ASSERT_EQ(tool->getPointIndex(), 1);
    expectNear(point(1).coefOut, DOZE::Vector2d(30, 0), "the dragged handle");
    // A zero in-handle has no direction to keep. With both locks on, it is set to the exact
    // negative of the dragged handle.
    expectNear(point(1).coefIn, DOZE::Vector2d(-30, 0), "the zero handle, opposite");
}

TEST_F(ToolPathTest, SetEntitySizeFitsTheElementAroundItsPointsAsOneStep)
{
    startWith({A});
    clickCentre(*tool->getSizeButton());
    // A path with one point has no extent, so it takes the smallest size, 3 by 3, centred on that
    // point.
    EXPECT_EQ(tool->getPath()->getWidth(), 3.0) << "one point: the least size";
    EXPECT_EQ(tool->getPath()->getHeight(), 3.0);
    EXPECT_EQ(tool->getPath()->getPos(), A);
    EXPECT_EQ(point(0).pos, A) << "the points stay";
    EXPECT_EQ(history().getUndoName(), "Set Entity Size");

    // Still in add mode, this click adds C. The next size fit then spans A to C: 200 by 110,
    // centred at (0, 5).
    clickAt(C);
    clickCentre(*tool->getSizeButton());
    EXPECT_EQ(tool->getPath()->getWidth(), C.x - A.x);
    EXPECT_EQ(tool->getPath()->getHeight(), C.y - A.y);
    EXPECT_EQ(tool->getPath()->getPos(), (A + C) * 0.5);
    // Undo reverts only the size step. The point added before it stays in the path.
    ctrlKey(SDL_SCANCODE_Z);
    EXPECT_EQ(tool->getPath()->getWidth(), 3.0) << "undone";
    EXPECT_EQ(spline().getNumSplinePoints(), 2) << "the point added before stays";
}

TEST_F(ToolPathTest, AShapedPathIsSavedAndReadBackEqual)
{
    startWith({});
    clickAt(A);
    clickAt(C);
    chooseMode(ToolPath::MODE_MOVE);
    // After C is added, A's out-handle points towards C with length 20. Its value is recorded so
    // the drag's effect can be checked below.
    const DOZE::Vector2d out = point(0).coefOut;
    // The press is about 10 from the tip of A's turned out-handle and 20 from A. The handle
    // therefore moves by (0, 30).
    dragFromTo(A + DOZE::Vector2d(20, 0), A + DOZE::Vector2d(20, 30));
    clickCentre(*tool->getSizeButton());
    const PathPtr shaped = tool->getPath();
    // The level is written and loaded again. The helper hands back the one element of the path
    // type that was read.
    const boost::shared_ptr<Element> read = saveAndReload("pathshaped", Element::TYPE_PATH);
    auto* path = dynamic_cast<ElementPath*>(read.get());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getName(), "route");
    EXPECT_EQ(path->getPos(), shaped->getPos());
    EXPECT_EQ(path->getWidth(), shaped->getWidth());
    EXPECT_EQ(path->getHeight(), shaped->getHeight());
    ASSERT_EQ(path->getPath().getNumSplinePoints(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(path->getPath().getSplinePoint(i) == shaped->getPath().getSplinePoint(i)) << i;
    expectNear(shaped->getPath().getSplinePoint(0).coefOut, out + DOZE::Vector2d(0, 30), "moved");
}

} // namespace

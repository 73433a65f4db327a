/*
 * Tests the base tool's press, drag and release handling through a recording subclass and a host
 * that maps screen pixels to sprite units. Each expected number is a pixel traced through the
 * host's mapping. A press starts the gesture at the mapped point, and drags move both its end and
 * the pointer. A release ends it through dragReleased or dragReleasedOut, while activating or
 * deactivating in mid-gesture resets it.
 */
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "tool.h"
#include "toolhost.h"

namespace {

// Screen pixels to sprite units: x * 2 + 100, y * 3 - 50.
class ScaledHost : public ToolHost {
public:
    // Different factors and offsets per axis make a swapped or unmapped coordinate show up as a
    // wrong number.
    double screenToSpriteCurrentLayerX(double x) const override { return x * 2 + 100; }
    double screenToSpriteCurrentLayerY(double y) const override { return y * 3 - 50; }
};

class RecordingTool : public Tool {
public:
    using Tool::Tool;
    // Each end hook appends a marker, so ends shows which hook ran and how often.
    void dragReleased() override { ends.push_back("in"); }
    void dragReleasedOut() override { ends.push_back("out"); }
    void addDontDrawElements(std::list<boost::shared_ptr<Element>>&) override {}

    std::vector<const char*> ends;
};

class ToolTest : public ::testing::Test {
protected:
    void expectGesture(bool dragging, double startX, double startY, double endX, double endY)
    {
        EXPECT_EQ(tool.isDragging(), dragging);
        EXPECT_EQ(tool.getDragStartX(), startX);
        EXPECT_EQ(tool.getDragStartY(), startY);
        EXPECT_EQ(tool.getDragEndX(), endX);
        EXPECT_EQ(tool.getDragEndY(), endY);
    }

    ScaledHost host;
    RecordingTool tool{&host};
};

TEST_F(ToolTest, AGestureRunsFromPressToRelease)
{
    tool.messageMouseMove(5, 5, 0, true);
    // (10, 20) maps to (120, 10), while the move at (5, 5) had set the pointer to (110, -35).
    tool.messageMousePressed(10, 20, 1);
    // The press leaves the pointer where the last move put it.
    EXPECT_EQ(tool.getMouseX(), 110);
    EXPECT_EQ(tool.getMouseY(), -35);
    expectGesture(true, 120, 10, 120, 10);
    tool.messageMouseDrag(30, 40, 1, true);
    EXPECT_EQ(tool.getMouseX(), 160);
    EXPECT_EQ(tool.getMouseY(), 70);
    expectGesture(true, 120, 10, 160, 70);
    tool.messageMouseReleased(50, 0, 1);
    expectGesture(false, 120, 10, 200, -50);
    EXPECT_EQ(tool.ends, std::vector<const char*>{"in"});
}

TEST_F(ToolTest, AReleaseElsewhereEndsTheGestureOutside)
{
    tool.messageMousePressed(0, 0, 2);
    // The press at (0, 0) maps to (100, -50), and the release at (1, 1) maps to (102, -47).
    tool.messageMouseReleasedOut(1, 1, 2);
    expectGesture(false, 100, -50, 102, -47);
    EXPECT_EQ(tool.ends, std::vector<const char*>{"out"});
}

TEST_F(ToolTest, ReleasesWithoutAPressEndNothing)
{
    tool.messageMouseReleased(10, 10, 0);
    tool.messageMouseReleasedOut(10, 10, 0);
    EXPECT_TRUE(tool.ends.empty());
    expectGesture(false, 0, 0, 0, 0);
}

TEST_F(ToolTest, APressAndReleaseInPlaceEndWhereTheyStarted)
{
    tool.messageMousePressed(7, 8, 0);
    tool.messageMouseReleased(7, 8, 0);
    expectGesture(false, 114, -26, 114, -26);
}

TEST_F(ToolTest, DragsWithoutAGestureOnlyMoveThePointer)
{
    tool.messageMouseDrag(10, 10, 0, true);
    EXPECT_EQ(tool.getMouseX(), 120);
    EXPECT_EQ(tool.getMouseY(), -20);
    expectGesture(false, 0, 0, 0, 0);
}

TEST_F(ToolTest, ActivatingAndDeactivatingAbortTheGesture)
{
    for (const bool activate : {true, false}) {
        tool.messageMouseMove(3, 3, 0, true);
        tool.messageMousePressed(10, 20, 0);
        if (activate) {
            tool.activate();
        } else {
            tool.deactivate();
        }
        // Everything returns to 0, including the pointer that the move at (3, 3) had set to 106.
        expectGesture(false, 0, 0, 0, 0);
        EXPECT_EQ(tool.getMouseX(), 0);
        tool.messageMouseReleased(10, 20, 0);
        EXPECT_TRUE(tool.ends.empty());
    }
}

TEST_F(ToolTest, TheBaseAllowsZoomAndPanAndHasNoDialogs)
{
    EXPECT_TRUE(tool.allowScrollZoom());
    EXPECT_TRUE(tool.allowKeyPan());
    EXPECT_FALSE(tool.anySubwindowsOpen());
}

} // namespace

// Primitive drawing and the delayed-shape queue, read back from the frame.
#include "dozeshapes.h"
#include "dozevector2d.h"
#include "gui_pictures_support.h"
#include "spritetoscreen.h"

#include <gtest/gtest.h>

using DOZE::Shapes;
using DOZE::Vector2d;
using picturetest::Rgba;

namespace
{

// Each test starts with an empty delayed-shape queue and a black frame. The world view maps 80 x
// 60 sprite units onto the 160 x 120 window.
class ShapesDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        shapes = Shapes::instance();
        // Shapes is a single shared instance, so entries queued elsewhere would otherwise be drawn
        // by drawDelayDraws.
        shapes->clearDelayDraws();
        window.clear(0, 0, 0);
        // Two screen pixels per sprite unit, sprite (0, 0) at the screen's corner.
        world.set(0, 0, 80, 60, 0, 0, 160, 120);
    }

    // Which of red, green or blue is painted at (x, y): 'r', 'g', 'b', or '-' for none.
    char colourAt(int x, int y) const
    {
        const Rgba p = window.pixel(x, y);
        // A channel counts only above 128 with the other two below 64, so blended or dim pixels
        // read as '-'.
        if (p.r > 128 && p.g < 64 && p.b < 64)
            return 'r';
        if (p.g > 128 && p.r < 64 && p.b < 64)
            return 'g';
        if (p.b > 128 && p.r < 64 && p.g < 64)
            return 'b';
        return '-';
    }

    // Counts the rows y1..y2-1 of column x that hold one of the three colours. For example, a
    // filled circle of screen radius 5 centred on row 50 gives 10.
    int paintedRows(int x, int y1, int y2) const
    {
        int rows = 0;
        for (int y = y1; y < y2; ++y)
            rows += colourAt(x, y) != '-';
        return rows;
    }

    picturetest::TestWindow window;
    Shapes* shapes = nullptr;
    SpriteToScreen world;
};

TEST_F(ShapesDrawing, DelayedShapesDrawInTheOrderQueued)
{
    const struct {
        const char* name;
        char first, second; // colours queued, in order
    } cases[] = {{"red then green", 'r', 'g'}, {"green then red", 'g', 'r'}};
    // Both cases queue the same circle and triangle twice, at the same places. Only the colour
    // order differs, so whatever is seen must come from the later entry covering the earlier one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shapes->clearDelayDraws();
        window.clear(0, 0, 0);
        for (char colour : {c.first, c.second}) {
            // The bools become 0 or 1 colour channels.
            const double red = colour == 'r', green = colour == 'g';
            shapes->addDelayDrawFillCircle(true, 20, 20, 5, red, green, 0, 1);
            shapes->addDelayDrawFillPoly(
                true, {Vector2d(50, 10), Vector2d(70, 10), Vector2d(60, 30)}, red, green, 0, 1);
        }
        shapes->drawDelayDraws(&world);
        // The world circle at (20, 20) r 5 is on screen at (40, 40) r 10.
        EXPECT_EQ(colourAt(40, 40), c.second);
        // 12 pixels above the centre, outside the screen radius of 10.
        EXPECT_EQ(colourAt(40, 28), '-');
        // The world triangle (50,10), (70,10), (60,30) is on screen at (100,20), (140,20),
        // (120,60), and (120, 40) lies inside it.
        EXPECT_EQ(colourAt(120, 40), c.second);
    }
}

TEST_F(ShapesDrawing, ScreenShapesIgnoreTheViewAndTheQueueStaysUntilCleared)
{
    // The false first argument is tested here as screen coordinates: the blue circle is drawn at
    // (20, 20) under either view, never at the world view's (40, 40).
    shapes->addDelayDrawFillCircle(false, 20, 20, 5, 0, 0, 1, 1);
    shapes->addDrawLine(true, 0, 50, 80, 50, 1, 0, 0, 1);
    shapes->addDelayDrawCircleEdge(true, 60, 40, 5, 0, 1, 0, 1);
    SpriteToScreen otherView;
    otherView.set(0, 0, 160, 120, 0, 0, 160, 120);
    // Drawing does not empty the queue: both passes show the blue circle, and the pass after the
    // loop draws again.
    for (const SpriteToScreen* view : {&world, &otherView}) {
        window.clear(0, 0, 0);
        shapes->drawDelayDraws(view);
        EXPECT_EQ(colourAt(20, 20), 'b');
        EXPECT_EQ(colourAt(40, 40), '-');
    }
    window.clear(0, 0, 0);
    shapes->drawDelayDraws(&world);
    EXPECT_EQ(colourAt(60, 100), 'r');      // the world line at y 50
    // The outline at world (60, 40) with radius 5 is at screen (120, 80) with radius 10, so its
    // right edge is at x 130.
    EXPECT_EQ(colourAt(120 + 10, 80), 'g'); // the outline's right edge
    EXPECT_EQ(colourAt(120, 80), '-');      // not its inside
    shapes->clearDelayDraws();
    window.clear(0, 0, 0);
    shapes->drawDelayDraws(&world);
    EXPECT_EQ(colourAt(20, 20), '-');
}

// With a null view the centre and radius are screen pixels, and a radius r paints 2r rows: 2 gives
// 4 and 5 gives 10, while 0.4 paints no row.
TEST_F(ShapesDrawing, FilledCircleDrawsOneLinePerRow)
{
    const struct {
        double radius;
        int rows;
    } cases[] = {{0.4, 0}, {2, 4}, {5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        window.clear(0, 0, 0);
        shapes->drawFillCircle(nullptr, 50, 50, c.radius, 1, 0, 0, 1);
        EXPECT_EQ(paintedRows(50, 30, 70), c.rows);
    }
}

// The count never falls below 10 (radius 1 and 12.8) and stops at 100 (radius 200). Between these
// it rises with the radius: 40 gives 31 and 127 gives 99.
TEST_F(ShapesDrawing, OutlineSegmentsGrowWithTheScreenRadius)
{
    const struct {
        double radius;
        int segments;
    } cases[] = {{1, 10}, {12.8, 10}, {40, 31}, {127, 99}, {200, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(Shapes::circleSegments(c.radius), c.segments) << c.radius;
}

TEST_F(ShapesDrawing, PolygonsNeedThreePointsAndFillAsAFan)
{
    // With only two points neither the outline nor the fill draws. (55, 55) lies on the segment
    // between them, so any drawing would show there.
    const std::vector<Vector2d> line{Vector2d(10, 10), Vector2d(100, 100)};
    shapes->drawPoly(nullptr, line, 1, 0, 0, 1);
    shapes->drawFillPoly(nullptr, line, 1, 0, 0, 1);
    EXPECT_EQ(colourAt(55, 55), '-');
    // A square as a fan of two triangles covers its middle.
    const std::vector<Vector2d> square{Vector2d(20, 20), Vector2d(60, 20), Vector2d(60, 60),
                                       Vector2d(20, 60)};
    shapes->drawFillPoly(nullptr, square, 0, 1, 0, 1);
    EXPECT_EQ(colourAt(40, 40), 'g');
    // (55, 25) is in the fan's first triangle, (20,20)-(60,20)-(60,60), and (25, 55) is in the
    // second, (20,20)-(60,60)-(20,60).
    EXPECT_EQ(colourAt(55, 25), 'g');
    EXPECT_EQ(colourAt(25, 55), 'g');
    EXPECT_EQ(colourAt(70, 40), '-');
}

TEST_F(ShapesDrawing, CutOutFillsTheBandsAroundTheHole)
{
    // With the hole as large as the outer rectangle, every band has zero width and nothing is
    // painted.
    shapes->drawRectCutOut(nullptr, 10, 10, 90, 90, 10, 10, 90, 90, 1, 0, 0, 1);
    EXPECT_EQ(colourAt(50, 50), '-');
    EXPECT_EQ(colourAt(12, 50), '-');
    // Through the world view the outer rectangle becomes screen 10..90 and the hole becomes
    // 30..70. The probes at 12 and 85 fall in the bands, and (50, 50) falls in the hole.
    shapes->drawRectCutOut(&world, 5, 5, 45, 45, 15, 15, 35, 35, 0, 0, 1, 1);
    for (const auto& [x, y] :
         {std::pair{12, 50}, std::pair{85, 50}, std::pair{50, 12}, std::pair{50, 85}})
        EXPECT_EQ(colourAt(x, y), 'b') << x << ", " << y;
    EXPECT_EQ(colourAt(50, 50), '-');
}

} // namespace

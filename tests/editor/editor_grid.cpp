/*
 * Tests of the editor's grid state and the free grid-snapping functions, each driven by a table of
 * cases checked one by one. EditorGrid is written through setProperties and read back through
 * getProperties, so the first test pins down how sizes and offsets are normalised.
 * getGridSnapAdjust, getDragCreationPoints, getGridLines and getGridLineStep are called with plain
 * numbers, and their outputs are compared with hand-worked expectations.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "editorgrid.h"
#include "gridsnapping.h"

namespace {

// One row of the normalisation table: the values passed to setProperties, then what getProperties
// must give back.
struct NormaliseCase {
    int sizeX, sizeY, offsetX, offsetY;
    int wantSizeX, wantSizeY, wantOffsetX, wantOffsetY;
};

// Sizes come back as their absolute value, and offsets are moved by whole sizes into the range
// from minus half to plus half the size. In the first row, size 16 with offset -9 lies below -8,
// so 16 is added to give 7, and size 32 with offset 40 loses one 32 to give 8. A size of INT_MIN
// has no positive int, so it comes back as INT_MAX.
TEST(EditorGrid, SetPropertiesKeepsSizesPositiveAndOffsetsWithinHalfASize)
{
    const NormaliseCase cases[] = {
        // clang-format off
        // sizes       offsets          sizes          offsets
        {-32,     16,      40,     -9,      32,      16,   8,  7},
        { 10,     10,       5,     -5,      10,      10,   5, -5}, // on the bounds: kept
        { 10,     10,       6,     -6,      10,      10,  -4,  4},
        {  7,      7,       4,     -4,       7,       7,  -3,  3}, // odd: halves round down
        {  0,      0,     123,    -77,       0,       0, 123, -77}, // an axis off keeps it
        {  2,      2, 1000001,-1000001,      2,       2,   1, -1},
        {  1,     -1,       5,     -5,       1,       1,   0,  0},
        {INT_MIN, 3, INT_MAX,       0, INT_MAX,       3,   0,  0},
        // clang-format on
    };
    for (const NormaliseCase& c : cases) {
        EditorGrid grid;
        grid.setProperties(c.sizeX, c.sizeY, c.offsetX, c.offsetY);
        // Seeded with -1 so that an output getProperties leaves unwritten fails the check instead
        // of passing on a zero.
        int sizeX = -1, sizeY = -1, offsetX = -1, offsetY = -1;
        grid.getProperties(sizeX, sizeY, offsetX, offsetY);
        EXPECT_EQ(sizeX, c.wantSizeX) << c.sizeX;
        EXPECT_EQ(sizeY, c.wantSizeY) << c.sizeY;
        EXPECT_EQ(offsetX, c.wantOffsetX) << c.offsetX << " on " << c.sizeX;
        EXPECT_EQ(offsetY, c.wantOffsetY) << c.offsetY << " on " << c.sizeY;
    }
}

// A default grid has both sizes 0, and neither shows nor snaps.
TEST(EditorGrid, StartsOffAndHidden)
{
    const EditorGrid grid;
    EXPECT_EQ(grid.getSizeX(), 0);
    EXPECT_EQ(grid.getSizeY(), 0);
    EXPECT_FALSE(grid.getShow());
    EXPECT_FALSE(grid.getSnap());
}

struct SnapCase {
    const char* what;
    int sizeX, sizeY, offsetX, offsetY;
    int left, top, right, bottom;
    int wantX, wantY;
};

// The adjustment is the shift, per axis, that puts either edge of the box on a line, and the
// smallest one is chosen. In the first row the lines are 10 apart: edge 3 can move -3 or +7, and
// edge 17 can move -7 or +3. That makes -3 and +3 a tie, and the near edge's downward move wins. A
// size of 0 leaves its axis unshifted.
TEST(GridSnapping, BoxesMoveByTheSmallestShiftOntoALine)
{
    const SnapCase cases[] = {
        // clang-format off
        {"tie: near edge down first",  10, 10, 0, 0,   3,   3,  17,  17,  -3, -3},
        {"near edge on a line",        10, 10, 0, 0,  20,  30,  35,  45,   0,  0},
        {"negative edge on a line",    10, 10, 0, 0, -20, -20, -13, -13,   0,  0},
        {"far edge up",                10, 10, 0, 0,   4,   4,  19,  19,   1,  1},
        {"offset lines, tie",          10, 10, 3, 3,   4,   4,  12,  12,  -1, -1},
        {"negative box, far edge up",  10, 10, 0, 0,  -7,  -7,  -1,  -1,   1,  1},
        {"x axis off",                  0, 10, 0, 0,   3,   3,  17,  17,   0, -3},
        {"y axis off",                 10,  0, 0, 0,   3,   3,  17,  17,  -3,  0},
        // clang-format on
    };
    for (const SnapCase& c : cases) {
        // Seeded with 99 so that an axis the function leaves unwritten is caught.
        int adjustX = 99, adjustY = 99;
        getGridSnapAdjust(c.sizeX, c.sizeY, c.offsetX, c.offsetY, c.left, c.top, c.right, c.bottom,
                          adjustX, adjustY);
        EXPECT_EQ(adjustX, c.wantX) << c.what;
        EXPECT_EQ(adjustY, c.wantY) << c.what;
    }
}

// The box spans INT_MIN to INT_MAX, a width that no int can hold.
TEST(GridSnapping, ExtremeBoxesShiftWithoutOverflow)
{
    int adjustX = 0, adjustY = 0;
    getGridSnapAdjust(INT_MAX, INT_MAX, INT_MAX / 2, -(INT_MAX / 2), INT_MIN, INT_MIN, INT_MAX,
                      INT_MAX, adjustX, adjustY);
    // x: INT_MIN lies INT_MAX - 1 above a line (remainder -1), so its down move is
    // 1073741823 - 2147483646, which ties with the far edge's 1073741823 and comes first.
    EXPECT_EQ(adjustX, -1073741823);
    // y: the near edge's up move, INT_MAX - 1073741823 - 2147483646, is the smallest.
    EXPECT_EQ(adjustY, -1073741822);
}

// One drag: start and end, the element's width and height, a grid size and offset shared by both
// axes, whether to snap, and how long the button was held.
struct DragCase {
    const char* what;
    double startX, startY, endX, endY, width, height;
    int size, offset;
    bool snap;
    double held;
    std::vector<DOZE::Vector2d> want;
};

// Copies are laid out a width apart in x and a height apart in y from the start, row by row with x
// changing fastest, until they reach or pass the end. Drags of (2.5, 1.75) and (6, 6), a hold of
// 0.5 and a zero width each give the start alone. With snapping, a 10 by 10 box around (13, 4)
// spans 8..18 and -1..9, and the smallest moves onto lines, +2 and +1, give (15, 5).
TEST(GridSnapping, DragsLayCopiesOutFromTheStart)
{
    using V = DOZE::Vector2d;
    const DragCase cases[] = {
        {"short drag", 12.5, 7.25, 15, 9, 10, 10, 10, 0, false, 2.0, {V(12.5, 7.25)}},
        {"exactly 6 units", 0, 0, 6, 6, 10, 10, 10, 0, false, 2.0, {V(0, 0)}},
        {"released within half a second", 0, 0, 50, 0, 10, 10, 10, 0, false, 0.5, {V(0, 0)}},
        {"to the right",
         0,
         0,
         25,
         0,
         10,
         10,
         10,
         0,
         false,
         1.0,
         {V(0, 0), V(10, 0), V(20, 0), V(30, 0)}},
        {"up and to the left",
         0,
         0,
         -20,
         -10,
         10,
         10,
         10,
         0,
         false,
         1.0,
         {V(0, 0), V(-10, 0), V(-20, 0), V(0, -10), V(-10, -10), V(-20, -10)}},
        {"snapped start", 13, 4, 13, 4, 10, 10, 10, 0, true, 1.0, {V(15, 5)}},
        {"snapped row",
         13,
         4,
         40,
         4,
         10,
         10,
         10,
         0,
         true,
         1.0,
         {V(15, 5), V(25, 5), V(35, 5), V(45, 5)}},
        {"elements without size", 0, 0, 50, 50, 0, 10, 10, 0, false, 1.0, {V(0, 0)}},
    };
    for (const DragCase& c : cases) {
        // A marker point shows that results are appended after existing contents rather than
        // replacing them.
        std::vector<DOZE::Vector2d> points = {V(-1, -1)};
        getDragCreationPoints(c.startX, c.startY, c.endX, c.endY, c.width, c.height, c.size, c.size,
                              c.offset, c.offset, c.snap, c.held, points);
        ASSERT_EQ(points.size(), c.want.size() + 1) << c.what;
        EXPECT_EQ(points[0].x, -1) << c.what << ": appended";
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(points[i + 1].x, c.want[i].x) << c.what << " point " << i;
            EXPECT_EQ(points[i + 1].y, c.want[i].y) << c.what << " point " << i;
        }
    }
}

// A 30000 by 30000 drag of a 1-unit element would call for about 900 million copies; the expected
// result is the start alone.
TEST(GridSnapping, AHugeDragCreatesOneElement)
{
    std::vector<DOZE::Vector2d> points;
    getDragCreationPoints(0, 0, 30000, 30000, 1, 1, 0, 0, 0, 0, false, 1.0, points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 0);
}

// step defaults to 1, which gives every line.
struct LinesCase {
    double low, high;
    int size, offset;
    std::vector<double> want;
    int step = 1;
};

// Expected lines start below the low end and run past the high end, spaced size times step apart
// and shifted by the offset. A size or step of 0 gives none.
TEST(GridSnapping, LinesCoverTheViewFromOneSizeBeforeIt)
{
    const LinesCase cases[] = {
        {-25, 25, 10, 0, {-30, -20, -10, 0, 10, 20, 30, 40}},
        {0, 20, 10, 3, {-7, 3, 13, 23, 33}},
        {0, 20, 0, 3, {}},
        // Thinned: every third line, on the multiples of 30 moved by the offset.
        {-25, 25, 10, 0, {-30, 0, 30, 60}, 3},
        {0, 100, 10, 3, {-27, 3, 33, 63, 93, 123}, 3},
        {0, 20, 10, 3, {}, 0},
    };
    for (const LinesCase& c : cases) {
        std::vector<double> lines;
        getGridLines(c.low, c.high, c.size, c.offset, lines, c.step);
        EXPECT_EQ(lines, c.want) << c.low << ".." << c.high << " size " << c.size << " step "
                                 << c.step;
    }
}

// The expected steps are the smallest that keep lines at least a gap apart, where the pixel
// spacing is the size over the absolute units per pixel. The rows fit a gap of 4: size 3 at 2
// units per pixel is 1.5 pixels, and 4 / 1.5 rounded up is 3.
TEST(GridSnapping, LinesCloserThanAFewPixelsAreThinned)
{
    const struct {
        int size;
        double unitsPerPixel;
        int step;
    } cases[] = {
        {10, 1.0, 1},      // 10 pixels apart
        {4, 1.0, 1},       // 4 pixels apart, just enough
        {1, 1.0, 4},       // 1 pixel apart: every fourth, 4 pixels apart
        {1, 500.0, 2000},  // the farthest zoom
        {3, 2.0, 3},       // 1.5 pixels apart: every third, 4.5 pixels apart
        {0, 500.0, 1},     // no lines
        {1, -2.0, 8},      // a view whose edges come reversed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getGridLineStep(c.size, c.unitsPerPixel), c.step)
            << "size " << c.size << " at " << c.unitsPerPixel << " units per pixel";
        // What the step leaves is never closer than the gap, and one step less would be.
        if (c.size > 0 && c.step > 1) {
            const double pixels = c.size / std::fabs(c.unitsPerPixel);
            EXPECT_GE(pixels * c.step, MIN_GRID_LINE_GAP);
            EXPECT_LT(pixels * (c.step - 1), MIN_GRID_LINE_GAP);
        }
    }
}

} // namespace

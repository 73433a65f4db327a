/*
 * Grid arithmetic for the editor, with no state of its own. snapAxis finds, per axis, the shortest
 * move that lands a box's near or far edge on a line. getGridSnapAdjust applies this to both axes,
 * and getDragCreationPoints uses it to snap the start of a paint drag before laying out copies
 * toward the end. getElementExtents bounds a set of elements. getGridLines lists the lines
 * covering a view, thinned by the step from getGridLineStep.
 */
#include "gridsnapping.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "debugfile.h"
#include "dozemath.h"
#include "element.h"

namespace {

// The remainder truncated toward zero, plus size for negative v: 0..size-1 for v >= 0 and
// 1..size for v < 0.
long long gridRemainder(long long v, long long size) { return v % size + (v < 0 ? size : 0); }

// The candidate of smallest magnitude; the earlier wins a tie.
int snapAxis(int size, int offset, int nearEdge, int farEdge)
{
    if (size <= 0) {
        return 0;
    }
    const long long s = size;
    // Example: size 10, offset 2 and edges 13 and 27 give near 3 and far 7, so the candidates are
    // -1, 9, -5 and 5; -1 wins and moves 13 onto the line at 12.
    const long long near = gridRemainder(nearEdge, s);
    const long long far = gridRemainder(farEdge, s);
    const long long candidates[] = {offset - near, s + offset - near, offset - far,
                                    s + offset - far};
    long long best = candidates[0];
    for (const long long candidate : candidates) {
        if (std::llabs(candidate) < std::llabs(best)) {
            best = candidate;
        }
    }
    // The candidates are computed in long long, so the result is clamped into int.
    return static_cast<int>(best < INT_MIN ? INT_MIN : (best > INT_MAX ? INT_MAX : best));
}

} // namespace

void getGridSnapAdjust(int sizeX, int sizeY, int offsetX, int offsetY, int left, int top, int right,
                       int bottom, int& adjustX, int& adjustY)
{
    adjustX = snapAxis(sizeX, offsetX, left, right);
    adjustY = snapAxis(sizeY, offsetY, top, bottom);
}

void getDragCreationPoints(double startX, double startY, double endX, double endY, double width,
                           double height, int sizeX, int sizeY, int offsetX, int offsetY, bool snap,
                           double heldSeconds, std::vector<DOZE::Vector2d>& points)
{
    const bool longDrag = std::fabs(startX - endX) > GRID_DRAG_MIN_DISTANCE ||
                          std::fabs(startY - endY) > GRID_DRAG_MIN_DISTANCE;
    const bool copies =
        longDrag && heldSeconds > GRID_DRAG_MIN_HELD_SECONDS && width > 0.0 && height > 0.0;
    DOZE::Vector2d base(startX, startY);
    if (snap) {
        int adjustX = 0;
        int adjustY = 0;
        // This is the box of an element centred at the start: start 10 and width 4 give left 8 and
        // right trunc(12.5) = 12.
        getGridSnapAdjust(sizeX, sizeY, offsetX, offsetY, DOZE::truncateToInt(startX - 0.5 * width),
                          DOZE::truncateToInt(startY - 0.5 * height),
                          DOZE::truncateToInt(startX + 0.5 * (width + 1.0)),
                          DOZE::truncateToInt(startY + 0.5 * (height + 1.0)), adjustX, adjustY);
        base.x += adjustX;
        base.y += adjustY;
    }
    long long columns = 1;
    long long rows = 1;
    if (copies) {
        // Counted from the snapped base: base 0, end 23 and width 10 give round(3.3) = 3 columns.
        columns = DOZE::roundToInt(std::fabs(endX - base.x) / width + 1.0);
        rows = DOZE::roundToInt(std::fabs(endY - base.y) / height + 1.0);
        // Positive counts are checked before multiplying; an oversized drag is logged and falls
        // back to one point.
        if (columns > 0 && rows > 0 && columns * rows > GRID_DRAG_MAX_POINTS) {
            DebugFile::instance()->writeFormat(
                "Editor: a drag of %lld by %lld elements is more than %lld; one element created",
                columns, rows, GRID_DRAG_MAX_POINTS);
            columns = rows = 1;
        }
    }
    // The direction comes from start against end, not from the snapped base.
    const double stepX = startX > endX ? -width : width;
    const double stepY = startY > endY ? -height : height;
    for (long long j = 0; j < rows; ++j) {
        for (long long i = 0; i < columns; ++i) {
            points.emplace_back(base.x + static_cast<double>(i) * stepX,
                                base.y + static_cast<double>(j) * stepY);
        }
    }
}

void getElementExtents(const std::vector<boost::shared_ptr<Element>>& elements,
                       const DOZE::Vector2d& offset, int& x1, int& y1, int& x2, int& y2)
{
    // Starting at the extremes lets the first element set each value; an empty list leaves them.
    x1 = y1 = INT_MAX;
    x2 = y2 = INT_MIN;
    for (const boost::shared_ptr<Element>& e : elements) {
        x1 = std::min(x1, DOZE::truncateToInt(e->getExtentX1() + offset.x));
        y1 = std::min(y1, DOZE::truncateToInt(e->getExtentY1() + offset.y));
        x2 = std::max(x2, DOZE::truncateToInt(e->getExtentX2() + offset.x));
        y2 = std::max(y2, DOZE::truncateToInt(e->getExtentY2() + offset.y));
    }
}

void getGridLines(double low, double high, int size, int offset, std::vector<double>& lines,
                  int step)
{
    if (size < 1 || step < 1 || !std::isfinite(low) || !std::isfinite(high)) {
        return;
    }
    const double s = static_cast<double>(size) * step;
    // Integer division of the rounded view size by the grid size.
    const double n = std::trunc(std::floor(high - low + 0.5) / s);
    // n is -3 or less only when high lies at least three spacings below low.
    if (n < -2.0) {
        return;
    }
    // Rounds low toward zero to a multiple of s, steps one spacing back and adds offset: low 23.7,
    // s 10 and offset 2 give 12; with high 63.7, n is 4 and the lines run from 12 to 72.
    const double first = std::trunc(low) - std::fmod(std::trunc(low), s) - s + offset;
    // Never negative, so an n of -1 or -2 still yields one line, at first.
    const double count = std::max(n + 2.0, 0.0);
    for (double k = 0.0; k <= count; k += 1.0) {
        lines.push_back(first + k * s);
    }
}

int getGridLineStep(int size, double unitsPerPixel)
{
    if (size < 1 || !std::isfinite(unitsPerPixel))
        return 1;
    // Example: size 1 at 10 units per pixel gives ceil(40) = 40, so every 40th line is kept, 4
    // pixels apart.
    const double step = std::ceil(MIN_GRID_LINE_GAP * std::fabs(unitsPerPixel) / size);
    return step > 1.0 ? static_cast<int>(std::min(step, static_cast<double>(INT_MAX))) : 1;
}

#ifndef GRIDSNAPPING_H
#define GRIDSNAPPING_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"

class Element;

// Placing on the editing grid. Grid lines lie at offset + k * size for whole k on each axis;
// an axis with size <= 0 has no lines. All values are sprite units of the selected layer.

// A drag creates copies only when longer than this on one axis...
constexpr double GRID_DRAG_MIN_DISTANCE = 6.0;
// ...and held in the editor window longer than this (seconds).
constexpr double GRID_DRAG_MIN_HELD_SECONDS = 0.5;
// The most points one drag lays out; a larger drag creates the first point only (logged).
constexpr long long GRID_DRAG_MAX_POINTS = 100000;

// The shift that puts the box (left, top, right, bottom) on the grid: per axis the smallest
// of the moves that bring the near edge down or up, or the far edge down or up, onto a line
// (in that order on ties); 0 on an axis without lines.
void getGridSnapAdjust(int sizeX, int sizeY, int offsetX, int offsetY, int left, int top, int right,
                       int bottom, int& adjustX, int& adjustY);

// Appends the positions of the elements that one drag of the paint tool creates: from the
// press at start to end, elements of width x height, laid out row by row from the (snapped,
// with snap) start toward the end. Only the start when the drag is not longer than
// GRID_DRAG_MIN_DISTANCE on either axis, the button was held for GRID_DRAG_MIN_HELD_SECONDS
// or less, or the element size is not positive.
void getDragCreationPoints(double startX, double startY, double endX, double endY, double width,
                           double height, int sizeX, int sizeY, int offsetX, int offsetY, bool snap,
                           double heldSeconds, std::vector<DOZE::Vector2d>& points);

// The bounding box of the elements as if each were displaced by offset, each extent truncated
// toward zero; an empty list gives x1 = y1 = INT_MAX and x2 = y2 = INT_MIN.
void getElementExtents(const std::vector<boost::shared_ptr<Element>>& elements,
                       const DOZE::Vector2d& offset, int& x1, int& y1, int& x2, int& y2);

// Appends the positions of the grid lines of one axis that cover the view from low to high
// (its sprite left and right, or top and bottom); none when size < 1. With a step above 1
// only every step-th line: those on the multiples of size x step, moved by the offset.
void getGridLines(double low, double high, int size, int offset, std::vector<double>& lines,
                  int step = 1);

// Lines closer than this many screen pixels are thinned out.
constexpr double MIN_GRID_LINE_GAP = 4.0;
// The step (getGridLines) that keeps lines of the size at least MIN_GRID_LINE_GAP pixels
// apart in a view of unitsPerPixel sprite units per screen pixel: 1 when they are already.
int getGridLineStep(int size, double unitsPerPixel);

#endif

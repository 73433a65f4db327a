/*
 * A half-open rectangle of pixels built from a window's or a tile clip's edges, with its size,
 * emptiness, containment, overlap and intersection, and a short text form.
 */
#ifndef SCREENBOX_H
#define SCREENBOX_H

#include "dozecelltiles.h"
#include "dozewindow.h"

#include <algorithm>
#include <string>

// A rectangle of screen pixels: left and top inside it, right and bottom just past it.
struct ScreenBox {
    int left = 0, top = 0, right = 0, bottom = 0;

    static ScreenBox of(const DOZE::Window& window)
    {
        return {window.getLeft(), window.getTop(), window.getRight(), window.getBottom()};
    }
    static ScreenBox of(const DOZE::CellTiles::Clip& clip)
    {
        return {clip.x1, clip.y1, clip.x2, clip.y2};
    }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // Zero or negative width or height counts as empty.
    bool empty() const { return right <= left || bottom <= top; }
    bool inside(const ScreenBox& other) const
    {
        // Shared edges count, so every box is inside itself.
        return left >= other.left && top >= other.top && right <= other.right &&
               bottom <= other.bottom;
    }
    bool overlaps(const ScreenBox& other) const
    {
        // Strict comparisons: a box with right 5 and one with left 5 only touch and do not
        // overlap.
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    ScreenBox intersection(const ScreenBox& other) const
    {
        // The result can be turned inside out: {0,0,5,5} with {7,0,9,5} gives left 7 and right 5,
        // which empty() reports.
        return {std::max(left, other.left), std::max(top, other.top),
                std::min(right, other.right), std::min(bottom, other.bottom)};
    }
    // "<width>x<height> at <left>,<top>"
    std::string describe() const
    {
        // {2,3,12,8} reads "10x5 at 2,3".
        return std::to_string(width()) + "x" + std::to_string(height()) + " at " +
               std::to_string(left) + "," + std::to_string(top);
    }
};

#endif

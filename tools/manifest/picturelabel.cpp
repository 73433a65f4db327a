/*
 * Finds the ink of a label drawn inside a widget's picture and keeps it as a grid of flags over
 * the picture's box, with the box around all the ink. The constructor works row by row: the row's
 * ground colour bounds a span from its first to its last drawn ground pixel, and each pixel
 * strictly inside that span that differs from the ground is ink. inkAt reads the grid back.
 */
#include "picturelabel.h"

#include "drawnpicture.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// The colour most of the row's drawn pixels have; 0 when none is drawn.
std::uint32_t groundOfRow(const DrawnPicture& picture, int y)
{
    std::map<std::uint32_t, int> counts;
    const ScreenBox& area = picture.box();
    for (int x = area.left; x < area.right; ++x)
        if (picture.drawnAt(x, y))
            ++counts[picture.argbAt(x, y)];
    std::uint32_t ground = 0;
    int most = 0;
    for (const auto& [argb, count] : counts)
        if (count > most) {
            most = count;
            ground = argb;
        }
    return ground;
}

} // namespace

PictureLabel::PictureLabel(const DrawnPicture& picture)
    : area(picture.box()),
      ink(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()), false)
{
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t ground = groundOfRow(picture, y);
        // A row with no ground pixel keeps first at right and last at left - 1; with left 0 and
        // right 10 the loop below starts at 11 and stops before -1, so it runs zero times.
        int first = area.right, last = area.left - 1;
        for (int x = area.left; x < area.right; ++x)
            if (picture.drawnAt(x, y) && picture.argbAt(x, y) == ground) {
                first = std::min(first, x);
                last = x;
            }
        for (int x = first + 1; x < last; ++x) {
            if (picture.argbAt(x, y) == ground)
                continue;
            // Row-major from the area's top-left: in an area 10 wide at (5,3), pixel (7,4) is flag
            // 1 * 10 + 2 = 12.
            ink[static_cast<std::size_t>((y - area.top) * area.width() + (x - area.left))] = true;
            box = box.empty() ? ScreenBox{x, y, x + 1, y + 1}
                              : ScreenBox{std::min(box.left, x), std::min(box.top, y),
                                          std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        }
    }
}

bool PictureLabel::inkAt(int x, int y) const
{
    // Points outside the area are false, so the index is never taken there.
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom &&
           ink[static_cast<std::size_t>((y - area.top) * area.width() + (x - area.left))];
}

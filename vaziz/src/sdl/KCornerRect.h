#ifndef KCORNERRECT_H
#define KCORNERRECT_H

#include <SDL.h>

#include <algorithm>
#include <cmath>

// Corners far off are held this many logical units from the origin: beyond every target, and
// near enough that SDL scales the rectangle's corner and size in ints at any renderer scale.
constexpr float CORNER_REACH = 1 << 20;

// The rectangle of a fill or of the clip as SDL takes it: at the first corner, its size the
// corners' difference, each truncated toward zero. False when a corner is not a number.
inline bool rectBetweenCorners(float x1, float y1, float x2, float y2, SDL_Rect& rect)
{
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2))
        return false;
    const auto held = [](float value) { return std::clamp(value, -CORNER_REACH, CORNER_REACH); };
    x1 = held(x1);
    y1 = held(y1);
    x2 = held(x2);
    y2 = held(y2);
    rect = {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
            static_cast<int>(y2 - y1)};
    return true;
}

#endif

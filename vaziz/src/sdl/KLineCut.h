#ifndef KLINECUT_H
#define KLINECUT_H

#include <SDL.h>

// A line cut to a rectangle, its ends given as floats however far off. Each cut point is the
// line's own point on the rectangle's edge, worked out from both ends without rounding their
// far-off size into it.
class KLineCut {
public:
    // Puts the ends in one order whichever came first (the lesser x first, then the lesser y),
    // and moves each end outside the rectangle along the line to where the line crosses the
    // rectangle's edge; ends inside stay as they are. A line drawn from the ends so cut is
    // drawn alike whichever end came first. False when no part of the line lies inside or an
    // end is not a finite number.
    static bool cut(float& x1, float& y1, float& x2, float& y2, const SDL_FRect& area);
};

#endif

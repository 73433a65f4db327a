#ifndef BOXEXTENTS_H
#define BOXEXTENTS_H

// An axis-aligned box, y pointing down: left <= right, top <= bottom. Its user says whether
// the units are world units or pixels.
struct BoxExtents {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

#endif

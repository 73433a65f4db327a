#ifndef DOZE_SPLINE_H
#define DOZE_SPLINE_H

#include "dozevector2d.h"

namespace DOZE {

// One point of a spline path with its two handles, each an offset from the position.
struct SplinePoint {
    Vector2d pos;
    Vector2d coefIn;  // handle on the incoming side
    Vector2d coefOut; // handle on the outgoing side

    SplinePoint() = default;
    SplinePoint(const Vector2d& pos_, const Vector2d& in, const Vector2d& out)
        : pos(pos_), coefIn(in), coefOut(out)
    {
    }
    bool operator==(const SplinePoint& other) const
    {
        return pos == other.pos && coefIn == other.coefIn && coefOut == other.coefOut;
    }
};

// A point of the quadratic blend.
struct SplineSegPoint {
    double x = 0.0;
    double y = 0.0;
};

// Bézier evaluation. The weights of the last evaluation are kept class-wide.
class Spline {
public:
    // The cubic from (x0, y0) to (x3, y3) with control points (x1, y1) and (x2, y2), at t.
    // Sets a = 1 - t and b = t.
    static void getPoint(Vector2d& out, double x0, double y0, double x3, double y3, double x1,
                         double y1, double x2, double y2, double t);
    // The quadratic blend t²·p1 + 2t(1-t)·p2 + (1-t)²·p3; sets b1, b2 and b3 to those three
    // weights. Nothing without out.
    static void getPointFromCtrlPoint(SplineSegPoint* out, const SplineSegPoint* p1,
                                      const SplineSegPoint* p2, const SplineSegPoint* p3, double t);

    static double a;
    static double b;
    static double b1;
    static double b2;
    static double b3;
};

} // namespace DOZE

#endif

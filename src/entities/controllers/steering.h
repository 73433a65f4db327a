#ifndef STEERING_H
#define STEERING_H

#include "dozemath.h"
#include "dozevector2d.h"

// Small vector helpers shared by the creature controllers. Directions are degrees,
// counter-clockwise on the y-down screen.
namespace steering {

// The direction of v.
inline double direction(const DOZE::Vector2d& v) { return DOZE::aTan2Deg(-v.y, v.x); }

// A vector of that length at that direction.
inline DOZE::Vector2d polar(double length, double angle)
{
    DOZE::Vector2d v;
    v.setPolar(length, angle);
    return v;
}

// v stretched to that length, direction kept; (0, 0) stays (0, 0).
inline DOZE::Vector2d stretched(const DOZE::Vector2d& v, double length)
{
    const double current = v.getLength();
    return current > 0.0 ? v * (length / current) : DOZE::Vector2d();
}

// v, shortened to maximum when longer.
inline DOZE::Vector2d limited(const DOZE::Vector2d& v, double maximum)
{
    return v.getLength() > maximum ? stretched(v, maximum) : v;
}

// The unit vector of v; (0, 0) for vectors shorter than 0.0001.
inline DOZE::Vector2d unit(const DOZE::Vector2d& v)
{
    const double length = v.getLength();
    return length < 0.0001 ? DOZE::Vector2d() : v / length;
}

} // namespace steering

#endif

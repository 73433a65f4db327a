/*
 * Places a shape in the world: computeAbs mirrors, scales and turns the local offset by the
 * wrapped angle before adding the world position, and intersect dispatches through the other
 * shape.
 */
#include "dozeshape.h"

#include <cmath>

#include "dozemath.h"

namespace DOZE {

void Shape::setAngle(double degrees)
{
    // Wraps negatives too: -90 gives -90 - 360 · floor(-0.25) = 270.
    angle = degrees - 360.0 * std::floor(degrees / 360.0);
}

void Shape::computeAbs()
{
    Vector2d p = localPos;
    if (flipX) {
        p.x = -p.x;
    }
    if (flipY) {
        p.y = -p.y;
    }
    p *= scale;
    double length = 0.0;
    double ownAngle = 0.0;
    p.getPolar(length, ownAngle);
    p.setTheta(ownAngle + angle);
    absPos = p + worldPos;
}

bool Shape::intersect(Shape* other)
{
    return other ? other->intersectedBy(*this) : false;
}

} // namespace DOZE

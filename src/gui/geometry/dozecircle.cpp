/*
 * Implements the circle shape's scaling, its overlap tests against circles, axis-aligned
 * rectangles and rotated rectangles, and its debug drawing. computeAbs scales the radius and then
 * hands on to Shape::computeAbs. Every rectangle test ends in intersectBox; a rotated rectangle is
 * first brought into its own axis-aligned frame.
 */
#include "dozecircle.h"

#include "dozeaarect.h"
#include "dozemath.h"
#include "dozerotrect.h"
#include "dozeshapes.h"
#include "dozewindow.h"

namespace DOZE {

Circle::Circle(const Vector2d& localPos, double radius)
    : Shape(localPos), localRadius(radius), absRadius(radius)
{
    type = CIRCLE;
}

void Circle::computeAbs()
{
    // scale comes from Shape, and the radius is rebuilt from the local one each time, so repeated
    // calls do not compound it.
    absRadius = localRadius * scale;
    Shape::computeAbs();
}

bool Circle::intersect(Circle* other)
{
    return absRadius + other->absRadius > distanceBetweenPoints(absPos, other->absPos);
}

bool Circle::intersectBox(const Vector2d& centre, double radius, double x1, double y1, double x2,
                          double y2)
{
    const double cx = centre.x;
    const double cy = centre.y;
    // When the centre is level with the box, only the horizontal gap matters, and touching counts:
    // x1 == cx + radius passes.
    if (y1 < cy && cy < y2) {
        return !(x1 > cx + radius) && cx - radius <= x2;
    }
    if (x1 < cx && cx < x2) {
        return !(y1 > cy + radius) && cy - radius <= y2;
    }
    // Otherwise the nearest corner decides, strictly. For box (0,0)-(10,10), centre (13,14) and
    // radius 5, the corner is (10,10), dx 3 and dy 4, and 25 > 25 fails, so a circle that only
    // touches a corner misses.
    const double cornerX = cx > x2 ? x2 : x1;
    const double cornerY = y1 > cy ? y1 : y2;
    const double dx = cx - cornerX;
    const double dy = cy - cornerY;
    return radius * radius > dx * dx + dy * dy;
}

bool Circle::intersect(AARect* other)
{
    return intersectBox(absPos, absRadius, other->getAbsX1(), other->getAbsY1(), other->getAbsX2(),
                        other->getAbsY2());
}

bool Circle::intersect(RotRect* other)
{
    // Turn the centre into the rectangle's own frame, where the rectangle is a box.
    const Vector2d rectPos = other->getAbsPos();
    // Rotating the offset by minus the rectangle's angle, with its length kept, places the centre
    // as if the rectangle were unrotated about rectPos.
    Vector2d offset = absPos - rectPos;
    double length = 0.0;
    double offsetAngle = 0.0;
    offset.getPolar(length, offsetAngle);
    offset.setTheta(offsetAngle - other->getAbsAngle());
    const double halfWidth = other->getAbsHalfWidth();
    const double halfHeight = other->getAbsHalfHeight();
    return intersectBox(rectPos + offset, absRadius, rectPos.x - halfWidth, rectPos.y - halfHeight,
                        rectPos.x + halfWidth, rectPos.y + halfHeight);
}

void Circle::draw(Window* window, bool fill, double r, double g, double b, double a)
{
    const int x = window->spriteToScreenX(absPos.x);
    const int y = window->spriteToScreenY(absPos.y);
    // The window has already converted the position to screen coordinates, so no transform is
    // passed to Shapes.
    const double radius = truncateToInt(absRadius);
    if (fill) {
        Shapes::instance()->drawFillCircle(nullptr, x, y, radius, r, g, b, a);
    } else {
        Shapes::instance()->drawCircleEdge(nullptr, x, y, radius, r, g, b, a);
    }
}

} // namespace DOZE

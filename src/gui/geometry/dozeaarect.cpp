/*
 * Holds an axis-aligned box in its owner's local frame. computeAbs turns it by the nearest quarter
 * turn of angle, applies the flips, then scales it and offsets it by the shape's absolute
 * position. Collision and drawing read only the abs bounds. Intersection tests dispatch by shape:
 * circles test themselves, boxes compare bounds, and rotated rectangles are tested against a
 * RotRect built from this box.
 */
#include "dozeaarect.h"

#include <utility>

#include "dozecircle.h"
#include "dozerotrect.h"
#include "dozeshapes.h"
#include "dozewindow.h"

namespace DOZE {

AARect::AARect(const Vector2d& localPos, double x1, double y1, double x2, double y2)
    : Shape(localPos), localX1(x1), localY1(y1), localX2(x2), localY2(y2),
      absX1(x1), absY1(y1), absX2(x2), absY2(y2)
{
    type = AA_RECT;
}

void AARect::setLocalSize(double x1, double y1, double x2, double y2)
{
    localX1 = x1;
    localY1 = y1;
    localX2 = x2;
    localY2 = y2;
}

void AARect::computeAbs()
{
    // Angles of 45 or less, or above 315, leave the local bounds as they are.
    double x1 = localX1, y1 = localY1, x2 = localX2, y2 = localY2;
    // A quarter or three-quarter turn puts the local x axis on the world y axis.
    const bool sideways = (angle > 45.0 && angle <= 135.0) || (angle > 225.0 && angle <= 315.0);
    // The owner's angle in quarter turns.
    if (angle > 45.0 && angle <= 135.0) {
        const double oldX1 = x1, oldY1 = y1, oldX2 = x2, oldY2 = y2;
        // At 90 degrees, local (0,0)-(2,1) becomes x 0..1 and y -2..0; each case swaps bounds so
        // that x1 <= x2 and y1 <= y2 still hold.
        x1 = oldY1; y1 = -oldX2; x2 = oldY2; y2 = -oldX1;
    } else if (angle > 135.0 && angle <= 225.0) {
        const double oldX1 = x1, oldY1 = y1, oldX2 = x2, oldY2 = y2;
        x1 = -oldX2; y1 = -oldY2; x2 = -oldX1; y2 = -oldY1;
    } else if (angle > 225.0 && angle <= 315.0) {
        const double oldX1 = x1, oldY1 = y1, oldX2 = x2, oldY2 = y2;
        x1 = -oldY2; y1 = oldX1; x2 = -oldY1; y2 = oldX2;
    }
    // A mirrored local axis mirrors the world axis it was turned onto, keeping the bounds
    // ordered.
    if (sideways ? flipY : flipX) {
        x1 = -x1;
        x2 = -x2;
        std::swap(x1, x2);
    }
    if (sideways ? flipX : flipY) {
        y1 = -y1;
        y2 = -y2;
        std::swap(y1, y2);
    }
    // Runs before absPos and scale are read below.
    Shape::computeAbs();
    absX1 = x1 * scale + absPos.x;
    absY1 = y1 * scale + absPos.y;
    absX2 = x2 * scale + absPos.x;
    absY2 = y2 * scale + absPos.y;
}

bool AARect::intersect(Circle* other)
{
    return other->intersect(this);
}

bool AARect::intersect(AARect* other)
{
    // Separating-axis test on the bounds; the comparisons are strict, so boxes that only touch
    // along an edge count as intersecting.
    return !(other->absY1 > absY2 || absY1 > other->absY2 || other->absX1 > absX2 ||
             absX1 > other->absX2);
}

bool AARect::intersect(RotRect* other)
{
    // Reuses RotRect's test by building one from this box's centre and its width and height.
    RotRect asRotated(Vector2d((absX1 + absX2) * 0.5, (absY1 + absY2) * 0.5), absX2 - absX1,
                      absY2 - absY1, 0.0);
    asRotated.computeAbs();
    return asRotated.intersect(other);
}

void AARect::draw(Window* window, bool fill, double r, double g, double b, double a)
{
    // Both corners are mapped to screen pixels before the shape is drawn.
    const int x1 = window->spriteToScreenX(absX1);
    const int y1 = window->spriteToScreenY(absY1);
    const int x2 = window->spriteToScreenX(absX2);
    const int y2 = window->spriteToScreenY(absY2);
    if (fill) {
        Shapes::instance()->drawFillRect(nullptr, x1, y1, x2, y2, r, g, b, a);
    } else {
        Shapes::instance()->drawRectEdge(nullptr, x1, y1, x2, y2, r, g, b, a);
    }
}

} // namespace DOZE

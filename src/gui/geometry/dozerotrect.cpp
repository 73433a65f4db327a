#include "dozerotrect.h"

#include <cmath>
#include <utility>

#include "dozeaarect.h"
#include "dozecircle.h"
#include "dozemath.h"
#include "dozeshapes.h"
#include "dozewindow.h"

namespace DOZE {

namespace {

// For RotRect::intersect: the y extent of this rectangle at the other's box from corner (one
// corner, or the opposite one negated), with the neighbouring corner offset, when the box's x
// range [left, right] lies wholly to one side of the corner; else the corner's own y.
double edgeExtent(const Vector2d& corner, const Vector2d& offset, double left, double right)
{
    double x = left - corner.x;
    const double a = right - corner.x;
    double e = corner.y;
    if (a * x > 0.0) {
        double dx = corner.x;
        if (x < 0.0) {
            dx -= offset.x;
            e -= offset.y;
            x = a;
        } else {
            dx += offset.x;
            e += offset.y;
        }
        e = e * x / dx + corner.y;
    }
    return e;
}

} // namespace

RotRect::RotRect(const Vector2d& localPos, double width, double height, double localAngle)
    : Shape(localPos), halfSize(width * 0.5, height * 0.5), localAngle(localAngle)
{
    type = ROT_RECT;
}

void RotRect::setSize(double width, double height)
{
    halfSize = Vector2d(width * 0.5, height * 0.5);
}

void RotRect::computeAbs()
{
    absHalfSize = halfSize * scale;
    Shape::computeAbs();
    absAngle = localAngle + angle;
}

bool RotRect::intersect(Circle* other)
{
    return other->intersect(this);
}

bool RotRect::intersect(AARect* other)
{
    return other->intersect(this);
}

bool RotRect::intersect(RotRect* other)
{
    // Worked in the other rectangle's frame with y up: this rectangle's corner extents
    // against the other's box, one axis at a time.
    const double w1 = absHalfSize.x, h1 = absHalfSize.y;
    const double w2 = other->absHalfSize.x, h2 = other->absHalfSize.y;
    const double turn = (absAngle - other->absAngle) * DEG_TO_RAD;
    const double s = std::sin(turn);
    const double c = std::cos(turn);

    Vector2d centre = other->absPos - absPos;
    double length = 0.0;
    double centreAngle = 0.0;
    centre.getPolar(length, centreAngle);
    centre.setTheta(other->absAngle - centreAngle);

    const Vector2d bottomLeft(centre.x - w2, centre.y - h2);
    const Vector2d topRight(centre.x + w2, centre.y + h2);
    Vector2d cornerA(-h1 * s + w1 * c, h1 * c + w1 * s);
    Vector2d cornerB(-h1 * s - w1 * c, h1 * c - w1 * s);
    const double t = s * c;
    if (t < 0.0) {
        std::swap(cornerA, cornerB);
    }
    if (s < 0.0) {
        cornerB = -cornerB;
    }
    if (cornerB.x > topRight.x || cornerB.x > -bottomLeft.x) {
        return false;
    }

    double e1 = 0.0;
    double e2 = 0.0;
    if (t == 0.0) {
        e1 = cornerA.y;
        e2 = -cornerA.y;
    } else {
        e1 = edgeExtent(cornerA, cornerB, bottomLeft.x, topRight.x);
        e2 = edgeExtent(-cornerA, cornerB, bottomLeft.x, topRight.x);
    }
    return !((e1 < bottomLeft.y && e2 < bottomLeft.y) || (e1 > topRight.y && e2 > topRight.y));
}

void RotRect::draw(Window* window, bool fill, double r, double g, double b, double a)
{
    const double w = absHalfSize.x;
    const double h = absHalfSize.y;
    Vector2d corners[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    int screenX[4];
    int screenY[4];
    for (int i = 0; i < 4; ++i) {
        double length = 0.0;
        double cornerAngle = 0.0;
        corners[i].getPolar(length, cornerAngle);
        corners[i].setTheta(cornerAngle + absAngle);
        screenX[i] = window->spriteToScreenX(corners[i].x + absPos.x);
        screenY[i] = window->spriteToScreenY(corners[i].y + absPos.y);
    }
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        Shapes::instance()->drawLine(nullptr, screenX[i], screenY[i], screenX[next], screenY[next],
                                     r, g, b, a);
    }
}

} // namespace DOZE

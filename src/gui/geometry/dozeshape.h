#ifndef DOZE_SHAPE_H
#define DOZE_SHAPE_H

#include "dozevector2d.h"

namespace DOZE {

class AARect;
class Circle;
class RotRect;
class Window;

// A small 2D collision shape placed relative to an owner. The owner sets the world
// position, angle (degrees, counter-clockwise on the screen), scale and flips, calls
// computeAbs, and then asks intersect; the tests read only the absolute fields.
class Shape {
public:
    enum Type {
        NONE     = 0,
        CIRCLE   = 1,
        AA_RECT  = 2,
        ROT_RECT = 3,
    };

    explicit Shape(const Vector2d& localPos) : localPos(localPos), absPos(localPos) {}
    virtual ~Shape() = default;
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;

    virtual void setLocalPos(const Vector2d& pos) { localPos = pos; }
    virtual Vector2d getLocalPos() const { return localPos; }
    virtual void setWorldPos(const Vector2d& pos) { worldPos = pos; }
    // Kept in [0, 360).
    virtual void setAngle(double degrees);
    virtual void setScale(double newScale) { scale = newScale; }
    virtual void setFlip(bool x, bool y) { flipX = x; flipY = y; }
    // The local position mirrored, scaled, turned about the owner by the angle and moved
    // to the world position.
    virtual void computeAbs();
    virtual Vector2d getAbsPos() const { return absPos; }

    // Intersection with any shape (double dispatch); false for null.
    bool intersect(Shape* other);
    virtual bool intersect(Circle* other) = 0;
    virtual bool intersect(AARect* other) = 0;
    virtual bool intersect(RotRect* other) = 0;

    // Debug drawing into a window's world view, in r, g, b, a.
    virtual void draw(Window* window, bool fill, double r, double g, double b, double a) = 0;

    int getType() const { return type; }
    double getAngle() const { return angle; }
    double getScale() const { return scale; }

protected:
    // Calls other.intersect with this shape's own type.
    virtual bool intersectedBy(Shape& other) = 0;

    Vector2d localPos;
    Vector2d worldPos;
    double angle = 0.0;
    double scale = 1.0;
    bool flipX = false;
    bool flipY = false;
    Vector2d absPos;
    int type = NONE;
};

} // namespace DOZE

#endif

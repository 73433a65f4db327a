#ifndef DOZE_CIRCLE_H
#define DOZE_CIRCLE_H

#include "dozeshape.h"

namespace DOZE {

// A circle collision shape.
class Circle : public Shape {
public:
    Circle(const Vector2d& localPos, double radius);

    void setLocalRadius(double radius) { localRadius = radius; }
    double getLocalRadius() const { return localRadius; }
    double getAbsRadius() const { return absRadius; }

    void computeAbs() override;
    using Shape::intersect;
    // Overlap strictly: touching circles do not intersect.
    bool intersect(Circle* other) override;
    // Touching a side counts, touching a corner does not.
    bool intersect(AARect* other) override;
    bool intersect(RotRect* other) override;
    void draw(Window* window, bool fill, double r, double g, double b, double a) override;

    // The circle test against an axis-aligned box given by its bounds.
    static bool intersectBox(const Vector2d& centre, double radius, double x1, double y1,
                             double x2, double y2);

protected:
    bool intersectedBy(Shape& other) override { return other.intersect(this); }

private:
    double localRadius;
    double absRadius;
};

} // namespace DOZE

#endif

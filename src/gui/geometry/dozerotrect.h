#ifndef DOZE_ROTRECT_H
#define DOZE_ROTRECT_H

#include "dozeshape.h"

namespace DOZE {

// A rotated rectangle collision shape, centred on its position, turned by its own angle
// plus the owner's.
class RotRect : public Shape {
public:
    RotRect(const Vector2d& localPos, double width, double height, double localAngle);

    void setSize(double width, double height);
    void setLocalAngle(double degrees) { localAngle = degrees; }
    double getWidth() const { return 2.0 * halfSize.x; }
    double getHeight() const { return 2.0 * halfSize.y; }
    double getLocalAngle() const { return localAngle; }
    double getAbsAngle() const { return absAngle; }
    double getAbsWidth() const { return 2.0 * absHalfSize.x; }
    double getAbsHeight() const { return 2.0 * absHalfSize.y; }
    double getAbsHalfWidth() const { return absHalfSize.x; }
    double getAbsHalfHeight() const { return absHalfSize.y; }

    void computeAbs() override;
    using Shape::intersect;
    bool intersect(Circle* other) override;
    // Tested with the axis-aligned rectangle as a rectangle of angle 0.
    bool intersect(AARect* other) override;
    bool intersect(RotRect* other) override;
    // The outline; fill has no effect.
    void draw(Window* window, bool fill, double r, double g, double b, double a) override;

protected:
    bool intersectedBy(Shape& other) override { return other.intersect(this); }

private:
    Vector2d halfSize;
    Vector2d absHalfSize;
    double localAngle;
    double absAngle = 0.0;
};

} // namespace DOZE

#endif

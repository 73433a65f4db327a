#ifndef DOZE_AARECT_H
#define DOZE_AARECT_H

#include "dozeshape.h"

namespace DOZE {

// An axis-aligned rectangle collision shape: bounds x1 <= x2, y1 <= y2 relative to its
// local position. It follows the owner's angle in quarter turns only, and a flip mirrors
// its bounds about the owner, keeping them ordered.
class AARect : public Shape {
public:
    AARect(const Vector2d& localPos, double x1, double y1, double x2, double y2);

    void setLocalSize(double x1, double y1, double x2, double y2);
    void setLocalX1(double x) { localX1 = x; }
    void setLocalY1(double y) { localY1 = y; }
    void setLocalX2(double x) { localX2 = x; }
    void setLocalY2(double y) { localY2 = y; }
    double getLocalX1() const { return localX1; }
    double getLocalY1() const { return localY1; }
    double getLocalX2() const { return localX2; }
    double getLocalY2() const { return localY2; }
    double getAbsX1() const { return absX1; }
    double getAbsY1() const { return absY1; }
    double getAbsX2() const { return absX2; }
    double getAbsY2() const { return absY2; }

    void computeAbs() override;
    using Shape::intersect;
    bool intersect(Circle* other) override;
    // Touching edges intersect.
    bool intersect(AARect* other) override;
    // Tested as a rotated rectangle of angle 0.
    bool intersect(RotRect* other) override;
    void draw(Window* window, bool fill, double r, double g, double b, double a) override;

protected:
    bool intersectedBy(Shape& other) override { return other.intersect(this); }

private:
    double localX1, localY1, localX2, localY2;
    double absX1, absY1, absX2, absY2;
};

} // namespace DOZE

#endif

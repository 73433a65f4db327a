/*
 * Implements the polar and length operations shared by the double and float 2D vectors, with a
 * traits struct choosing each precision's degree factor and arctangent. Angles follow the y-down
 * screen: setPolar negates y and getPolar negates it back, so setR and setTheta round-trip through
 * polar form while keeping the other component. rotatePoint turns counter-clockwise on screen by
 * rotating through the negated angle. The float vector is built from a double one by narrowing
 * each component.
 */
#include "dozevector2d.h"

#include <cmath>

#include "dozemath.h"

namespace DOZE {

namespace {

// The polar helpers of each precision use that precision's factors.
template <typename T> struct Angles;

template <> struct Angles<double> {
    static double toRadians(double degrees) { return degrees * DEG_TO_RAD; }
    static double atan2Degrees(double y, double x) { return aTan2Deg(y, x); }
};

template <> struct Angles<float> {
    static float toRadians(float degrees) { return degrees * DEG_TO_RAD_F; }
    static float atan2Degrees(float y, float x) { return aTan2Degf(y, x); }
};

} // namespace

template <typename T, typename Derived>
void Vector2Base<T, Derived>::setPolar(T r, T angle)
{
    const T radians = Angles<T>::toRadians(angle);
    x = r * std::cos(radians);
    // setPolar(1, 90) gives (≈0, -1), which is up on the screen.
    y = -r * std::sin(radians);
}

template <typename T, typename Derived>
void Vector2Base<T, Derived>::getPolar(T& r, T& angle) const
{
    r = getLength();
    angle = Angles<T>::atan2Degrees(-y, x);
}

template <typename T, typename Derived>
void Vector2Base<T, Derived>::setR(T r)
{
    T length = 0;
    T angle = 0;
    getPolar(length, angle);
    setPolar(r, angle);
}

template <typename T, typename Derived>
void Vector2Base<T, Derived>::setTheta(T angle)
{
    setPolar(getLength(), angle);
}

template <typename T, typename Derived>
void Vector2Base<T, Derived>::rotatePoint(T angle)
{
    // Negating the angle makes a positive angle counter-clockwise on screen: rotatePoint(90) takes
    // (1, 0) to (≈0, -1), matching setPolar.
    const T radians = Angles<T>::toRadians(-angle);
    const T c = std::cos(radians);
    const T s = std::sin(radians);
    // Kept aside because the new y needs the old x.
    const T rotatedX = x * c - y * s;
    y = x * s + y * c;
    x = rotatedX;
}

template <typename T, typename Derived>
void Vector2Base<T, Derived>::boundR(T min, T max)
{
    const T length = getLength();
    // Both bounds go through setR, so the direction is kept and only the length changes.
    if (length < min) {
        setR(min);
    } else if (length > max) {
        setR(max);
    }
}

template <typename T, typename Derived>
void Vector2Base<T, Derived>::normalize()
{
    const T length = getLength();
    // Vectors of length up to 0.0001 become zero instead of being divided by a tiny length.
    if (length <= static_cast<T>(0.0001)) {
        x = 0;
        y = 0;
        return;
    }
    x /= length;
    y /= length;
}

template <typename T, typename Derived>
bool Vector2Base<T, Derived>::roughlyEqual(const Derived& other, T tolerance) const
{
    // Each component must differ by strictly less than tolerance; a difference equal to it fails.
    return std::fabs(x - other.x) < tolerance && std::fabs(y - other.y) < tolerance;
}

template <typename T, typename Derived>
T Vector2Base<T, Derived>::getLength() const
{
    return std::sqrt(x * x + y * y);
}

template class Vector2Base<double, Vector2d>;
template class Vector2Base<float, Vector2df>;

Vector2d::Vector2d(const Vector2df& other)
    : Vector2Base(other.x, other.y)
{
}

Vector2df::Vector2df(const Vector2d& other)
    : Vector2Base(narrowToFloat(other.x), narrowToFloat(other.y))
{
}

} // namespace DOZE

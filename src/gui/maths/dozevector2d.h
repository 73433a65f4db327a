#ifndef DOZE_VECTOR2D_H
#define DOZE_VECTOR2D_H

namespace DOZE {

// Operations shared by the double and float vectors. Angles are degrees, counter-clockwise
// on the y-down screen: the angle of (x, y) is aTan2Deg(-y, x).
template <typename T, typename Derived>
class Vector2Base {
public:
    T x = 0;
    T y = 0;

    constexpr Vector2Base() = default;
    constexpr Vector2Base(T x_, T y_) : x(x_), y(y_) {}

    void setCartesian(T newX, T newY) { x = newX; y = newY; }
    void setX(T newX) { x = newX; }
    void setY(T newY) { y = newY; }
    void getCartesian(T& outX, T& outY) const { outX = x; outY = y; }

    // x = r·cos(angle), y = -r·sin(angle).
    void setPolar(T r, T angle);
    // Length, and angle in (-180, 180].
    void getPolar(T& r, T& angle) const;
    void setR(T r);          // keeps the angle
    void setTheta(T angle);  // keeps the length
    // Turns counter-clockwise on the screen by angle.
    void rotatePoint(T angle);
    // A length below min becomes min, else one above max becomes max; the angle stays.
    void boundR(T min, T max);
    // Unit length; a length of 0.0001 or less gives (0, 0).
    void normalize();
    // Both coordinates differ by strictly less than tolerance.
    bool roughlyEqual(const Derived& other, T tolerance) const;

    T getLength() const;
    T getLengthSquared() const { return x * x + y * y; }
    T dot(const Derived& other) const { return x * other.x + y * other.y; }

    Derived operator+(const Derived& other) const { return Derived(x + other.x, y + other.y); }
    Derived operator-(const Derived& other) const { return Derived(x - other.x, y - other.y); }
    Derived operator-() const { return Derived(-x, -y); }
    Derived operator*(T factor) const { return Derived(x * factor, y * factor); }
    Derived operator/(T divisor) const { return Derived(x / divisor, y / divisor); }
    Derived& operator+=(const Derived& other) { x += other.x; y += other.y; return self(); }
    Derived& operator-=(const Derived& other) { x -= other.x; y -= other.y; return self(); }
    Derived& operator*=(T factor) { x *= factor; y *= factor; return self(); }
    Derived& operator/=(T divisor) { x /= divisor; y /= divisor; return self(); }
    bool operator==(const Derived& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Derived& other) const { return !(*this == other); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

class Vector2df;

// A 2D point or direction in doubles; positions of elements, cameras, shapes and paths.
// A float vector mixed into + or - is widened first.
class Vector2d : public Vector2Base<double, Vector2d> {
public:
    using Vector2Base::Vector2Base;
    constexpr Vector2d() = default;
    Vector2d(const Vector2df& other);

    void addToX(double dx) { x += dx; }
    void addToY(double dy) { y += dy; }
};

// The float form. A double vector mixed into + or - is narrowed first.
class Vector2df : public Vector2Base<float, Vector2df> {
public:
    using Vector2Base::Vector2Base;
    using Vector2Base::operator+;
    using Vector2Base::operator-;
    using Vector2Base::operator+=;
    using Vector2Base::operator-=;
    constexpr Vector2df() = default;
    explicit Vector2df(const Vector2d& other);

    Vector2df operator+(const Vector2d& other) const { return *this + Vector2df(other); }
    Vector2df operator-(const Vector2d& other) const { return *this - Vector2df(other); }
    Vector2df& operator+=(const Vector2d& other) { return *this += Vector2df(other); }
    Vector2df& operator-=(const Vector2d& other) { return *this -= Vector2df(other); }
};

inline Vector2d operator*(double factor, const Vector2d& v) { return v * factor; }
inline Vector2df operator*(float factor, const Vector2df& v) { return v * factor; }

extern template class Vector2Base<double, Vector2d>;
extern template class Vector2Base<float, Vector2df>;

} // namespace DOZE

#endif

/*
 * Implements the shared 2x3 affine matrix operations once as templates and instantiates them for
 * double and float, with each precision's degree factor and arctangent picked by overload. rotate
 * builds a rotation matrix and multiplies it on the right, so the new rotation acts on points
 * before the existing transform. The two concrete classes convert by widening or narrowing every
 * entry, and the float matrix maps a double vector by first widening itself.
 */
#include "dozematrix2d.h"

#include <cmath>

#include "dozemath.h"

namespace DOZE {

namespace {

template <typename T> T toRadians(T degrees);
template <> double toRadians(double degrees) { return degrees * DEG_TO_RAD; }
template <> float toRadians(float degrees) { return degrees * DEG_TO_RAD_F; }

template <typename T> T atan2Degrees(T y, T x);
template <> double atan2Degrees(double y, double x) { return aTan2Deg(y, x); }
template <> float atan2Degrees(float y, float x) { return aTan2Degf(y, x); }

} // namespace

template <typename T, typename Derived, typename Vector>
void Matrix2Base<T, Derived, Vector>::setMatrix(T a_, T b_, T tx_, T c_, T d_, T ty_)
{
    a = a_;
    b = b_;
    tx = tx_;
    c = c_;
    d = d_;
    ty = ty_;
}

template <typename T, typename Derived, typename Vector>
void Matrix2Base<T, Derived, Vector>::setRotation(T angle)
{
    const T radians = toRadians(angle);
    const T cosine = std::cos(radians);
    const T sine = std::sin(radians);
    // setRotation(90) gives a ≈ 0, b = -1, c = 1, d ≈ 0, which takes (1, 0) to (0, 1).
    setMatrix(cosine, -sine, 0, sine, cosine, 0);
}

template <typename T, typename Derived, typename Vector>
void Matrix2Base<T, Derived, Vector>::rotate(T angle)
{
    Derived rotation;
    rotation.setRotation(angle);
    *this *= rotation;
}

template <typename T, typename Derived, typename Vector>
void Matrix2Base<T, Derived, Vector>::translate(T dx, T dy)
{
    // Same as M · T(dx, dy): after setScale(2), translate(3, 0) adds 6 to tx.
    tx += a * dx + b * dy;
    ty += c * dx + d * dy;
}

template <typename T, typename Derived, typename Vector>
void Matrix2Base<T, Derived, Vector>::scale(T s)
{
    a *= s;
    b *= s;
    c *= s;
    d *= s;
}

template <typename T, typename Derived, typename Vector>
Derived Matrix2Base<T, Derived, Vector>::operator*(const Derived& n) const
{
    // Product of both matrices extended with a bottom row 0 0 1: n's offset goes through this
    // matrix's linear part, then this matrix's offset is added.
    return Derived(a * n.a + b * n.c, a * n.b + b * n.d, a * n.tx + b * n.ty + tx,
                   c * n.a + d * n.c, c * n.b + d * n.d, c * n.tx + d * n.ty + ty);
}

template <typename T, typename Derived, typename Vector>
T Matrix2Base<T, Derived, Vector>::getAngle() const
{
    // After setRotation, a = cos θ and c = sin θ; a positive scale multiplies both and leaves
    // their ratio alone.
    return atan2Degrees(c, a);
}

template <typename T, typename Derived, typename Vector>
T Matrix2Base<T, Derived, Vector>::getScale() const
{
    return std::sqrt(a * a + c * c);
}

template <typename T, typename Derived, typename Vector>
Derived Matrix2Base<T, Derived, Vector>::getInverse() const
{
    const T determinant = getDeterminant();
    // The offset is minus the inverted linear part applied to (tx, ty).
    return Derived(d / determinant, -b / determinant, (b * ty - d * tx) / determinant,
                   -c / determinant, a / determinant, (c * tx - a * ty) / determinant);
}

template class Matrix2Base<double, Matrix2d, Vector2d>;
template class Matrix2Base<float, Matrix2df, Vector2df>;

Matrix2d::Matrix2d(const Matrix2df& other)
    : Matrix2Base(other.a, other.b, other.tx, other.c, other.d, other.ty)
{
}

Matrix2d Matrix2d::operator*(const Matrix2df& n) const
{
    return *this * Matrix2d(n);
}

Matrix2df::Matrix2df(const Matrix2d& other)
    : Matrix2Base(narrowToFloat(other.a), narrowToFloat(other.b), narrowToFloat(other.tx),
                  narrowToFloat(other.c), narrowToFloat(other.d), narrowToFloat(other.ty))
{
}

Vector2d Matrix2df::operator*(const Vector2d& p) const
{
    return getMatrix2d() * p;
}

} // namespace DOZE

#ifndef DOZE_MATRIX2D_H
#define DOZE_MATRIX2D_H

#include "dozevector2d.h"

namespace DOZE {

// Operations shared by the double and float 2x3 affine matrices [[a, b, tx], [c, d, ty]],
// which map (x, y) to (a·x + b·y + tx, c·x + d·y + ty). M · n means n acts first.
// setRotation(+θ) and rotate(+θ) turn x towards y: clockwise on the y-down screen, the
// opposite sense of Vector2d::rotatePoint.
template <typename T, typename Derived, typename Vector>
class Matrix2Base {
public:
    T a = 1, b = 0, tx = 0;
    T c = 0, d = 1, ty = 0;

    constexpr Matrix2Base() = default;
    constexpr Matrix2Base(T a_, T b_, T tx_, T c_, T d_, T ty_)
        : a(a_), b(b_), tx(tx_), c(c_), d(d_), ty(ty_)
    {
    }

    void setIdentity() { setMatrix(1, 0, 0, 0, 1, 0); }
    void setMatrix(T a_, T b_, T tx_, T c_, T d_, T ty_);
    void setRotation(T angle);
    void setTranslate(T x, T y) { setMatrix(1, 0, x, 0, 1, y); }
    void setScale(T s) { setScaleXY(s, s); }
    void setScaleXY(T sx, T sy) { setMatrix(sx, 0, 0, 0, sy, 0); }

    // Each of these multiplies on the right (M = M · X): X acts before M.
    void rotate(T angle);
    void translate(T dx, T dy);
    void translate(const Vector& delta) { translate(delta.x, delta.y); }
    void scale(T s);
    void scaleX(T s) { a *= s; c *= s; }
    void scaleY(T s) { b *= s; d *= s; }
    // M = n · M: n acts after M.
    void apply(const Derived& n) { self() = n * self(); }

    Derived operator*(const Derived& n) const;
    Derived& operator*=(const Derived& n) { self() = self() * n; return self(); }
    Vector operator*(const Vector& p) const
    {
        return Vector(a * p.x + b * p.y + tx, c * p.x + d * p.y + ty);
    }

    void getTranslate(T& x, T& y) const { x = tx; y = ty; }
    // The angle θ of a matrix made by setRotation(θ).
    T getAngle() const;
    // Length of the image of the unit x vector.
    T getScale() const;
    T getDeterminant() const { return a * d - c * b; }
    // A singular matrix gives infinite or undefined entries.
    Derived getInverse() const;

    bool operator==(const Derived& n) const
    {
        return a == n.a && b == n.b && tx == n.tx && c == n.c && d == n.d && ty == n.ty;
    }
    bool operator!=(const Derived& n) const { return !(*this == n); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

class Matrix2df;

// The double matrix of shapes, polygons and drawing.
class Matrix2d : public Matrix2Base<double, Matrix2d, Vector2d> {
public:
    using Matrix2Base::Matrix2Base;
    using Matrix2Base::operator*;
    constexpr Matrix2d() = default;
    explicit Matrix2d(const Matrix2df& other);

    // M · n with n widened.
    Matrix2d operator*(const Matrix2df& n) const;
};

// The float form; it also maps double vectors, widening its entries.
class Matrix2df : public Matrix2Base<float, Matrix2df, Vector2df> {
public:
    using Matrix2Base::Matrix2Base;
    using Matrix2Base::operator*;
    using Matrix2Base::getTranslate;
    using Matrix2Base::translate;
    constexpr Matrix2df() = default;
    explicit Matrix2df(const Matrix2d& other);

    Matrix2d getMatrix2d() const { return Matrix2d(*this); }
    Vector2d operator*(const Vector2d& p) const;
    void getTranslate(double& x, double& y) const { x = tx; y = ty; }
    void translate(const Vector2d& delta) { translate(Vector2df(delta)); }
};

extern template class Matrix2Base<double, Matrix2d, Vector2d>;
extern template class Matrix2Base<float, Matrix2df, Vector2df>;

} // namespace DOZE

#endif

#ifndef KMATRIX_H
#define KMATRIX_H

#include "KMath3d.h"

// A 4x4 float matrix m[0..15]. A point maps to x' = m0·x + m4·y + m8·z + m12,
// y' = m1·x + m5·y + m9·z + m13, z' = m2·x + m6·y + m10·z + m14, w = m3·x + m7·y + m11·z + m15.
// Angles are radians. Every builder replaces the whole matrix.
class KMatrix {
public:
    KMatrix(); // identity

    void identity();
    void translation(float x, float y, float z);
    void scaling(float x, float y, float z);
    void rotationX(float angle);
    void rotationY(float angle);
    void rotationZ(float angle);
    void ortho(float width, float height, float zNear, float zFar);
    void perspective(float fovY, float aspect, float zNear, float zFar);
    // Left-handed look-at matrix.
    void camera(const KVector3& eye, const KVector3& target, const KVector3& up);

    // A point mapped by the product is mapped by this matrix first, then by other.
    KMatrix operator*(const KMatrix& other) const;
    float determinant() const;
    // The inverse, or the identity when the determinant is 0.
    KMatrix inverse() const;

    // (x', y', z') divided by w when w is not 0.
    KVector3 transform(const KVector3& v) const;
    // (x', y', z', w) with the first three divided by w; (x', y', z', 1) when w is 0.
    void transform4(const KVector3& v, float out[4]) const;

    float m[16];
};

#endif

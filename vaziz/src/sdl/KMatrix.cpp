/*
 * Builds and combines 4x4 float matrices in the row-vector layout the header spells out, with
 * translation in m12 to m14 and products that apply the left matrix first. The determinant and
 * inverse come from 3x3 minors by cofactor expansion, and transform4 does the homogeneous divide.
 */
#include "KMatrix.h"

#include <cmath>
#include <cstring>

namespace {

float dot(const KVector3& a, const KVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

KVector3 cross(const KVector3& a, const KVector3& b)
{
    return KVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Determinant of the 3x3 matrix left after removing row `row` and column `column`.
float minor3(const float* m, int row, int column)
{
    // The nine remaining entries are kept in row order, so the 3x3 determinant below reads them as
    // r[row * 3 + column].
    float r[9];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == row)
            continue;
        for (int j = 0; j < 4; ++j) {
            if (j != column)
                r[n++] = m[i * 4 + j];
        }
    }
    return r[0] * (r[4] * r[8] - r[5] * r[7]) - r[1] * (r[3] * r[8] - r[5] * r[6]) +
           r[2] * (r[3] * r[7] - r[4] * r[6]);
}

} // namespace

KMatrix::KMatrix()
{
    identity();
}

void KMatrix::identity()
{
    std::memset(m, 0, sizeof(m));
    m[0] = m[5] = m[10] = m[15] = 1;
}

void KMatrix::translation(float x, float y, float z)
{
    identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

void KMatrix::scaling(float x, float y, float z)
{
    std::memset(m, 0, sizeof(m));
    m[0] = x;
    m[5] = y;
    m[10] = z;
    m[15] = 1;
}

void KMatrix::rotationX(float angle)
{
    std::memset(m, 0, sizeof(m));
    m[0] = 1;
    m[5] = std::cos(angle);
    // In this layout y' = cos·y - sin·z and z' = sin·y + cos·z: a quarter turn sends (0, 1, 0) to
    // (0, 0, 1).
    m[6] = std::sin(angle);
    m[9] = -std::sin(angle);
    m[10] = std::cos(angle);
    m[15] = 1;
}

void KMatrix::rotationY(float angle)
{
    std::memset(m, 0, sizeof(m));
    m[0] = std::cos(angle);
    m[2] = -std::sin(angle);
    m[5] = 1;
    m[8] = std::sin(angle);
    m[10] = std::cos(angle);
    m[15] = 1;
}

void KMatrix::rotationZ(float angle)
{
    std::memset(m, 0, sizeof(m));
    m[0] = std::cos(angle);
    m[1] = std::sin(angle);
    m[4] = -std::sin(angle);
    m[5] = std::cos(angle);
    m[10] = 1;
    m[15] = 1;
}

void KMatrix::ortho(float width, float height, float zNear, float zFar)
{
    std::memset(m, 0, sizeof(m));
    // Maps x from -width/2 to width/2 onto -1 to 1 around the origin, and gives z' = (z - zNear) /
    // (zFar - zNear), which is 0 at zNear and 1 at zFar.
    m[0] = 2 / width;
    m[5] = 2 / height;
    m[10] = 1 / (zFar - zNear);
    m[14] = zNear / (zNear - zFar);
    m[15] = 1;
}

void KMatrix::perspective(float fovY, float aspect, float zNear, float zFar)
{
    const float s = 1 / std::tan(fovY / 2);
    std::memset(m, 0, sizeof(m));
    m[0] = s / aspect;
    m[5] = s;
    m[10] = zFar / (zFar - zNear);
    // m11 = 1 makes w the input z, and m15 stays 0; after the divide z' = zFar (z - zNear) /
    // ((zFar - zNear) z), which is 0 at zNear and 1 at zFar.
    m[11] = 1;
    m[14] = zNear * zFar / (zNear - zFar);
}

void KMatrix::camera(const KVector3& eye, const KVector3& target, const KVector3& up)
{
    KVector3 z(target.x - eye.x, target.y - eye.y, target.z - eye.z);
    z.normalize();
    // up × forward gives the right axis of a left-handed frame; y is rebuilt from z and x so that
    // the three axes are perpendicular even when up is not.
    KVector3 x = cross(up, z);
    x.normalize();
    const KVector3 y = cross(z, x);
    const KVector3 axes[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        m[i] = axes[i].x;
        m[4 + i] = axes[i].y;
        m[8 + i] = axes[i].z;
        // The axes fill the columns and the last row holds -axis·eye, so eye maps to the origin.
        m[12 + i] = -dot(axes[i], eye);
    }
    m[3] = m[7] = m[11] = 0;
    m[15] = 1;
}

KMatrix KMatrix::operator*(const KMatrix& other) const
{
    KMatrix product;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[i * 4 + k] * other.m[k * 4 + j];
            product.m[i * 4 + j] = sum;
        }
    }
    return product;
}

float KMatrix::determinant() const
{
    float result = 0;
    for (int j = 0; j < 4; ++j) {
        const float sign = (j % 2 == 0) ? 1.0f : -1.0f;
        // Expansion along row 0 with alternating signs.
        result += sign * m[j] * minor3(m, 0, j);
    }
    return result;
}

KMatrix KMatrix::inverse() const
{
    KMatrix result;
    const float det = determinant();
    // Only an exact zero returns the identity.
    if (det == 0)
        return result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const float sign = ((i + j) % 2 == 0) ? 1.0f : -1.0f;
            // The adjugate is the transposed cofactor matrix.
            result.m[j * 4 + i] = sign * minor3(m, i, j) / det;
        }
    }
    return result;
}

void KMatrix::transform4(const KVector3& v, float out[4]) const
{
    const float x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
    const float y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
    const float z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14];
    const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
    if (w != 0) {
        out[0] = x / w;
        out[1] = y / w;
        out[2] = z / w;
        out[3] = w;
    } else {
        out[0] = x;
        out[1] = y;
        out[2] = z;
        out[3] = 1;
    }
}

KVector3 KMatrix::transform(const KVector3& v) const
{
    float out[4];
    transform4(v, out);
    return KVector3(out[0], out[1], out[2]);
}

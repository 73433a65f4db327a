/*
 * Builds, composes and applies the 2D affine map. rotate, translate and scale multiply on the
 * right, so the last one called acts on points first. applyOriginalToFinal runs the map over a
 * vertex list.
 */
#include "KSDL_Mat3.h"

#include "KVertexListSDL.h"

#include <SDL.h>

#include <cmath>

KSDL_Mat3::KSDL_Mat3(float a_, float b_, float c_, float d_, float e_, float f_)
    : a(a_), b(b_), c(c_), d(d_), e(e_), f(f_)
{
}

void KSDL_Mat3::setIdentity()
{
    setMatrix(1, 0, 0, 0, 1, 0);
}

void KSDL_Mat3::setMatrix(float a_, float b_, float c_, float d_, float e_, float f_)
{
    a = a_;
    b = b_;
    c = c_;
    d = d_;
    e = e_;
    f = f_;
}

void KSDL_Mat3::setTranslate(float x, float y)
{
    setMatrix(1, 0, x, 0, 1, y);
}

void KSDL_Mat3::setRotation(float radians)
{
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    setMatrix(cosine, -sine, 0, sine, cosine, 0);
}

void KSDL_Mat3::translate(float x, float y)
{
    // Same as postMultiply by setTranslate(x, y): the offset passes through the linear part first.
    // For example, a=2, b=0, c=5 followed by translate(3, 0) gives c=5+2*3=11.
    c += a * x + b * y;
    f += d * x + e * y;
}

void KSDL_Mat3::rotate(float radians)
{
    KSDL_Mat3 rotation;
    rotation.setRotation(radians);
    postMultiply(rotation);
}

void KSDL_Mat3::scale(float s)
{
    scale(s, s);
}

void KSDL_Mat3::scale(float sx, float sy)
{
    // Scales columns, not rows: the result equals M × diag(sx, sy), so the scale acts before the
    // existing map.
    a *= sx;
    d *= sx;
    b *= sy;
    e *= sy;
}

KSDL_Mat3 KSDL_Mat3::multiply(const KSDL_Mat3& o) const
{
    return KSDL_Mat3(a * o.a + b * o.d, a * o.b + b * o.e, a * o.c + b * o.f + c,
                     d * o.a + e * o.d, d * o.b + e * o.e, d * o.c + e * o.f + f);
}

void KSDL_Mat3::preMultiply(const KSDL_Mat3& other)
{
    *this = other.multiply(*this);
}

void KSDL_Mat3::postMultiply(const KSDL_Mat3& other)
{
    *this = multiply(other);
}

void KSDL_Mat3::apply(float& x, float& y) const
{
    // The new x goes into a temporary because y's new value still needs the old x.
    const float nx = a * x + b * y + c;
    y = d * x + e * y + f;
    x = nx;
}

void KSDL_Mat3::apply(SDL_Vertex& vertex) const
{
    apply(vertex.position.x, vertex.position.y);
}

void KSDL_Mat3::apply(const SDL_FPoint& in, SDL_FPoint& out) const
{
    out = in;
    apply(out.x, out.y);
}

void KSDL_Mat3::applyOriginalToFinal(KVertexListSDL* list) const
{
    const int count = list->getNumVertices();
    const KVertexListSDL::Position* positions = list->getPositions();
    KVertexListSDL::Position* finals = list->getFinalPositions();
    // finals must hold count entries. Each position is copied before it is mapped, so the original
    // positions stay untouched.
    for (int i = 0; i < count; ++i) {
        finals[i] = positions[i];
        apply(finals[i].x, finals[i].y);
    }
}

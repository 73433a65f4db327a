#include "physicsdebugdraw.h"

#include <vector>

#include "dozecolour.h"
#include "dozevector2d.h"

namespace {

DOZE::Vector2df toVector(const b2Vec2& v) { return DOZE::Vector2df(v.x, v.y); }

DOZE::Colour toColour(const b2Color& c) { return DOZE::Colour(c.r, c.g, c.b, c.a); }

std::vector<DOZE::Vector2df> toVectors(const b2Vec2* vertices, int32 count)
{
    std::vector<DOZE::Vector2df> out;
    out.reserve(static_cast<size_t>(count));
    for (int32 i = 0; i < count; ++i) {
        out.push_back(toVector(vertices[i]));
    }
    return out;
}

} // namespace

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour)
{
    drawing.drawPolygon(toVectors(vertices, count), toColour(colour));
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour)
{
    drawing.drawSolidPolygon(toVectors(vertices, count), toColour(colour));
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour)
{
    drawing.drawCircle(toVector(centre), radius, toColour(colour));
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                                       const b2Color& colour)
{
    drawing.drawSolidCircle(toVector(centre), radius, toVector(axis), toColour(colour));
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour)
{
    drawing.drawSegment(toVector(p1), toVector(p2), toColour(colour));
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& xf)
{
    drawing.drawTransform(toVector(xf.p), -xf.q.GetAngle() * 57.29577951307855f);
}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& colour)
{
    drawing.drawPoint(toVector(p), size, toColour(colour));
}

/*
 * Forwards each drawing callback of the physics world to the DOZE::DebugDraw target, copying Box2D
 * vectors and colours into DOZE types field by field. Positions, radii and sizes pass through
 * unscaled, in metres. Only DrawTransform converts anything, turning the rotation into game
 * degrees.
 */
#include "physicsdebugdraw.h"

#include <vector>

#include "dozecolour.h"
#include "dozedebugdraw.h"
#include "dozevector2d.h"
#include "physicsadapter.h"

namespace {

DOZE::Vector2df toVector(const b2Vec2& v) { return DOZE::Vector2df(v.x, v.y); }

DOZE::Colour toColour(const b2Color& c) { return DOZE::Colour(c.r, c.g, c.b, c.a); }

// Copies count points in order; a count of zero gives an empty list.
std::vector<DOZE::Vector2df> toVectors(const b2Vec2* vertices, int32 count)
{
    std::vector<DOZE::Vector2df> points;
    for (int32 i = 0; i < count; ++i) {
        points.push_back(toVector(vertices[i]));
    }
    return points;
}

} // namespace

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& colour)
{
    target.drawPolygon(toVectors(vertices, vertexCount), toColour(colour));
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount,
                                        const b2Color& colour)
{
    target.drawSolidPolygon(toVectors(vertices, vertexCount), toColour(colour));
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour)
{
    target.drawCircle(toVector(centre), radius, toColour(colour));
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                                       const b2Color& colour)
{
    target.drawSolidCircle(toVector(centre), radius, toVector(axis), toColour(colour));
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour)
{
    target.drawSegment(toVector(p1), toVector(p2), toColour(colour));
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& transform)
{
    // Dividing by the negative factor turns body radians into game degrees with the sign flipped:
    // a rotation of -π/2 radians draws as 90 degrees.
    const float degrees =
        static_cast<float>(transform.q.GetAngle() / PhysicsUnits::DEGREES_TO_BODY_RADIANS);
    target.drawTransform(toVector(transform.p), degrees);
}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& point, float size, const b2Color& colour)
{
    target.drawPoint(toVector(point), size, toColour(colour));
}

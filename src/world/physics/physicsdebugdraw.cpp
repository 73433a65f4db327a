#include "physicsdebugdraw.h"

#include "dozedebugdraw.h"

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& colour)
{
    target.DrawPolygon(vertices, vertexCount, colour);
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount,
                                        const b2Color& colour)
{
    target.DrawSolidPolygon(vertices, vertexCount, colour);
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour)
{
    target.DrawCircle(centre, radius, colour);
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                                       const b2Color& colour)
{
    target.DrawSolidCircle(centre, radius, axis, colour);
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour)
{
    target.DrawSegment(p1, p2, colour);
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& transform)
{
    target.DrawTransform(transform);
}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& point, float size, const b2Color& colour)
{
    target.DrawPoint(point, size, colour);
}

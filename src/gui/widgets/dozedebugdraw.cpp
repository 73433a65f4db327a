#include "dozedebugdraw.h"

#include <vector>

#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozevector2d.h"

namespace DOZE {

namespace {

constexpr double POLYGON_FILL_ALPHA = 0.4;
constexpr double CIRCLE_FILL_ALPHA = 0.5;

double toSprite(float physics)
{
    return physics * Manager::box2dToSpriteMult;
}

std::vector<Vector2d> toSprite(const b2Vec2* vertices, int32 count)
{
    std::vector<Vector2d> points;
    points.reserve(count > 0 ? count : 0);
    for (int32 i = 0; i < count; ++i)
        points.emplace_back(toSprite(vertices[i].x), toSprite(vertices[i].y));
    return points;
}

} // namespace

DebugDraw::DebugDraw() = default;

DebugDraw::~DebugDraw() = default;

void DebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& colour)
{
    Shapes::instance()->drawPoly(spriteToScreen, toSprite(vertices, vertexCount), colour.r,
                                 colour.g, colour.b, 1.0);
}

void DebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount,
                                 const b2Color& colour)
{
    const std::vector<Vector2d> points = toSprite(vertices, vertexCount);
    Shapes* shapes = Shapes::instance();
    shapes->drawFillPoly(spriteToScreen, points, colour.r, colour.g, colour.b,
                         POLYGON_FILL_ALPHA);
    shapes->drawPoly(spriteToScreen, points, colour.r, colour.g, colour.b, 1.0);
}

void DebugDraw::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour)
{
    Shapes::instance()->drawCircleEdge(spriteToScreen, toSprite(centre.x), toSprite(centre.y),
                                       toSprite(radius), colour.r, colour.g, colour.b, 1.0);
}

void DebugDraw::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&,
                                const b2Color& colour)
{
    Shapes* shapes = Shapes::instance();
    const double x = toSprite(centre.x);
    const double y = toSprite(centre.y);
    const double r = toSprite(radius);
    shapes->drawFillCircle(spriteToScreen, x, y, r, colour.r, colour.g, colour.b,
                           CIRCLE_FILL_ALPHA);
    shapes->drawCircleEdge(spriteToScreen, x, y, r, colour.r, colour.g, colour.b, 1.0);
}

void DebugDraw::DrawSegment(const b2Vec2&, const b2Vec2&, const b2Color&) {}

void DebugDraw::DrawTransform(const b2Transform&) {}

void DebugDraw::DrawPoint(const b2Vec2&, float, const b2Color&) {}

} // namespace DOZE

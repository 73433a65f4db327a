/*
 * Converts physics-world shapes into Shapes calls: every coordinate and radius is scaled by
 * Manager::box2dToSpriteMult and drawn through the transform held in spriteToScreen. Solid shapes
 * are a translucent fill followed by an opaque outline of the same points. The segment, transform
 * and point calls accept their arguments and draw nothing.
 */
#include "dozedebugdraw.h"

#include "dozecolour.h"
#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozevector2d.h"

namespace DOZE {

namespace {

constexpr double POLYGON_FILL_ALPHA = 0.4;
constexpr double CIRCLE_FILL_ALPHA = 0.5;

// Example: with a multiplier of 32, a physics coordinate of 1.5 becomes 48 sprite units.
double toSprite(float physics)
{
    return physics * Manager::box2dToSpriteMult;
}

std::vector<Vector2d> toSprite(const std::vector<Vector2df>& vertices)
{
    std::vector<Vector2d> points;
    points.reserve(vertices.size());
    for (const Vector2df& vertex : vertices)
        points.emplace_back(toSprite(vertex.x), toSprite(vertex.y));
    return points;
}

} // namespace

DebugDraw::DebugDraw() = default;

DebugDraw::~DebugDraw() = default;

void DebugDraw::drawPolygon(const std::vector<Vector2df>& vertices, const Colour& colour)
{
    Shapes::instance()->drawPoly(spriteToScreen, toSprite(vertices), colour.r, colour.g,
                                 colour.b, 1.0);
}

void DebugDraw::drawSolidPolygon(const std::vector<Vector2df>& vertices, const Colour& colour)
{
    // The points are converted once and shared by fill and outline, so both trace exactly the same
    // points.
    const std::vector<Vector2d> points = toSprite(vertices);
    Shapes* shapes = Shapes::instance();
    shapes->drawFillPoly(spriteToScreen, points, colour.r, colour.g, colour.b,
                         POLYGON_FILL_ALPHA);
    // The outline is drawn after the fill so that it stays on top of it.
    shapes->drawPoly(spriteToScreen, points, colour.r, colour.g, colour.b, 1.0);
}

void DebugDraw::drawCircle(const Vector2df& centre, float radius, const Colour& colour)
{
    Shapes::instance()->drawCircleEdge(spriteToScreen, toSprite(centre.x), toSprite(centre.y),
                                       toSprite(radius), colour.r, colour.g, colour.b, 1.0);
}

void DebugDraw::drawSolidCircle(const Vector2df& centre, float radius, const Vector2df&,
                                const Colour& colour)
{
    Shapes* shapes = Shapes::instance();
    const double x = toSprite(centre.x);
    const double y = toSprite(centre.y);
    const double r = toSprite(radius);
    // Fill, then edge, as for polygons, from the same converted centre and radius.
    shapes->drawFillCircle(spriteToScreen, x, y, r, colour.r, colour.g, colour.b,
                           CIRCLE_FILL_ALPHA);
    shapes->drawCircleEdge(spriteToScreen, x, y, r, colour.r, colour.g, colour.b, 1.0);
}

void DebugDraw::drawSegment(const Vector2df&, const Vector2df&, const Colour&) {}

void DebugDraw::drawTransform(const Vector2df&, float) {}

void DebugDraw::drawPoint(const Vector2df&, float, const Colour&) {}

} // namespace DOZE

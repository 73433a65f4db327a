/*
 * Implements the queued line, circle and polygon shapes. Each stores its parameters at
 * construction and replays them through the Shapes singleton when draw is called later. A world
 * shape passes the caller's transform on, while any other shape passes null, so its coordinates
 * stay screen pixels.
 */
#include "dozedelayshape.h"

#include "dozeshapes.h"

namespace DOZE
{

DelayShapeLine::DelayShapeLine(bool world, double x1, double y1, double x2, double y2, double r,
                               double g, double b, double a)
    : world(world)
    , x1(x1)
    , y1(y1)
    , x2(x2)
    , y2(y2)
    , r(r)
    , g(g)
    , b(b)
    , a(a)
{
}

void DelayShapeLine::draw(const SpriteToScreen* transform)
{
    // The transform is only read for this call and not stored, so each draw may be given a
    // different one.
    Shapes::instance()->drawLine(world ? transform : nullptr, x1, y1, x2, y2, r, g, b, a);
}

DelayShapeCircle::DelayShapeCircle(bool world, Vector2d centre, double radius, double r, double g,
                                   double b, double a, bool fill)
    : world(world)
    , centre(centre)
    , radius(radius)
    , r(r)
    , g(g)
    , b(b)
    , a(a)
    , fill(fill)
{
}

void DelayShapeCircle::draw(const SpriteToScreen* transform)
{
    const SpriteToScreen* used = world ? transform : nullptr;
    // The fill flag set at construction picks a filled disc or an outline; both get the same
    // centre, radius and colour.
    if (fill)
        Shapes::instance()->drawFillCircle(used, centre.x, centre.y, radius, r, g, b, a);
    else
        Shapes::instance()->drawCircleEdge(used, centre.x, centre.y, radius, r, g, b, a);
}

DelayShapePoly::DelayShapePoly(bool world, const std::vector<Vector2d>& points, double r, double g,
                               double b, double a, bool fill)
    : world(world)
    , points(points)
    , r(r)
    , g(g)
    , b(b)
    , a(a)
    , fill(fill)
{
}

void DelayShapePoly::draw(const SpriteToScreen* transform)
{
    const SpriteToScreen* used = world ? transform : nullptr;
    // points is the copy taken at construction, so changes to the caller's vector after queuing do
    // not show here.
    if (fill)
        Shapes::instance()->drawFillPoly(used, points, r, g, b, a);
    else
        Shapes::instance()->drawPoly(used, points, r, g, b, a);
}

} // namespace DOZE

/*
 * Makes shapes from their type names and holds the two point transforms that the circle and
 * polygon share for drawing and for measuring turned extremes.
 */
#include "shapedef.h"

#include <boost/make_shared.hpp>

#include "shapedefcircle.h"
#include "shapedefconpoly.h"

boost::shared_ptr<ShapeDef> ShapeDef::createShape(const std::string& typeName)
{
    if (typeName == ShapeDefCircle::getStaticTypeName()) {
        return boost::make_shared<ShapeDefCircle>();
    }
    if (typeName == ShapeDefConPoly::getStaticTypeName()) {
        return boost::make_shared<ShapeDefConPoly>();
    }
    return boost::shared_ptr<ShapeDef>();
}

// Flips, rotates about the local origin, scales, then moves to pos; draw() relies on this order.
DOZE::Vector2d ShapeDef::place(DOZE::Vector2d local, DOZE::Vector2d pos, double angle, double scale,
                               bool flip)
{
    if (flip) {
        local.y = -local.y;
    }
    local.rotatePoint(angle);
    return local * scale + pos;
}

// Rotates by -angle with no scale or move, giving only the turned frame.
DOZE::Vector2d ShapeDef::turnForEdges(DOZE::Vector2d local, double angle, bool flip)
{
    if (flip) {
        local.y = -local.y;
    }
    local.rotatePoint(-angle);
    return local;
}

/*
 * Stores, draws and measures a circle given by a centre and a radius in the owner's local frame.
 * The readers and writers handle its three records. The draw and physics paths apply the owner's
 * transform to the centre and only scale the radius. The outline is a fixed ring of points.
 */
#include "shapedefcircle.h"

#include "dozebinaryfile.h"
#include "dozeshapes.h"
#include "dozexmlelement.h"
#include "physicsadapter.h"

void ShapeDefCircle::readXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    // Resetting first means that no value from an earlier read survives in the attributes this
    // element omits.
    centre = DOZE::Vector2d();
    radius = DEFAULT_RADIUS;
    element.queryDoubleAttribute("x", centre.x);
    element.queryDoubleAttribute("y", centre.y);
    element.queryDoubleAttribute("radius", radius);
}

void ShapeDefCircle::writeXML(DOZE::XmlElement& element) const
{
    if (!element.isValid()) {
        return;
    }
    element.setDoubleAttribute("x", centre.x);
    element.setDoubleAttribute("y", centre.y);
    element.setDoubleAttribute("radius", radius);
}

void ShapeDefCircle::readBinary(DOZE::BinaryFile& file)
{
    // The file is not checked here, and the three doubles must be read in the order writeBinary
    // wrote them.
    centre.x = file.readDouble();
    centre.y = file.readDouble();
    radius = file.readDouble();
}

void ShapeDefCircle::writeBinary(DOZE::BinaryFile& file) const
{
    file.writeDouble(centre.x);
    file.writeDouble(centre.y);
    file.writeDouble(radius);
}

void ShapeDefCircle::writeFlashXML(DOZE::XmlElement& element) const
{
    if (!element.isValid()) {
        return;
    }
    element.setDoubleAttribute("posx", centre.x);
    element.setDoubleAttribute("posy", centre.y);
    element.setDoubleAttribute("radius", radius);
}

void ShapeDefCircle::getMinPointY(DOZE::Vector2d& out) const
{
    out = DOZE::Vector2d(centre.x, centre.y - radius);
}

void ShapeDefCircle::getMaxPointY(DOZE::Vector2d& out) const
{
    out = DOZE::Vector2d(centre.x, centre.y + radius);
}

void ShapeDefCircle::getEdgesRotatedCoords(double angle, bool flip, DOZE::Vector2d& minY,
                                           DOZE::Vector2d& maxY, double& maxX) const
{
    // A circle looks the same at every angle, so only its centre is turned; the extremes then lie
    // one radius away along the turned axes.
    const DOZE::Vector2d c = turnForEdges(centre, angle, flip);
    minY = DOZE::Vector2d(c.x, c.y - radius);
    maxY = DOZE::Vector2d(c.x, c.y + radius);
    maxX = c.x + radius;
}

void ShapeDefCircle::rescale(double ox, double oy, double s)
{
    // Example: offset (-5, 0) and s = 2 take centre (5, 3) to (0, 6) and radius 10 to 20.
    centre = (centre + DOZE::Vector2d(ox, oy)) * s;
    radius *= s;
}

void ShapeDefCircle::draw(SpriteToScreen* view, DOZE::Vector2d pos, double angle, double scale,
                          bool flip, DOZE::Colour colour, bool filled) const
{
    const DOZE::Vector2d c = place(centre, pos, angle, scale, flip);
    DOZE::Shapes* const shapes = DOZE::Shapes::instance();
    if (filled) {
        shapes->drawFillCircle(view, c.x, c.y, radius * scale, colour.r, colour.g, colour.b,
                               colour.a);
    } else {
        shapes->drawCircleEdge(view, c.x, c.y, radius * scale, colour.r, colour.g, colour.b,
                               colour.a);
    }
}

boost::shared_ptr<ShapeDef> ShapeDefCircle::clone() const
{
    return boost::shared_ptr<ShapeDef>(new ShapeDefCircle(*this));
}

void ShapeDefCircle::addToBody(PhysicsBodyDef& body, double scale, bool flip) const
{
    PhysicsShape shape;
    shape.kind = PhysicsShape::CIRCLE;
    // Only flip and scale are applied here: centre (0.2, 0.1) with scale 64 and flip gives (12.8,
    // -6.4), and the radius is scaled the same way.
    shape.centre = DOZE::Vector2d(centre.x * scale, (flip ? -centre.y : centre.y) * scale);
    shape.radius = radius * scale;
    body.shapes.push_back(shape);
}

void ShapeDefCircle::appendOutlinePoints(std::vector<DOZE::Vector2d>& out) const
{
    // Four points lie at the radius along the axes and four diagonal ones lie k along each axis.
    const double k = radius * 0.7071067811865841;
    const DOZE::Vector2d offsets[] = {{radius, 0}, {-radius, 0}, {0, radius}, {0, -radius},
                                      {k, k},      {k, -k},      {-k, k},     {-k, -k}};
    for (const DOZE::Vector2d& offset : offsets) {
        out.push_back(centre + offset);
    }
}

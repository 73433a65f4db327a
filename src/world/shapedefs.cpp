/*
 * Implements the shape set's reading, writing and geometry queries by looping over its shape list
 * and the optional small shape. Each stored shape carries its type name, and the helpers turn that
 * name into a shape through ShapeDef::createShape before the shape reads its own record.
 * generateSmallScale gathers every shape's outline points, orders them into one polygon and thins
 * it with removeFlattestVertex. The edge and extreme-point queries fold each shape's answer into
 * one by keeping the most extreme value seen.
 */
#include "shapedefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "debugfile.h"
#include "dozebinaryfile.h"
#include "dozemath.h"
#include "dozexmlelement.h"
#include "physicsadapter.h"
#include "shapedefconpoly.h"

namespace {

// The inner angle at b between a and c, 0 to 180 degrees; 180 for a flat vertex.
double innerAngle(const DOZE::Vector2d& a, const DOZE::Vector2d& b, const DOZE::Vector2d& c)
{
    const DOZE::Vector2d toC = c - b;
    const DOZE::Vector2d toA = a - b;
    // The y components are negated before aTan2Deg, and the angle is the difference of the two
    // headings. E.g. a=(1,0), b=(0,0), c=(-1,0) gives headings 180 apart, so 180: a flat vertex.
    double theta = std::fabs(DOZE::aTan2Deg(-toC.y, toC.x) - DOZE::aTan2Deg(-toA.y, toA.x));
    // A difference above 180 measures the reflex side: headings 350 and 10 differ by 340, folded
    // to 20.
    if (theta > 180.0) {
        theta = 360.0 - theta;
    }
    return theta;
}

// Removes the flattest vertex (the first of equals, from P[1] round to P[0]).
void removeFlattestVertex(ShapeDefConPoly& polygon)
{
    const int n = polygon.getNumPoints();
    int flattest = 0;
    // Starting below any possible angle means the first vertex always wins unless a later one is
    // strictly larger, so ties keep the earliest.
    double largest = -1.0;
    for (int i = 0; i < n; ++i) {
        const double theta = innerAngle(polygon.getPoint(i), polygon.getPoint((i + 1) % n),
                                        polygon.getPoint((i + 2) % n));
        if (theta > largest) {
            largest = theta;
            // The angle is measured at i+1 between its neighbours i and i+2, so the vertex removed
            // is the middle one, wrapping at the end.
            flattest = (i + 1) % n;
        }
    }
    polygon.removePoint(flattest);
}

boost::shared_ptr<ShapeDef> readShapeXML(DOZE::XmlElement& child)
{
    std::string type;
    child.queryStringAttribute("type", type);
    const boost::shared_ptr<ShapeDef> shape = ShapeDef::createShape(type);
    // An unknown type returns the empty pointer, so readXML leaves it out and goes on with the
    // next child.
    if (!shape) {
        DebugFile::instance()->writeFormat("Shape set: unknown shape type \"%s\" skipped",
                                           type.c_str());
        return shape;
    }
    shape->readXML(child);
    return shape;
}

void writeShapeXML(DOZE::XmlElement& parent, const char* name, const ShapeDef& shape)
{
    DOZE::XmlElement child(name);
    child.setAttribute("type", shape.getTypeName());
    shape.writeXML(child);
    parent.insertEndChild(child);
}

// A shape's binary record with its type name; empty for an unknown type, whose record
// cannot be skipped.
boost::shared_ptr<ShapeDef> readShapeBinary(DOZE::BinaryFile& file)
{
    const std::string type = file.readString();
    boost::shared_ptr<ShapeDef> shape = ShapeDef::createShape(type);
    if (!shape) {
        // When the file has failed, the name itself was cut short, so only a fully read name is
        // logged.
        if (file.isGood()) {
            DebugFile::instance()->writeFormat(
                "Shape set: unknown shape type \"%s\"; the rest of the set is not read",
                type.c_str());
        }
        return shape;
    }
    shape->readBinary(file);
    // A record cut short by the end of the file is dropped rather than added half read.
    if (!file.isGood()) {
        return boost::shared_ptr<ShapeDef>();
    }
    return shape;
}

void writeShapeBinary(DOZE::BinaryFile& file, const ShapeDef& shape)
{
    file.writeString(shape.getTypeName());
    shape.writeBinary(file);
}

} // namespace

void ShapeDefs::readXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    // Iteration state lives in the element, so it is reset here and again before the small-shape
    // lookup, which would otherwise continue from where the shape loop stopped.
    element.resetIterateChildren();
    for (DOZE::XmlElement child = element.iterateChildren("shape"); child.isValid();
         child = element.iterateChildren("shape")) {
        if (const boost::shared_ptr<ShapeDef> shape = readShapeXML(child)) {
            shapes.push_back(shape);
        }
    }
    element.resetIterateChildren();
    // Only the first smallshape child is read; a failed read keeps any small shape already set.
    DOZE::XmlElement small = element.iterateChildren("smallshape");
    if (small.isValid()) {
        if (const boost::shared_ptr<ShapeDef> shape = readShapeXML(small)) {
            smallShape = shape;
        }
    }
}

void ShapeDefs::writeXML(DOZE::XmlElement& element) const
{
    if (!element.isValid()) {
        return;
    }
    for (const boost::shared_ptr<ShapeDef>& shape : shapes) {
        writeShapeXML(element, "shape", *shape);
    }
    if (smallShape) {
        writeShapeXML(element, "smallshape", *smallShape);
    }
}

void ShapeDefs::readBinary(DOZE::BinaryFile& file)
{
    // A zero or negative count reads no shapes, and the isGood test stops a count larger than the
    // file.
    const int count = file.readInt();
    for (int i = 0; i < count && file.isGood(); ++i) {
        boost::shared_ptr<ShapeDef> shape = readShapeBinary(file);
        // An unknown or cut-short record ends the read here, so the small-shape flag after it is
        // not read either.
        if (!shape) {
            return;
        }
        shapes.push_back(std::move(shape));
    }
    if (file.readBoolean()) {
        if (boost::shared_ptr<ShapeDef> shape = readShapeBinary(file)) {
            smallShape = std::move(shape);
        }
    }
}

void ShapeDefs::writeBinary(DOZE::BinaryFile& file) const
{
    file.writeInt(static_cast<int>(shapes.size()));
    for (const boost::shared_ptr<ShapeDef>& shape : shapes) {
        writeShapeBinary(file, *shape);
    }
    file.writeBoolean(smallShape != nullptr);
    if (smallShape) {
        writeShapeBinary(file, *smallShape);
    }
}

void ShapeDefs::writeFlashXML(DOZE::XmlElement& element) const
{
    if (!element.isValid() || shapes.empty()) {
        return;
    }
    for (const boost::shared_ptr<ShapeDef>& shape : shapes) {
        const int type = shape->getType();
        DOZE::XmlElement child(type == ShapeDef::TYPE_CIRCLE ? "circle"
                               : type == ShapeDef::TYPE_POLY ? "rotrect"
                                                             : "");
        shape->writeFlashXML(child);
        element.insertEndChild(child);
    }
}

void ShapeDefs::generateSmallScale()
{
    // Cleared first, so each early return leaves the set with no small shape rather than a stale
    // one.
    smallShape.reset();
    if (shapes.size() < 2) {
        return;
    }
    std::vector<DOZE::Vector2d> collected;
    for (const boost::shared_ptr<ShapeDef>& shape : shapes) {
        shape->appendOutlinePoints(collected);
    }
    DOZE::Vector2d low;
    DOZE::Vector2d high;
    for (const DOZE::Vector2d& p : collected) {
        low = DOZE::Vector2d(std::min(low.x, p.x), std::min(low.y, p.y));
        high = DOZE::Vector2d(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    // The centre of the points' bounding box is the reference for ordering; points spanning x -10
    // to 30 and y -4 to 8 give middle (10, 2).
    const DOZE::Vector2d middle = (low + high) * 0.5;
    boost::shared_ptr<ShapeDefConPoly> outline(new ShapeDefConPoly());
    // Each round takes the point farthest from the middle (the first of equals) and erases it, so
    // points join the polygon in falling distance.
    while (!collected.empty()) {
        auto farthest = collected.begin();
        for (auto it = collected.begin(); it != collected.end(); ++it) {
            if ((*it - middle).getLength() > (*farthest - middle).getLength()) {
                farthest = it;
            }
        }
        outline->addPoint(*farthest, false);
        collected.erase(farthest);
    }
    // Each removal drops the vertex nearest to flat, so the outline keeps its sharpest corners.
    while (outline->getNumPoints() > MAX_SMALL_SHAPE_POINTS) {
        removeFlattestVertex(*outline);
    }
    // Points that all lie on one spot or one line outline nothing.
    if (outline->getNumPoints() >= 3) {
        smallShape = outline;
    }
}

b2Body* ShapeDefs::createB2Body(b2World& world, boost::weak_ptr<Element> owner,
                                const BodyOptions& options) const
{
    PhysicsBodyDef body;
    body.position = options.position;
    body.angle = options.angle;
    body.linearDamping = options.linearDamping;
    body.angularDamping = options.angularDamping;
    body.isStatic = options.isStatic;
    body.sensorCopies = options.sensorCopies;
    body.owner = std::move(owner);
    // With useSmallShape but no small shape, every shape is added instead.
    if (options.useSmallShape && smallShape) {
        smallShape->addToBody(body, options.scale, options.flip);
    } else {
        for (const boost::shared_ptr<ShapeDef>& shape : shapes) {
            shape->addToBody(body, options.scale, options.flip);
        }
    }
    return PhysicsAdapter::createBody(world, std::move(body));
}

void ShapeDefs::getEdges(double angle, bool flip, DOZE::Vector2d& minY, DOZE::Vector2d& maxY,
                         double& maxX) const
{
    // No outline: no edges, rather than limits that would send look-ahead rays to infinity.
    if (shapes.empty()) {
        minY = DOZE::Vector2d();
        maxY = DOZE::Vector2d();
        maxX = 0.0;
        return;
    }
    // Sentinels so the first shape's values win the comparisons.
    minY.y = std::numeric_limits<double>::max();
    maxY.y = std::numeric_limits<double>::lowest();
    maxX = std::numeric_limits<double>::lowest();
    for (const boost::shared_ptr<ShapeDef>& shape : shapes) {
        DOZE::Vector2d a;
        DOZE::Vector2d b;
        double x = 0.0;
        shape->getEdgesRotatedCoords(angle, flip, a, b, x);
        // Whole points are kept, so minY and maxY carry the x of the point that set each extreme.
        if (a.y < minY.y) {
            minY = a;
        }
        if (b.y > maxY.y) {
            maxY = b;
        }
        maxX = std::max(maxX, x);
    }
    // The comparisons use the values as getEdgesRotatedCoords returns them; only the two chosen
    // points are then turned by angle, while maxX stays as returned.
    minY.rotatePoint(angle);
    maxY.rotatePoint(angle);
}

void ShapeDefs::getMinPointY(DOZE::Vector2d& out) const
{
    // With no shapes out stays (0, the largest double); otherwise it is the lowest-y point, the
    // first of equals.
    out = DOZE::Vector2d(0.0, std::numeric_limits<double>::max());
    for (const boost::shared_ptr<ShapeDef>& shape : shapes) {
        DOZE::Vector2d p;
        shape->getMinPointY(p);
        if (p.y < out.y) {
            out = p;
        }
    }
}

void ShapeDefs::getMaxPointY(DOZE::Vector2d& out) const
{
    out = DOZE::Vector2d(0.0, std::numeric_limits<double>::lowest());
    for (const boost::shared_ptr<ShapeDef>& shape : shapes) {
        DOZE::Vector2d p;
        shape->getMaxPointY(p);
        if (p.y > out.y) {
            out = p;
        }
    }
}

void ShapeDefs::removeShape(int index)
{
    if (index >= 0 && index < static_cast<int>(shapes.size()))
        shapes.erase(shapes.begin() + index);
}

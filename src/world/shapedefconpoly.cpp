/*
 * Keeps a convex polygon as a list of points that addPoint keeps sorted clockwise, and serves it
 * to the two record formats, drawing, the physics adapter and the export form. Both readers
 * collect the stored points and pass them to addStoredPoints. That method takes the whole set when
 * it is convex and within MAX_POINTS, and otherwise offers each point to addPoint. Editing goes
 * through addPoint, setPoint and removePoint, which keep convexity in different ways; the measures
 * and transforms read the list as it stands.
 */
#include "shapedefconpoly.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "debugfile.h"
#include "dozebinaryfile.h"
#include "dozeconvexpolygon.h"
#include "dozemath.h"
#include "dozeshapes.h"
#include "dozexmlelement.h"
#include "physicsadapter.h"

namespace {

// Bytes of one stored point: two doubles.
constexpr std::int64_t POINT_RECORD_BYTES = 16;

// Returns the smallest or largest of one coordinate, chosen through the member pointer axis.
// Starting from the first point avoids a sentinel, and an empty list gives 0.
double extent(const std::vector<DOZE::Vector2d>& points, double DOZE::Vector2d::*axis, bool largest)
{
    if (points.empty()) {
        return 0.0;
    }
    double result = points.front().*axis;
    for (const DOZE::Vector2d& p : points) {
        result = largest ? std::max(result, p.*axis) : std::min(result, p.*axis);
    }
    return result;
}

// Negates y, so that a vector pointing up on the screen counts as a positive y.
double screenAngle(const DOZE::Vector2d& v) { return DOZE::aTan2Deg(-v.y, v.x); }

// Folds any angle into [0, 360): -90 gives -90 - 360 * floor(-0.25) = 270.
double wrap360(double a) { return a - 360.0 * std::floor(a / 360.0); }

} // namespace

void ShapeDefConPoly::readXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    // Restarts the child iteration so that a second read of the same element still sees all of its
    // p children.
    element.resetIterateChildren();
    std::vector<DOZE::Vector2d> stored;
    for (DOZE::XmlElement p = element.iterateChildren("p"); p.isValid();
         p = element.iterateChildren("p")) {
        DOZE::Vector2d point;
        p.queryDoubleAttribute("x", point.x);
        p.queryDoubleAttribute("y", point.y);
        stored.push_back(point);
    }
    // The stored points join any points already held rather than replacing them.
    addStoredPoints(stored);
}

void ShapeDefConPoly::addStoredPoints(const std::vector<DOZE::Vector2d>& stored)
{
    // A saved polygon was convex as a whole, but adding its points one by one in their
    // clockwise order can refuse a point that lies nearly in line with its neighbours, which
    // the order in which they were added had let in: take the whole set when it is convex.
    std::vector<DOZE::Vector2d> all = points;
    all.insert(all.end(), stored.begin(), stored.end());
    DOZE::ConvexPolygon::pointsToClockwise(all);
    // The whole set is taken only with 3 to MAX_POINTS points. Two points, or nine, go through
    // addPoint instead, where fewer than two are taken freely and the limit caps the rest at
    // MAX_POINTS.
    if (all.size() > 2 && all.size() <= static_cast<std::size_t>(MAX_POINTS) &&
        DOZE::ConvexPolygon::isConvex(all)) {
        points = all;
        return;
    }
    // Here the stored order decides which points survive, since each point is tested against those
    // already taken.
    for (const DOZE::Vector2d& point : stored)
        addPoint(point, true);
}

void ShapeDefConPoly::writeXML(DOZE::XmlElement& element) const
{
    if (!element.isValid()) {
        return;
    }
    for (const DOZE::Vector2d& point : points) {
        DOZE::XmlElement p("p");
        p.setDoubleAttribute("x", point.x);
        p.setDoubleAttribute("y", point.y);
        element.insertEndChild(p);
    }
}

void ShapeDefConPoly::readBinary(DOZE::BinaryFile& file)
{
    // A count at or below zero reads no points and logs nothing.
    const int count = file.readInt();
    // Example: a count of 5 with 40 bytes left gives 40 / 16 = 2, so this logs and the loop below
    // reads two points.
    if (count > 0 && count > file.bytesLeft() / POINT_RECORD_BYTES) {
        DebugFile::instance()->writeFormat(
            "Shape record: %d polygon points stored, the file holds fewer; reading those "
            "that are there",
            count);
    }
    std::vector<DOZE::Vector2d> stored;
    // Stops before any read that would pass the end of the file, whatever the count says.
    for (int i = 0; i < count && file.bytesLeft() >= POINT_RECORD_BYTES; ++i) {
        DOZE::Vector2d point;
        point.x = file.readDouble();
        point.y = file.readDouble();
        stored.push_back(point);
    }
    addStoredPoints(stored);
}

void ShapeDefConPoly::writeBinary(DOZE::BinaryFile& file) const
{
    file.writeInt(getNumPoints());
    for (const DOZE::Vector2d& point : points) {
        file.writeDouble(point.x);
        file.writeDouble(point.y);
    }
}

void ShapeDefConPoly::writeFlashXML(DOZE::XmlElement& element) const
{
    if (!element.isValid() || points.empty()) {
        return;
    }
    std::vector<DOZE::Vector2d> quad = points;
    // Each pass drops the start point of the shortest edge, counting the edge from the last point
    // back to the first; on a tie the first such edge goes.
    while (quad.size() > 4) {
        std::size_t shortest = 0;
        double shortestLength = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < quad.size(); ++i) {
            const double length = (quad[(i + 1) % quad.size()] - quad[i]).getLength();
            if (length < shortestLength) {
                shortestLength = length;
                shortest = i;
            }
        }
        quad.erase(quad.begin() + static_cast<std::ptrdiff_t>(shortest));
    }
    // Fewer than four points are padded with copies of the last, so a single point gives a
    // rectangle of zero width and height at that point.
    while (quad.size() < 4) {
        quad.push_back(quad.back());
    }
    // The centre is the mean of the four corners; width averages sides 0-1 and 2-3, and height
    // averages sides 3-0 and 1-2.
    const DOZE::Vector2d centre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25;
    const double width = ((quad[3] - quad[2]).getLength() + (quad[1] - quad[0]).getLength()) * 0.5;
    const double height = ((quad[0] - quad[3]).getLength() + (quad[2] - quad[1]).getLength()) * 0.5;
    const DOZE::Vector2d m1 = (quad[1] + quad[2]) * 0.5;
    const DOZE::Vector2d m3 = (quad[3] + quad[0]) * 0.5;
    // The midpoints of sides 1-2 and 3-0 lie on either side of the centre. Their directions are
    // turned by 90 degrees, folded into [0, 360) and then averaged into the single angle written
    // below.
    const double a1 = wrap360(screenAngle(m1 - centre) + 90.0);
    const double a3 = wrap360(screenAngle(m3 - centre) + 90.0);
    element.setDoubleAttribute("posx", centre.x);
    element.setDoubleAttribute("posy", centre.y);
    element.setDoubleAttribute("width", width);
    element.setDoubleAttribute("height", height);
    element.setDoubleAttribute("angle", DOZE::getAverageAngle(a1, a3));
}

double ShapeDefConPoly::getExtentX1() const { return extent(points, &DOZE::Vector2d::x, false); }

double ShapeDefConPoly::getExtentY1() const { return extent(points, &DOZE::Vector2d::y, false); }

double ShapeDefConPoly::getExtentX2() const { return extent(points, &DOZE::Vector2d::x, true); }

double ShapeDefConPoly::getExtentY2() const { return extent(points, &DOZE::Vector2d::y, true); }

void ShapeDefConPoly::getMinPointY(DOZE::Vector2d& out) const
{
    const auto it = std::min_element(
        points.begin(), points.end(),
        [](const DOZE::Vector2d& a, const DOZE::Vector2d& b) { return a.y < b.y; });
    out = it == points.end() ? DOZE::Vector2d() : *it;
}

void ShapeDefConPoly::getMaxPointY(DOZE::Vector2d& out) const
{
    // The first of equals, as min_element gives it.
    const auto it = std::min_element(
        points.begin(), points.end(),
        [](const DOZE::Vector2d& a, const DOZE::Vector2d& b) { return a.y > b.y; });
    out = it == points.end() ? DOZE::Vector2d() : *it;
}

void ShapeDefConPoly::getEdgesRotatedCoords(double angle, bool flip, DOZE::Vector2d& minY,
                                            DOZE::Vector2d& maxY, double& maxX) const
{
    // These sentinels make the first point replace all three outputs. With no points the outputs
    // keep the sentinels, and minY.x and maxY.x keep the caller's values.
    minY.y = std::numeric_limits<double>::max();
    maxY.y = std::numeric_limits<double>::lowest();
    maxX = std::numeric_limits<double>::lowest();
    for (const DOZE::Vector2d& point : points) {
        const DOZE::Vector2d q = turnForEdges(point, angle, flip);
        if (q.y < minY.y) {
            minY = q;
        }
        if (q.y > maxY.y) {
            maxY = q;
        }
        maxX = std::max(maxX, q.x);
    }
}

void ShapeDefConPoly::rescale(double ox, double oy, double s)
{
    for (DOZE::Vector2d& point : points) {
        // Example: offset (1, 0) and s = 3 take (2, 2) to (9, 6).
        point = (point + DOZE::Vector2d(ox, oy)) * s;
    }
}

void ShapeDefConPoly::draw(SpriteToScreen* view, DOZE::Vector2d pos, double angle, double scale,
                           bool flip, DOZE::Colour colour, bool filled) const
{
    std::vector<DOZE::Vector2d> placed;
    for (const DOZE::Vector2d& point : points) {
        placed.push_back(place(point, pos, angle, scale, flip));
    }
    DOZE::Shapes* const shapes = DOZE::Shapes::instance();
    if (filled) {
        shapes->drawFillPoly(view, placed, colour.r, colour.g, colour.b, colour.a);
    } else {
        shapes->drawPoly(view, placed, colour.r, colour.g, colour.b, colour.a);
    }
    // The vertex markers are drawn after the polygon so they sit on top: a black square edge and a
    // half-transparent white one shifted a pixel up and left.
    for (const DOZE::Vector2d& v : placed) {
        shapes->drawRectEdge(view, v.x - 1, v.y - 1, v.x + 3, v.y + 3, 0.0, 0.0, 0.0, 1.0);
        shapes->drawRectEdge(view, v.x - 2, v.y - 2, v.x + 2, v.y + 2, 1.0, 1.0, 1.0, 0.5);
    }
}

boost::shared_ptr<ShapeDef> ShapeDefConPoly::clone() const
{
    return boost::shared_ptr<ShapeDef>(new ShapeDefConPoly(*this));
}

void ShapeDefConPoly::addToBody(PhysicsBodyDef& body, double scale, bool flip) const
{
    PhysicsShape shape;
    shape.kind = PhysicsShape::POLYGON;
    for (const DOZE::Vector2d& point : points) {
        // Only scale and flip are applied; position and angle are not applied here.
        shape.points.emplace_back(point.x * scale, (flip ? -point.y : point.y) * scale);
    }
    // Negating y mirrors the polygon, which reverses its winding; reversing the list restores it.
    if (flip) {
        std::reverse(shape.points.begin(), shape.points.end());
    }
    body.shapes.push_back(shape);
}

void ShapeDefConPoly::addPoint(DOZE::Vector2d p, bool limit)
{
    // With fewer than two points there is no polygon to test, so p is taken without the limit or a
    // convexity check.
    if (points.size() < 2) {
        points.push_back(p);
        DOZE::ConvexPolygon::pointsToClockwise(points);
        return;
    }
    // MAX_POINTS is checked only with limit; without it, only convexity bounds the count.
    if (limit && getNumPoints() >= MAX_POINTS) {
        return;
    }
    std::vector<DOZE::Vector2d> trial = points;
    trial.push_back(p);
    DOZE::ConvexPolygon::pointsToClockwise(trial);
    if (DOZE::ConvexPolygon::isConvex(trial)) {
        points = trial;
    }
}

void ShapeDefConPoly::setPoint(int i, DOZE::Vector2d p)
{
    DOZE::Vector2d& slot = points[static_cast<std::size_t>(i)];
    const DOZE::Vector2d old = slot;
    slot = p;
    // Convexity is tested in the stored order without re-sorting, and a refused move restores the
    // old point.
    if (!DOZE::ConvexPolygon::isConvex(points)) {
        slot = old;
    }
}

DOZE::Vector2d ShapeDefConPoly::getPoint(int i) const
{
    return i >= 0 && i < getNumPoints() ? points[static_cast<std::size_t>(i)] : DOZE::Vector2d();
}

void ShapeDefConPoly::removePoint(int i)
{
    if (i >= 0 && i < getNumPoints()) {
        // Dropping a vertex of a convex polygon leaves it convex and in order, so no check or sort
        // follows.
        points.erase(points.begin() + i);
    }
}

void ShapeDefConPoly::appendOutlinePoints(std::vector<DOZE::Vector2d>& out) const
{
    out.insert(out.end(), points.begin(), points.end());
}

/*
 * Exercises convex polygons and polygon sets. Inserted or moved corners are kept convex and in one
 * clockwise order, and the enclosing circle, extents and separating-axis intersection come back
 * with the move that resolves an overlap. A polygon given an owner through `setElement` places
 * itself by the owner's position and angle. It keeps that world form until `forceAbsRecompute`, so
 * a moved owner needs a recompute before queries see it. Sets are read from and written to
 * "convexpoly" children, copied deeply from a pointer, and sum the translations of every
 * intersecting pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dozeconvexpolygon.h"
#include "dozeconvexpolygons.h"
#include "dozexmlelement.h"

namespace {

using DOZE::ConvexPolygon;
using DOZE::Vector2d;

// Supplies the position and angle, in degrees, that a polygon or set reads when placed in the
// world.
struct Owner {
    Vector2d pos;
    double angle = 0.0;
    Vector2d getPos() const { return pos; }
    double getAngle() const { return angle; }
};

// Corners come back in the order the polygon stores them.
std::vector<Vector2d> cornersOf(const ConvexPolygon& polygon)
{
    std::vector<Vector2d> corners;
    for (unsigned int i = 0; i < polygon.getNumPoints(); ++i) {
        corners.push_back(polygon.getPoint(static_cast<int>(i)));
    }
    return corners;
}

ConvexPolygon rectAt(double x1, double y1, double x2, double y2)
{
    ConvexPolygon polygon;
    polygon.createRect(x1, y1, x2, y2);
    return polygon;
}

TEST(ConvexPolygonTest, KeepsCornersConvexAndClockwise)
{
    // Largest angle about the centroid first: clockwise on the screen.
    const std::vector<Vector2d> clockwise = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // All 24 insertion orders must end in the same clockwise order.
    std::vector<int> order = {0, 1, 2, 3};
    do {
        ConvexPolygon square;
        for (const int i : order) {
            square.addPoint(clockwise[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(cornersOf(square), clockwise);
    } while (std::next_permutation(order.begin(), order.end()));

    ConvexPolygon triangle;
    for (const Vector2d& p : {Vector2d(0, 0), Vector2d(4, 0), Vector2d(0, 4)}) {
        triangle.addPoint(p);
    }
    const std::vector<Vector2d> before = cornersOf(triangle);
    // A point inside the hull adds no corner.
    triangle.addPoint(Vector2d(1, 1)); // inside
    EXPECT_EQ(cornersOf(triangle), before);

    ConvexPolygon square = rectAt(0, 0, 1, 1);
    // `setPoint` refuses a move that would make a dent and keeps the old corner.
    square.setPoint(2, Vector2d(0.4, 0.4)); // a dent: refused
    EXPECT_EQ(square.getPoint(2), Vector2d(1, 1));
    square.setPoint(2, Vector2d(1.5, 1.5));
    EXPECT_EQ(square.getPoint(2), Vector2d(1.5, 1.5));

    EXPECT_FALSE(ConvexPolygon::isConvex({{0, 0}, {1, 1}}));
    EXPECT_FALSE(ConvexPolygon::isConvex({{0, 0}, {2, 2}, {2, 0}, {0, 2}})); // crossing edges
}

TEST(ConvexPolygonTest, RectanglesAndCircles)
{
    // A zero-width rectangle is widened to 0.02, centred on its x.
    ConvexPolygon thin = rectAt(5, 5, 5, 9);
    EXPECT_DOUBLE_EQ(thin.getLocalMinExtentX(), 4.99);
    EXPECT_DOUBLE_EQ(thin.getLocalMaxExtentX(), 5.01);
    EXPECT_DOUBLE_EQ(thin.getLocalMinExtentY(), 5.0);
    EXPECT_DOUBLE_EQ(thin.getLocalMaxExtentY(), 9.0);
    // An empty polygon reports zero extents.
    EXPECT_EQ(ConvexPolygon().getLocalMaxExtentY(), 0.0);

    // Right triangle: the hypotenuse's circle holds the third corner.
    ConvexPolygon right;
    for (const Vector2d& p : {Vector2d(0, 0), Vector2d(4, 0), Vector2d(0, 3)}) {
        right.addPoint(p);
    }
    // The circle's centre is the hypotenuse midpoint (2, 1.5), and its radius is half of 5.
    right.computeLocalCenterPosAndRadius();
    EXPECT_NEAR(right.getLocalCenterPos().x, 2.0, 1e-12);
    EXPECT_NEAR(right.getLocalCenterPos().y, 1.5, 1e-12);
    EXPECT_NEAR(right.getLocalRadius(), 2.5, 1e-12);

    // Equilateral: only the circumscribed circle holds all three.
    ConvexPolygon equilateral;
    for (const Vector2d& p : {Vector2d(0, 0), Vector2d(2, 0), Vector2d(1, std::sqrt(3.0))}) {
        equilateral.addPoint(p);
    }
    equilateral.computeLocalCenterPosAndRadius();
    EXPECT_NEAR(equilateral.getLocalCenterPos().x, 1.0, 1e-9);
    EXPECT_NEAR(equilateral.getLocalCenterPos().y, 1.0 / std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(equilateral.getLocalRadius(), 2.0 / std::sqrt(3.0), 1e-9);

    Vector2d centre;
    double radius = 0.0;
    ConvexPolygon::circumscribeTriangle(Vector2d(0, 0), Vector2d(1, 1), Vector2d(2, 2), centre, radius);
    // Collinear points give this fixed radius rather than dividing by zero.
    EXPECT_EQ(radius, 500000.0);

    ConvexPolygon hexagon;
    // Six corners on radius 2 about (10,10), one of them straight along +x, so the maximum x is
    // 12.
    hexagon.createNSided(Vector2d(10, 10), 2.0, 6);
    EXPECT_EQ(hexagon.getNumPoints(), 6u);
    EXPECT_NEAR(hexagon.getLocalRadius(), 2.0, 1e-9);
    EXPECT_NEAR(hexagon.getLocalMaxExtentX(), 12.0, 1e-9);
}

TEST(ConvexPolygonTest, SeparatingAxisResults)
{
    // Touching edges or corners do not count as intersecting. The translation is the shortest move
    // out along an axis.
    const struct {
        const char* name;
        double ax1, ay1, ax2, ay2; // this rectangle
        double bx1, by1, bx2, by2; // the other
        bool intersects;
        double tx, ty;             // the move that takes this one out of the other
    } cases[] = {
        {"touching edges", 0, 0, 1, 1, 1, 0, 2, 1, false, 0, 0},
        {"touching corners", 0, 0, 1, 1, 1, 1, 2, 2, false, 0, 0},
        {"apart", 0, 0, 1, 1, 3, 0, 4, 1, false, 0, 0},
        {"overlap 0.5 along x", 0, 0, 1, 1, 0.5, 0, 1.5, 1, true, -0.5, 0},
        {"overlap 0.25 from below", 0, 0, 1, 1, 0, 0.75, 1, 1.75, true, 0, -0.25},
        {"overlap from the left", 0, 0, 1, 1, -0.8, 0.1, 0.1, 0.9, true, 0.1, 0},
        {"inside, nearer the left side", 0, 0, 1, 3, -1, -10, 10, 10, true, -2, 0},
        {"inside, nearer the right side", 0, 0, 1, 3, -10, -10, 2, 10, true, 2, 0},
    };
    for (const auto& c : cases) {
        ConvexPolygon self = rectAt(c.ax1, c.ay1, c.ax2, c.ay2);
        ConvexPolygon other = rectAt(c.bx1, c.by1, c.bx2, c.by2);
        // The sentinel shows that the translation is left alone when nothing intersects.
        Vector2d translation(99, 99);
        EXPECT_EQ(self.intersect(&other, translation), c.intersects) << c.name;
        if (c.intersects) {
            EXPECT_NEAR(translation.x, c.tx, 1e-9) << c.name;
            EXPECT_NEAR(translation.y, c.ty, 1e-9) << c.name;
            // Moved by it, this one no longer intersects.
            self.setWorldPos(translation);
            // The world form is cached, so a new position needs this recompute before the next
            // test.
            self.forceAbsRecompute();
            Vector2d again;
            EXPECT_FALSE(self.intersect(&other, again)) << c.name;
        } else {
            EXPECT_EQ(translation, Vector2d(99, 99)) << c.name;
        }
    }

    // Fewer than three points intersect nothing.
    ConvexPolygon line;
    line.addPoint(Vector2d(0, 0));
    line.addPoint(Vector2d(1, 1));
    // The quick circle computation is needed before intersecting this shape.
    line.computeQuickLocalCenterPosAndRadius();
    ConvexPolygon big = rectAt(-5, -5, 5, 5);
    Vector2d translation;
    EXPECT_FALSE(line.intersect(&big, translation));
    // Either side with fewer than three points gives no intersection.
    EXPECT_FALSE(big.intersect(&line, translation));
    ConvexPolygon empty;
    EXPECT_FALSE(big.intersect(&empty, translation));
}

TEST(ConvexPolygonTest, FollowsItsOwner)
{
    Owner owner{Vector2d(10, 10), 90.0};
    ConvexPolygon polygon = rectAt(0, 0, 2, 1);
    polygon.setElement(&owner);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // At 90 degrees the local (x, y) maps to (10 + y, 10 - x), so the 2 by 1 rectangle spans x
    // 10..11 and y 8..10.
    polygon.getExtents(minX, maxX, minY, maxY);
    EXPECT_NEAR(minX, 10.0, 1e-9);
    EXPECT_NEAR(maxX, 11.0, 1e-9);
    EXPECT_NEAR(minY, 8.0, 1e-9);
    EXPECT_NEAR(maxY, 10.0, 1e-9);

    const struct {
        double x, y;
        bool inside;
    } points[] = {{10.5, 9.0, true}, {10.5, 10.5, false}, {11.0, 9.0, false}, {10.99, 8.01, true}};
    for (const auto& p : points) {
        // Points on an edge count as outside, and a point just inside the corner counts as inside.
        EXPECT_EQ(polygon.isPointInside(Vector2d(p.x, p.y)), p.inside) << p.x << "," << p.y;
    }
    EXPECT_TRUE(polygon.intersectLineSegment(0, 9, 20, 9));
    // A segment wholly inside still counts as crossing.
    EXPECT_TRUE(polygon.intersectLineSegment(10.2, 9, 10.8, 9.5)); // wholly inside
    EXPECT_FALSE(polygon.intersectLineSegment(0, 0, 20, 0));

    // Within one frame the absolute form is kept until a recompute is forced.
    owner.pos = Vector2d(100, 100);
    // The old owner position is still used, because no recompute was forced.
    polygon.getExtents(minX, maxX, minY, maxY);
    EXPECT_NEAR(minX, 10.0, 1e-9);
    polygon.forceAbsRecompute();
    polygon.getExtents(minX, maxX, minY, maxY);
    EXPECT_NEAR(minX, 100.0, 1e-9);
}

TEST(ConvexPolygonTest, SweepsAndXml)
{
    ConvexPolygon swept = rectAt(0, 0, 1, 1);
    swept.sweepPoly(Vector2d(2, 0));
    // The low corner's copy follows it, the corners between move, the high corner's copy
    // goes before it.
    EXPECT_EQ(cornersOf(swept), (std::vector<Vector2d>{{0, 0}, {2, 0}, {3, 0}, {3, 1}, {1, 1}, {0, 1}}));
    // The centre is the middle of the swept shape.
    EXPECT_DOUBLE_EQ(swept.getLocalCenterPos().x, 1.5);
    EXPECT_DOUBLE_EQ(swept.getLocalCenterPos().y, 0.5);

    const ConvexPolygon square = rectAt(0, 0, 2, 1);
    DOZE::XmlElement element("convexpoly");
    square.writeXML(element);
    ConvexPolygon read;
    read.readXML(element);
    EXPECT_EQ(cornersOf(read), cornersOf(square));
    EXPECT_DOUBLE_EQ(read.getLocalRadius(), square.getLocalRadius());
    EXPECT_EQ(read.getLocalCenterPos(), square.getLocalCenterPos());

    ConvexPolygon line;
    line.addPoint(Vector2d(0, 0));
    line.addPoint(Vector2d(1, 0));
    DOZE::XmlElement nothing("convexpoly");
    line.writeXML(nothing);
    double radius = -1.0;
    EXPECT_EQ(nothing.queryDoubleAttribute("circleradius", radius), 1);
    // A two-point shape writes no corner children.
    EXPECT_FALSE(nothing.iterateChildren().isValid());
}

// A set read from "convexpoly" children, one per rectangle given as x1, y1, x2, y2.
DOZE::XmlElement setXml(const std::vector<std::vector<double>>& rects)
{
    DOZE::XmlElement element("shapes");
    for (const std::vector<double>& r : rects) {
        DOZE::XmlElement child("convexpoly");
        rectAt(r[0], r[1], r[2], r[3]).writeXML(child);
        element.insertEndChild(child);
    }
    return element;
}

int childCount(DOZE::XmlElement& element, const char* name)
{
    int count = 0;
    // The iteration state lives in the element, so it is reset before each count.
    element.resetIterateChildren();
    for (DOZE::XmlElement child = element.iterateChildren(name); child.isValid();
         child = element.iterateChildren(name)) {
        ++count;
    }
    return count;
}

TEST(ConvexPolygonsTest, ReadsOnlyPolygonChildrenAndCopiesDeeply)
{
    DOZE::XmlElement element = setXml({{0, 0, 1, 1}, {5, -2, 6, 1}});
    DOZE::XmlElement stray("point");
    stray.setDoubleAttribute("x", 100.0);
    element.insertEndChild(stray);

    DOZE::ConvexPolygons set;
    set.readXML(element, false);
    EXPECT_DOUBLE_EQ(set.getLocalMinExtentX(), 0.0);
    EXPECT_DOUBLE_EQ(set.getLocalMaxExtentX(), 6.0);
    EXPECT_DOUBLE_EQ(set.getLocalMinExtentY(), -2.0);
    EXPECT_DOUBLE_EQ(set.getLocalMaxExtentY(), 1.0);

    // Reading again appends: the set is not cleared first.
    set.readXML(element, false);
    DOZE::XmlElement written("shapes");
    set.writeXML(written);
    // The stray "point" child was never read, so none is written.
    EXPECT_EQ(childCount(written, "convexpoly"), 4);
    EXPECT_EQ(childCount(written, "point"), 0);

    const DOZE::ConvexPolygons copy(&set);
    set.clear();
    // Clearing the source leaves the copy's four polygons and extents intact.
    EXPECT_EQ(set.getLocalMaxExtentX(), 0.0);
    DOZE::XmlElement copied("shapes");
    copy.writeXML(copied);
    EXPECT_EQ(childCount(copied, "convexpoly"), 4);
    EXPECT_DOUBLE_EQ(copy.getLocalMaxExtentX(), 6.0);

    const DOZE::ConvexPolygons none(nullptr);
    // Copying from a null pointer gives an empty set with zero extents.
    EXPECT_EQ(none.getLocalMinExtentY(), 0.0);
}

TEST(ConvexPolygonsTest, SumsTheTranslationsOfIntersectingPairs)
{
    DOZE::XmlElement mineXml = setXml({{0, 0, 1, 1}, {5, 0, 6, 1}});
    DOZE::XmlElement theirsXml = setXml({{0, 0, 1, 1}, {5, 0, 6, 1}});
    DOZE::ConvexPolygons mine;
    DOZE::ConvexPolygons theirs;
    mine.readXML(mineXml, true);
    theirs.readXML(theirsXml, true);

    // Each of mine overlaps its partner by 0.5 along x and must move left by that.
    const Owner here{Vector2d(0, 0), 0.0};
    Owner there{Vector2d(0.5, 0), 0.0};
    Vector2d translation(0, 7);
    EXPECT_TRUE(mine.checkIntersection(&theirs, &here, &there, translation));
    // Both pairs overlap by 0.5 along x, so the summed move is -1. The y value is kept as passed,
    // not reset.
    EXPECT_NEAR(translation.x, -1.0, 1e-9);
    EXPECT_NEAR(translation.y, 7.0, 1e-9);

    there.pos = Vector2d(1, 0); // touching only
    translation = Vector2d(3, 3);
    // Shapes that only touch report no intersection and leave the translation as it was.
    EXPECT_FALSE(mine.checkIntersection(&theirs, &here, &there, translation));
    EXPECT_EQ(translation, Vector2d(3, 3));
    EXPECT_FALSE(mine.checkIntersection(&here, &there, translation));
    EXPECT_EQ(translation, Vector2d(3, 3));

    const Owner moved{Vector2d(10, 10), 0.0};
    EXPECT_TRUE(mine.checkPointIntersection(&moved, Vector2d(15.5, 10.5)));
    EXPECT_FALSE(mine.checkPointIntersection(&moved, Vector2d(12.0, 10.5)));
    // The second rectangle, moved by the owner, spans x 15..16; x 12 lies between the two
    // rectangles, and x 11 lies on the first one's edge.
    EXPECT_FALSE(mine.checkPointIntersection(&moved, Vector2d(11.0, 10.5))); // on an edge
}

} // namespace

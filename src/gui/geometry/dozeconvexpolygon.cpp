/*
 * Builds, checks, places and collision-tests convex polygons. Corners come from addPoint or
 * setPoint, which reject non-convex results, or from createRect, createNSided and sweepPoly. The
 * bounding circle is computed separately and serves as a quick rejection in the tests. computeAbs
 * turns the local corners into absPoints through flips, scale, rotation and translation, taking
 * placement from a bound owner when there is one, and caches the result per timer value.
 * intersect, isPointInside, intersectLineSegment, getExtents and draw each call computeAbs first.
 */
#include "dozeconvexpolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "dozemath.h"
#include "dozeshapes.h"
#include "dozetimer.h"
#include "dozexmlelement.h"
#include "spritetoscreen.h"

namespace DOZE {

namespace {

// Radius given for a degenerate triangle. With centre (0, 0), it stays a candidate only while no
// smaller circle from another triple encloses all the corners.
const double DEGENERATE_RADIUS = 500000.0;
// Slack for allPointsInCircle, so that corners lying on a computed circle, up to rounding, still
// count as inside.
const double CIRCLE_TOLERANCE = 0.0001;
// Both the threshold below which createRect widens an axis and the amount added on each side.
const double MIN_RECT_SIZE = 0.01;
// Starting values for min and max scans over local corners; ABS_EXTENT_START plays the same role
// for absolute corners.
const double LOCAL_EXTENT_START = 10000.0;
const double ABS_EXTENT_START = 1000000.0;

double screenAngle(const Vector2d& v)
{
    // Degrees with y negated, so on a screen whose y axis points down the angle grows
    // counter-clockwise.
    return aTan2Deg(-v.y, v.x);
}

// Less than one degree away from 0, 180 or -180.
bool isParallel(double angleDifference)
{
    // A line's two directions differ by 180, so that difference also counts as parallel.
    for (const double straight : {0.0, 180.0, -180.0}) {
        if (std::fabs(angleDifference - straight) < 1.0) {
            return true;
        }
    }
    return false;
}

// Gives the range of the list's dot products with axis; an empty list leaves lo above hi.
void project(const std::vector<Vector2d>& list, const Vector2d& axis, double& lo, double& hi)
{
    lo = std::numeric_limits<double>::max();
    hi = -std::numeric_limits<double>::max();
    for (const Vector2d& p : list) {
        const double along = p.dot(axis);
        lo = minimum(lo, along);
        hi = maximum(hi, along);
    }
}

double toScreenX(const SpriteToScreen* transform, double x)
{
    // A null transform passes the coordinate through unchanged.
    return transform ? transform->spriteToScreenX(x) : x;
}

double toScreenY(const SpriteToScreen* transform, double y)
{
    return transform ? transform->spriteToScreenY(y) : y;
}

template <typename Pick>
double localExtent(const std::vector<Vector2d>& list, double start, Pick pick)
{
    // Without points the fold's start value would be returned, so 0 is returned instead.
    if (list.empty()) {
        return 0.0;
    }
    double extent = start;
    for (const Vector2d& p : list) {
        extent = pick(extent, p);
    }
    return extent;
}

} // namespace

// Members first take their in-class defaults, then operator= overwrites them.
ConvexPolygon::ConvexPolygon(const ConvexPolygon& other)
{
    *this = other;
}

ConvexPolygon& ConvexPolygon::operator=(const ConvexPolygon& other)
{
    if (this != &other) {
        localCentre = other.localCentre;
        localRadius = other.localRadius;
        points = other.points;
        element = other.element;
        placeElement = other.placeElement;
        worldPos = other.worldPos;
        angle = other.angle;
        scale = other.scale;
        flipX = other.flipX;
        flipY = other.flipY;
        absStamp = other.absStamp;
        absValid = other.absValid;
        multipleUsers = other.multipleUsers;
        absCentre = other.absCentre;
        absRadius = other.absRadius;
        absPoints = other.absPoints;
        // The iteration position is not copied, so a copy starts a fresh walk over the corners.
        iterator = 0;
    }
    return *this;
}

void ConvexPolygon::clearPoints()
{
    points.clear();
    absPoints.clear();
    absValid = false;
}

void ConvexPolygon::appendPoint(const Vector2d& point)
{
    points.push_back(point);
    // Keeps absPoints the same length as points; the new slot is filled by the next computeAbs.
    absPoints.emplace_back();
    absValid = false;
}

void ConvexPolygon::addPoint(const Vector2d& point)
{
    // With zero or one corner the point is taken unchecked. From the third corner on, the
    // candidate is sorted before the test because isConvex judges corners in list order.
    if (points.size() >= 2) {
        std::vector<Vector2d> candidate = points;
        candidate.push_back(point);
        pointsToClockwise(candidate);
        if (!isConvex(candidate)) {
            return;
        }
    }
    appendPoint(point);
    // Sorting again moves the new corner into its clockwise place.
    pointsToClockwise(points);
}

void ConvexPolygon::removePoint(int index)
{
    points.erase(points.begin() + index);
    absPoints.erase(absPoints.begin() + index);
}

void ConvexPolygon::setPoint(int index, const Vector2d& point)
{
    Vector2d& slot = points[static_cast<std::size_t>(index)];
    const Vector2d old = slot;
    slot = point;
    // Tested in the current order, without re-sorting.
    if (!isConvex(points)) {
        slot = old;
    }
}

void ConvexPolygon::pointsToClockwise(std::vector<Vector2d>& list)
{
    if (list.empty()) {
        return;
    }
    Vector2d centroid;
    for (const Vector2d& p : list) {
        centroid += p;
    }
    // Example: the square (0,0), (1,0), (1,1), (0,1) has centroid (0.5, 0.5). Its corners get
    // angles 135, 45, -45 and -135 and keep that order, which runs clockwise when y points down.
    centroid /= static_cast<double>(list.size());
    // Largest angle about the centroid first: clockwise on the screen. A corner without a
    // number has no angle; it goes last so that the order stays a strict one.
    std::vector<std::pair<double, Vector2d>> byAngle;
    byAngle.reserve(list.size());
    for (const Vector2d& p : list) {
        const double a = screenAngle(p - centroid);
        byAngle.emplace_back(std::isnan(a) ? -std::numeric_limits<double>::infinity() : a, p);
    }
    // stable_sort keeps corners with equal angles in their input order.
    std::stable_sort(byAngle.begin(), byAngle.end(),
                     [](const auto& left, const auto& right) { return left.first > right.first; });
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = byAngle[i].second;
    }
}

bool ConvexPolygon::isSimplePolygon(const std::vector<Vector2d>& list)
{
    const std::size_t n = list.size();
    if (n < 3) {
        return false;
    }
    // Edge i runs from corner i to i + 1 and is tested against every later edge that shares no
    // corner with it; j starts at i + 2 to skip the neighbour. A triangle therefore has no pair to
    // test and is always simple.
    for (std::size_t i = 0; i + 2 < n; ++i) {
        const Vector2d& a1 = list[i];
        const Vector2d& a2 = list[i + 1];
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue; // these two edges share the first point
            }
            const Vector2d& b1 = list[j];
            const Vector2d& b2 = list[(j + 1) % n];
            if (lineSegmentIntersect(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y)) {
                return false;
            }
        }
    }
    return true;
}

bool ConvexPolygon::isConvex(const std::vector<Vector2d>& list)
{
    if (!isSimplePolygon(list)) {
        return false;
    }
    const std::size_t n = list.size();
    int positive = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2d& a = list[i];
        const Vector2d& b = list[(i + 1) % n];
        const Vector2d& c = list[(i + 2) % n];
        // Turn at corner b between its two edges, brought into -180..180, so -270 becomes 90. A
        // straight corner gives 0, which is not positive, so it passes only when no corner turns
        // positively.
        double turn = screenAngle(c - b) - screenAngle(a - b);
        if (turn > 180.0) {
            turn -= 360.0;
        } else if (turn < -180.0) {
            turn += 360.0;
        }
        if (turn > 0.0) {
            ++positive;
        }
    }
    // Convex when every corner turns the same way: all positive or none.
    return positive == 0 || positive == static_cast<int>(n);
}

bool ConvexPolygon::allPointsInCircle(const Vector2d& centre, double radius,
                                      const std::vector<Vector2d>& list)
{
    for (const Vector2d& p : list) {
        if (distanceBetweenPoints(centre, p) > radius + CIRCLE_TOLERANCE) {
            return false;
        }
    }
    return true;
}

double ConvexPolygon::determinant(double a, double b, double c, double d, double e, double f,
                                  double g, double h, double i)
{
    // Cofactor expansion along the first row of the matrix with rows (a b c), (d e f), (g h i).
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

void ConvexPolygon::circumscribeTriangle(const Vector2d& a, const Vector2d& b, const Vector2d& c,
                                         Vector2d& centre, double& radius)
{
    const double ab = screenAngle(a - b);
    const double bc = screenAngle(b - c);
    const double ca = screenAngle(c - a);
    // The three sides lie on one line when their directions agree within a degree.
    const bool straight = isParallel(ab - bc) && isParallel(ab - ca) && isParallel(bc - ca);
    const double tolerance = 0.001;
    const bool corners = a.roughlyEqual(b, tolerance) || b.roughlyEqual(c, tolerance) ||
                         c.roughlyEqual(a, tolerance);
    const double denominator = determinant(a.x, a.y, 1.0, b.x, b.y, 1.0, c.x, c.y, 1.0);
    // Collinear, coincident or exactly singular corners have no usable circle.
    if (straight || corners || denominator == 0.0) {
        centre = Vector2d(0.0, 0.0);
        radius = DEGENERATE_RADIUS;
        return;
    }
    const double sa = sqVecHelper(a);
    const double sb = sqVecHelper(b);
    const double sc = sqVecHelper(c);
    const double dx = determinant(sa, a.y, 1.0, sb, b.y, 1.0, sc, c.y, 1.0);
    const double dy = determinant(a.x, sa, 1.0, b.x, sb, 1.0, c.x, sc, 1.0);
    // Example: a (0,0), b (2,0) and c (0,2) give denominator 4, sa 0, sb and sc 4, and dx and dy
    // 8. That yields centre (1, 1) and radius sqrt(2).
    centre = Vector2d(dx / (2.0 * denominator), dy / (2.0 * denominator));
    radius = distanceBetweenPoints(centre, a);
}

void ConvexPolygon::computeLocalCenterPosAndRadius()
{
    const std::size_t n = points.size();
    if (n < 3) {
        return;
    }
    // First candidate: the circle whose diameter is the farthest pair of corners. Every enclosing
    // circle is at least that wide, so if this one holds all corners, nothing smaller exists.
    double farthest = -1.0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const double distance = distanceBetweenPoints(points[i], points[j]);
            if (distance > farthest) {
                farthest = distance;
                localCentre = (points[i] + points[j]) * 0.5;
                localRadius = distance * 0.5;
            }
        }
    }
    if (allPointsInCircle(localCentre, localRadius, points)) {
        return;
    }
    // Otherwise each triple's circumcircle is tried, and the smallest that holds all corners wins.
    // This costs O(n^4) in the corner count.
    Vector2d bestCentre;
    double bestRadius = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            for (std::size_t k = j + 1; k < n; ++k) {
                Vector2d centre;
                double radius = 0.0;
                circumscribeTriangle(points[i], points[j], points[k], centre, radius);
                if (radius < bestRadius && allPointsInCircle(centre, radius, points)) {
                    bestCentre = centre;
                    bestRadius = radius;
                }
            }
        }
    }
    localCentre = bestCentre;
    localRadius = bestRadius;
}

void ConvexPolygon::computeQuickLocalCenterPosAndRadius()
{
    double minX = LOCAL_EXTENT_START, minY = LOCAL_EXTENT_START;
    double maxX = -LOCAL_EXTENT_START, maxY = -LOCAL_EXTENT_START;
    for (const Vector2d& p : points) {
        minX = minimum(minX, p.x);
        minY = minimum(minY, p.y);
        maxX = maximum(maxX, p.x);
        maxY = maximum(maxY, p.y);
    }
    // Centre of the bounding box and radius of half its diagonal, which holds every corner but may
    // exceed the smallest circle. Corners (0,0), (4,0), (4,3) give centre (2, 1.5) and radius 2.5.
    localCentre = Vector2d((minX + maxX) * 0.5, (minY + maxY) * 0.5);
    localRadius = distanceBetweenPoints(minX, minY, maxX, maxY) * 0.5;
}

void ConvexPolygon::createRect(double x1, double y1, double x2, double y2)
{
    clearPoints();
    double minX = minimum(x1, x2), maxX = maximum(x1, x2);
    double minY = minimum(y1, y2), maxY = maximum(y1, y2);
    // An axis thinner than 0.01 is widened by 0.01 on each side: x1 = x2 = 5 gives 4.99 to 5.01.
    if (maxX - minX < MIN_RECT_SIZE) {
        minX -= MIN_RECT_SIZE;
        maxX += MIN_RECT_SIZE;
    }
    if (maxY - minY < MIN_RECT_SIZE) {
        minY -= MIN_RECT_SIZE;
        maxY += MIN_RECT_SIZE;
    }
    addPoint(Vector2d(minX, minY));
    addPoint(Vector2d(maxX, minY));
    addPoint(Vector2d(maxX, maxY));
    addPoint(Vector2d(minX, maxY));
    // The corners are final here, so the exact enclosing circle is computed.
    computeLocalCenterPosAndRadius();
}

void ConvexPolygon::createNSided(const Vector2d& centre, double radius, int n)
{
    clearPoints();
    for (int i = 0; i < n; ++i) {
        Vector2d corner(radius, 0.0);
        // Corner i gets the direction i * 360 / n degrees; for n = 4 that is 0, 90, 180 and 270.
        corner.setTheta(i * 360.0 / n);
        addPoint(centre + corner);
    }
    computeLocalCenterPosAndRadius();
}

void ConvexPolygon::sweepPoly(const Vector2d& sweep)
{
    // A sweep of 0.001 or less, or an empty polygon, is left unchanged.
    if (sweep.getLength() <= 0.001 || points.empty()) {
        return;
    }
    const double sweepAngle = screenAngle(sweep);
    std::size_t lowest = 0;
    std::size_t highest = 0;
    double lowY = LOCAL_EXTENT_START;
    double highY = -LOCAL_EXTENT_START;
    // lowest and highest become the corners farthest to either side of the sweep's line of motion.
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vector2d turned = points[i];
        turned.rotatePoint(-sweepAngle); // the sweep now points along +x
        if (turned.y < lowY) {
            lowY = turned.y;
            lowest = i;
        }
        if (turned.y > highY) {
            highY = turned.y;
            highest = i;
        }
    }
    // The lowest corner's swept copy goes right after it. highest moves up one when it lay after
    // the insertion point.
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(lowest) + 1, points[lowest] + sweep);
    if (lowest < highest) {
        ++highest;
    }
    const std::size_t count = points.size();
    // Corners strictly between the lowest's copy and the highest, walking forward with
    // wrap-around, are moved by sweep.
    for (std::size_t i = (lowest + 2) % count; i != highest; i = (i + 1) % count) {
        points[i] += sweep;
    }
    // The highest corner's swept copy is inserted just before it. The outline then runs through
    // the lowest, its copy, the moved chain, the highest's copy and the highest.
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(highest), points[highest] + sweep);
    absPoints.resize(points.size());
    // Only the quick bounding circle is recomputed here.
    computeQuickLocalCenterPosAndRadius();
    // absPoints was only resized, so the next computeAbs must refill it.
    absValid = false;
}

void ConvexPolygon::clearElement()
{
    element = nullptr;
    placeElement = nullptr;
    absValid = false;
}

void ConvexPolygon::computeAbs(const Vector2d& local, Vector2d& world) const
{
    Vector2d p = local;
    // Example: local (1, 0) with flipX, scale 2, angle 0 and worldPos (10, 10) becomes (-1, 0),
    // then (-2, 0), then (8, 10).
    if (flipX) {
        p.x = -p.x;
    }
    if (flipY) {
        p.y = -p.y;
    }
    p *= scale;
    p.rotatePoint(angle);
    world = p + worldPos;
}

void ConvexPolygon::computeAbs()
{
    const unsigned long now = Timer::instance()->getLastValue();
    // Skipped when already computed for the same timer value, unless the polygon is marked as
    // shared; then every call recomputes.
    if (absValid && absStamp == now && !multipleUsers) {
        return;
    }
    absStamp = now;
    absValid = true;
    if (element) {
        // A bound owner overwrites worldPos and angle, and scale is forced to 1, so setWorldPos,
        // setAngle and setScale have no effect while an owner is bound.
        placeElement(element, worldPos, angle);
        scale = 1.0;
    }
    computeAbs(localCentre, absCentre);
    absRadius = localRadius * scale;
    // Resized in case corners were added or removed since the last run.
    absPoints.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        computeAbs(points[i], absPoints[i]);
    }
}

double ConvexPolygon::getLocalMinExtentX() const
{
    return localExtent(points, LOCAL_EXTENT_START, [](double e, const Vector2d& p) { return minimum(e, p.x); });
}

double ConvexPolygon::getLocalMaxExtentX() const
{
    return localExtent(points, -LOCAL_EXTENT_START, [](double e, const Vector2d& p) { return maximum(e, p.x); });
}

double ConvexPolygon::getLocalMinExtentY() const
{
    return localExtent(points, LOCAL_EXTENT_START, [](double e, const Vector2d& p) { return minimum(e, p.y); });
}

double ConvexPolygon::getLocalMaxExtentY() const
{
    return localExtent(points, -LOCAL_EXTENT_START, [](double e, const Vector2d& p) { return maximum(e, p.y); });
}

void ConvexPolygon::getExtents(double& minX, double& maxX, double& minY, double& maxY)
{
    computeAbs();
    // With no corners these start values are returned unchanged.
    minX = ABS_EXTENT_START;
    maxX = -ABS_EXTENT_START;
    minY = ABS_EXTENT_START;
    maxY = -ABS_EXTENT_START;
    for (const Vector2d& p : absPoints) {
        minX = minimum(minX, p.x);
        maxX = maximum(maxX, p.x);
        minY = minimum(minY, p.y);
        maxY = maximum(maxY, p.y);
    }
}

bool ConvexPolygon::intersect(ConvexPolygon* other, Vector2d& translation)
{
    computeAbs();
    other->computeAbs();
    if (points.size() < 3 || other->points.size() < 3) {
        return false;
    }
    // Bounding circles that only touch already count as apart.
    if (distanceBetweenPoints(absCentre, other->absCentre) >= absRadius + other->absRadius) {
        return false;
    }
    double bestOverlap = std::numeric_limits<double>::max();
    double length = 0.0;
    bool forward = false;
    const ConvexPolygon* bestOwner = this;
    std::size_t bestEdge = 0;
    for (const ConvexPolygon* owner : {static_cast<const ConvexPolygon*>(this),
                                       static_cast<const ConvexPolygon*>(other)}) {
        const std::vector<Vector2d>& corners = owner->absPoints;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vector2d& p = corners[i];
            const Vector2d& q = corners[(i + 1) % corners.size()];
            // Normal of edge p to q, equal to (d.y, -d.x) for d = p - q. Every edge of both
            // polygons is a candidate separating axis.
            Vector2d axis(p.y - q.y, q.x - p.x);
            axis.normalize();
            double minA = 0.0, maxA = 0.0, minB = 0.0, maxB = 0.0;
            project(absPoints, axis, minA, maxA);
            project(other->absPoints, axis, minB, maxB);
            // A gap, or mere touching, on any one axis proves the polygons apart and ends the test
            // early.
            if (minB >= maxA || minA >= maxB) {
                return false;
            }
            const double overlap = minimum(maxA, maxB) - maximum(minA, minB);
            // On equal overlaps the first axis found is kept.
            if (!(overlap < bestOverlap)) {
                continue;
            }
            bestOverlap = overlap;
            bestOwner = owner;
            bestEdge = i;
            // The other's range lies inside this one's. The move is forward, raising minA to maxB,
            // when the other sits nearer minA; otherwise it is backward, lowering maxA to minB.
            if (minB > minA && maxA > maxB) {
                forward = !(minB - minA > maxA - maxB);
                length = forward ? maxB - minA : maxA - minB;
            } else if (minA > minB && maxB > maxA) {
                forward = !(minA - minB <= maxB - maxA);
                length = forward ? maxB - minA : maxA - minB;
            } else {
                // Partial overlap: move by the overlap toward the side this range leans to. A
                // [0,5] and B [3,8] give overlap 2 and a backward move of 2, leaving A at [-2,3],
                // just touching B.
                forward = !(minB > minA);
                length = overlap;
            }
        }
    }
    // A floor keeps the translation from being zero.
    length = maximum(length, 0.000001);
    const std::vector<Vector2d>& corners = bestOwner->absPoints;
    const Vector2d d = corners[bestEdge] - corners[(bestEdge + 1) % corners.size()];
    // (d.y, -d.x) is the axis direction itself, so forward means along the axis the overlap was
    // measured on.
    Vector2d direction = forward ? Vector2d(d.y, -d.x) : Vector2d(-d.y, d.x);
    direction.normalize();
    translation = direction * length;
    return true;
}

bool ConvexPolygon::isPointInside(const Vector2d& point)
{
    computeAbs();
    // Bounding-circle rejection comes first; a point on the circle counts as outside.
    if (distanceBetweenPoints(point, absCentre) >= absRadius) {
        return false;
    }
    for (std::size_t i = 0; i < absPoints.size(); ++i) {
        const Vector2d& a = absPoints[i];
        const Vector2d& b = absPoints[(i + 1) % absPoints.size()];
        // Each edge normal must point away from the point. For the square (0,0), (1,0), (1,1),
        // (0,1) and point (0.5, 0.5), the first edge gives (0.5, 0.5) · (0, -1) = -0.5, as do the
        // others. A zero, meaning the point is on an edge, fails.
        if (!((point - a).dot(Vector2d(b.y - a.y, -(b.x - a.x))) < 0.0)) {
            return false;
        }
    }
    return true;
}

bool ConvexPolygon::intersectLineSegment(double x1, double y1, double x2, double y2)
{
    computeAbs();
    const Vector2d middle((x1 + x2) * 0.5, (y1 + y2) * 0.5);
    // The segment fits in the circle around its midpoint whose radius is half its length. When
    // that circle and the bounding circle don't overlap, the segment misses.
    if (distanceBetweenPoints(absCentre, middle) >=
        distanceBetweenPoints(x1, y1, x2, y2) * 0.5 + absRadius) {
        return false;
    }
    for (std::size_t i = 0; i < absPoints.size(); ++i) {
        const Vector2d& a = absPoints[i];
        const Vector2d& b = absPoints[(i + 1) % absPoints.size()];
        if (lineSegmentIntersect(a.x, a.y, b.x, b.y, x1, y1, x2, y2)) {
            return true;
        }
    }
    // Without an edge crossing, the segment can only hit by lying wholly inside, so both ends are
    // checked.
    return isPointInside(Vector2d(x1, y1)) && isPointInside(Vector2d(x2, y2));
}

void ConvexPolygon::readXML(XmlElement& element)
{
    element.queryDoubleAttribute("circleradius", localRadius);
    double x = 0.0;
    double y = 0.0;
    element.queryDoubleAttribute("circlex", x);
    element.queryDoubleAttribute("circley", y);
    localCentre = Vector2d(x, y);
    // Restarts the child walk so the point children are read from the first one.
    element.resetIterateChildren();
    for (XmlElement point = element.iterateChildren("point"); point.isValid();
         point = element.iterateChildren("point")) {
        double px = 0.0;
        double py = 0.0;
        point.queryDoubleAttribute("x", px);
        point.queryDoubleAttribute("y", py);
        // Points are appended after any corners already present, without sorting or convexity
        // checks. The stored circle is kept rather than recomputed.
        appendPoint(Vector2d(px, py));
    }
}

void ConvexPolygon::writeXML(XmlElement& element) const
{
    if (!isConvex(points)) {
        return;
    }
    element.setDoubleAttribute("circleradius", localRadius);
    element.setDoubleAttribute("circlex", localCentre.x);
    element.setDoubleAttribute("circley", localCentre.y);
    for (const Vector2d& p : points) {
        XmlElement point("point");
        point.setDoubleAttribute("x", p.x);
        point.setDoubleAttribute("y", p.y);
        element.insertEndChild(point);
    }
}

void ConvexPolygon::draw(const SpriteToScreen* transform, bool fill, double r, double g, double b,
                         double a)
{
    computeAbs();
    Shapes* const shapes = Shapes::instance();
    const std::size_t n = absPoints.size();
    if (fill && n >= 3) {
        // Fans out from corner 0: five corners give triangles (0,1,2), (0,2,3) and (0,3,4), drawn
        // at a third of the alpha.
        for (std::size_t k = 1; k + 1 < n; ++k) {
            shapes->drawFillTriangle(transform, absPoints[0].x, absPoints[0].y, absPoints[k].x,
                                     absPoints[k].y, absPoints[k + 1].x, absPoints[k + 1].y, r, g,
                                     b, a * 0.33);
        }
    }
    if (n >= 2) {
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2d& from = absPoints[i];
            const Vector2d& to = absPoints[(i + 1) % n];
            // Line ends are rounded and converted here, and a null transform is passed, while the
            // triangles hand transform to Shapes.
            shapes->drawLine(nullptr, toScreenX(transform, roundToInt(from.x)),
                             toScreenY(transform, roundToInt(from.y)),
                             toScreenX(transform, roundToInt(to.x)),
                             toScreenY(transform, roundToInt(to.y)), r, g, b, a);
        }
    }
    for (const Vector2d& p : absPoints) {
        // Corners are plotted opaque in the inverted colour.
        shapes->plotPixel(transform, narrowToFloat(p.x), narrowToFloat(p.y),
                          static_cast<float>(1.0 - r), static_cast<float>(1.0 - g),
                          static_cast<float>(1.0 - b), 1.0f);
    }
}

} // namespace DOZE

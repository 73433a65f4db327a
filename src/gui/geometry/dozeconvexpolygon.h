#ifndef DOZE_CONVEXPOLYGON_H
#define DOZE_CONVEXPOLYGON_H

#include <vector>

#include "dozevector2d.h"

class SpriteToScreen;

namespace DOZE {

class XmlElement;

// A convex polygon: corners in local coordinates kept in clockwise screen order around
// their centroid, a bounding circle, and an absolute (world) form placed by an owner's
// position and angle, recomputed at most once per frame (every time when the polygon is
// shared by several owners). Tests first reject on the bounding circles.
class ConvexPolygon {
public:
    ConvexPolygon() = default;
    ConvexPolygon(const ConvexPolygon& other);
    ConvexPolygon& operator=(const ConvexPolygon& other);

    // Adds the point when the polygon stays convex (the first two are always accepted) and
    // re-sorts the corners. The bounding circle is not recomputed.
    void addPoint(const Vector2d& point);
    // Index must be valid; nothing is re-sorted or recomputed.
    void removePoint(int index);
    // Puts the old point back when the new one would break convexity.
    void setPoint(int index, const Vector2d& point);
    Vector2d getPoint(int index) const { return points[static_cast<std::size_t>(index)]; }
    unsigned int getNumPoints() const { return static_cast<unsigned int>(points.size()); }

    void resetIterator() { iterator = 0; }
    Vector2d next() { return points[iterator++]; }
    bool isDone() const { return iterator >= points.size(); }

    // A rectangle from two opposite corners, widened to at least 0.02 on each axis.
    void createRect(double x1, double y1, double x2, double y2);
    // A regular polygon; n <= 0 leaves it empty.
    void createNSided(const Vector2d& centre, double radius, int n);
    // The area the polygon covers while moving by sweep.
    void sweepPoly(const Vector2d& sweep);

    // Smallest enclosing circle (nothing for fewer than three points).
    void computeLocalCenterPosAndRadius();
    // The circle around the bounding box.
    void computeQuickLocalCenterPosAndRadius();
    Vector2d getLocalCenterPos() const { return localCentre; }
    double getLocalRadius() const { return localRadius; }
    // As last computed.
    Vector2d getAbsCenterPos() const { return absCentre; }
    double getAbsRadius() const { return absRadius; }

    // Placement used while no owner is bound; an owner overrides position, angle and scale.
    void setWorldPos(const Vector2d& pos) { worldPos = pos; }
    void setAngle(double degrees) { angle = degrees; }
    void setScale(double newScale) { scale = newScale; }
    void setFlip(bool x, bool y) { flipX = x; flipY = y; }

    // Binds the owner whose getPos() (a Vector2d) and getAngle() (degrees) place the
    // polygon; the owner must outlive the binding. A template so that this layer needs
    // nothing of the world model.
    template <class Owner>
    void setElement(const Owner* owner)
    {
        element = owner;
        placeElement = [](const void* bound, Vector2d& pos, double& degrees) {
            const Owner* const typed = static_cast<const Owner*>(bound);
            pos = typed->getPos();
            degrees = typed->getAngle();
        };
        absValid = false;
    }
    void clearElement();
    void setMultipleUsers(bool shared) { multipleUsers = shared; }
    void forceAbsRecompute() { absValid = false; }

    // Brings the absolute form up to date.
    void computeAbs();
    // One local point in world coordinates: flips, scale, rotation, then position.
    void computeAbs(const Vector2d& local, Vector2d& world) const;

    // Local extents; 0 without points.
    double getLocalMinExtentX() const;
    double getLocalMaxExtentX() const;
    double getLocalMinExtentY() const;
    double getLocalMaxExtentY() const;
    // Absolute extents (after computeAbs); ±1000000 without points.
    void getExtents(double& minX, double& maxX, double& minY, double& maxY);

    // Separating-axis test. When true, translation is the move that takes this polygon out
    // of the other; it is not written otherwise. Touching polygons do not intersect, and a
    // polygon with fewer than three points intersects nothing.
    bool intersect(ConvexPolygon* other, Vector2d& translation);
    // Strictly inside; a point on an edge is outside.
    bool isPointInside(const Vector2d& point);
    bool intersectLineSegment(double x1, double y1, double x2, double y2);

    // "circleradius", "circlex", "circley" and "point" children ("x", "y"), taken as they are.
    void readXML(XmlElement& element);
    // Nothing at all for a point list that is not convex.
    void writeXML(XmlElement& element) const;

    // Debug drawing: a translucent fan when filled, the outline and the corners.
    void draw(const SpriteToScreen* transform, bool fill, double r, double g, double b, double a);

    // Helpers on point lists.
    static void pointsToClockwise(std::vector<Vector2d>& list);
    static bool isConvex(const std::vector<Vector2d>& list);
    static bool isSimplePolygon(const std::vector<Vector2d>& list);
    static bool isPolygon(const std::vector<Vector2d>& list) { return list.size() >= 3; }
    static bool allPointsInCircle(const Vector2d& centre, double radius,
                                  const std::vector<Vector2d>& list);
    // The circle through three corners; centre (0, 0) and radius 500000 for a degenerate
    // triangle.
    static void circumscribeTriangle(const Vector2d& a, const Vector2d& b, const Vector2d& c,
                                     Vector2d& centre, double& radius);
    static double determinant(double a, double b, double c, double d, double e, double f,
                              double g, double h, double i);
    static double sqVecHelper(const Vector2d& v) { return v.x * v.x + v.y * v.y; }

private:
    using PlaceFunction = void (*)(const void*, Vector2d&, double&);

    void clearPoints();
    void appendPoint(const Vector2d& point);

    Vector2d localCentre;
    double localRadius = 0.0;
    std::vector<Vector2d> points;
    const void* element = nullptr;
    PlaceFunction placeElement = nullptr;
    Vector2d worldPos;
    double angle = 0.0;
    double scale = 1.0;
    bool flipX = false;
    bool flipY = false;
    unsigned long absStamp = 0;
    bool absValid = false;
    bool multipleUsers = false;
    Vector2d absCentre;
    double absRadius = 0.0;
    std::vector<Vector2d> absPoints;
    std::size_t iterator = 0;
};

} // namespace DOZE

#endif

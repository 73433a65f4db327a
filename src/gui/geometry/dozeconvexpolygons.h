#ifndef DOZE_CONVEXPOLYGONS_H
#define DOZE_CONVEXPOLYGONS_H

#include <memory>
#include <vector>

#include "dozeconvexpolygon.h"
#include "dozevector2d.h"

class SpriteToScreen;

namespace DOZE {

class XmlElement;

// A set of convex polygons, owned, in insertion order, with the polygon operations lifted
// to the set. Operations that take an owner bind every polygon to it first (see
// ConvexPolygon::setElement); the owner must outlive that binding.
class ConvexPolygons {
public:
    ConvexPolygons() = default;
    // A deep copy of every polygon of other, in order (an empty set for null).
    explicit ConvexPolygons(const ConvexPolygons* other);
    ConvexPolygons(const ConvexPolygons&) = delete;
    ConvexPolygons& operator=(const ConvexPolygons&) = delete;

    void clear() { polygons.clear(); }

    // Smallest (largest) local extent over the polygons; 0 for an empty set.
    double getLocalMinExtentX() const;
    double getLocalMaxExtentX() const;
    double getLocalMinExtentY() const;
    double getLocalMaxExtentY() const;

    void forceAbsRecompute();

    // Binds this set to ownerA and other to ownerB, then tests every pair. The translation
    // of every intersecting pair is added to translation (which is not cleared first).
    // True when any pair intersects.
    template <class OwnerA, class OwnerB>
    bool checkIntersection(ConvexPolygons* other, const OwnerA* ownerA, const OwnerB* ownerB,
                           Vector2d& translation)
    {
        bindAll(ownerA);
        other->bindAll(ownerB);
        return intersectPairs(*other, translation);
    }
    // Without a second set nothing can intersect: false, and nothing changes.
    template <class OwnerA, class OwnerB>
    bool checkIntersection(const OwnerA*, const OwnerB*, Vector2d&) const
    {
        return false;
    }
    // True at the first polygon, placed by owner, that holds the world point.
    template <class Owner>
    bool checkPointIntersection(const Owner* owner, const Vector2d& point)
    {
        for (const std::unique_ptr<ConvexPolygon>& polygon : polygons) {
            polygon->setElement(owner);
            if (polygon->isPointInside(point)) {
                return true;
            }
        }
        return false;
    }

    // Appends one polygon per child named exactly "convexpoly", marked as shared by
    // several owners when multipleUsers is set; other children are skipped.
    void readXML(XmlElement& element, bool multipleUsers);
    // One "convexpoly" child per polygon (left empty for a polygon that is not convex).
    void writeXML(XmlElement& element) const;

    // Debug drawing of every polygon, placed by owner.
    template <class Owner>
    void draw(const Owner* owner, const SpriteToScreen* transform, bool fill, double r,
              double g, double b, double a)
    {
        bindAll(owner);
        for (const std::unique_ptr<ConvexPolygon>& polygon : polygons) {
            polygon->draw(transform, fill, r, g, b, a);
        }
    }

private:
    template <class Owner>
    void bindAll(const Owner* owner)
    {
        for (const std::unique_ptr<ConvexPolygon>& polygon : polygons) {
            polygon->setElement(owner);
        }
    }
    bool intersectPairs(ConvexPolygons& other, Vector2d& translation);

    std::vector<std::unique_ptr<ConvexPolygon>> polygons;
};

} // namespace DOZE

#endif

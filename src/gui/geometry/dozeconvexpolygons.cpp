/*
 * Holds an owned set of convex polygons and lifts single-polygon queries to the whole set. Extents
 * fold each polygon's local extent into one minimum or maximum. Intersection sums the push-out
 * translation of every overlapping pair. XML maps one polygon to one child element. The private
 * intersectPairs is reached only through the header's checkIntersection, which binds both sets to
 * their owners first.
 */
#include "dozeconvexpolygons.h"

#include "dozemath.h"
#include "dozexmlelement.h"

namespace DOZE {

namespace {

// Children with any other name are skipped on read, so this name is what ties readXML to writeXML.
const char* const POLYGON_ELEMENT = "convexpoly";
// Seed of the fold: a minimum is never reported above 1000000, nor a maximum below -1000000.
const double EXTENT_START = 1000000.0;

// Folds one local extent over the set from start with pick; 0 for an empty set.
template <typename Extent, typename Pick>
double setExtent(const std::vector<std::unique_ptr<ConvexPolygon>>& polygons, double start,
                 Extent extent, Pick pick)
{
    if (polygons.empty()) {
        return 0.0;
    }
    double result = start;
    for (const std::unique_ptr<ConvexPolygon>& polygon : polygons) {
        // extent is a pointer to a const member function, called on each polygon in turn; e.g.
        // local minima 4, -2 and 7 fold from 1000000 down to -2.
        result = pick(result, ((*polygon).*extent)());
    }
    return result;
}

double smaller(double a, double b)
{
    return minimum(a, b);
}

double larger(double a, double b)
{
    return maximum(a, b);
}

} // namespace

// Each polygon goes through ConvexPolygon's copy constructor into a new allocation, so later
// changes to one set leave the other as it was.
ConvexPolygons::ConvexPolygons(const ConvexPolygons* other)
{
    if (!other) {
        return;
    }
    polygons.reserve(other->polygons.size());
    for (const std::unique_ptr<ConvexPolygon>& polygon : other->polygons) {
        polygons.push_back(std::make_unique<ConvexPolygon>(*polygon));
    }
}

double ConvexPolygons::getLocalMinExtentX() const
{
    return setExtent(polygons, EXTENT_START, &ConvexPolygon::getLocalMinExtentX, smaller);
}

double ConvexPolygons::getLocalMaxExtentX() const
{
    return setExtent(polygons, -EXTENT_START, &ConvexPolygon::getLocalMaxExtentX, larger);
}

double ConvexPolygons::getLocalMinExtentY() const
{
    return setExtent(polygons, EXTENT_START, &ConvexPolygon::getLocalMinExtentY, smaller);
}

double ConvexPolygons::getLocalMaxExtentY() const
{
    return setExtent(polygons, -EXTENT_START, &ConvexPolygon::getLocalMaxExtentY, larger);
}

void ConvexPolygons::forceAbsRecompute()
{
    for (const std::unique_ptr<ConvexPolygon>& polygon : polygons) {
        polygon->forceAbsRecompute();
    }
}

// All m × n pairs are tested, with no stop at the first hit; e.g. pairs pushing by (1, 0) and (0,
// 2) add (1, 2).
bool ConvexPolygons::intersectPairs(ConvexPolygons& other, Vector2d& translation)
{
    bool any = false;
    for (const std::unique_ptr<ConvexPolygon>& mine : polygons) {
        for (const std::unique_ptr<ConvexPolygon>& theirs : other.polygons) {
            // A fresh vector per pair, so no pair's output carries into the next.
            Vector2d pairTranslation;
            if (mine->intersect(theirs.get(), pairTranslation)) {
                translation += pairTranslation;
                any = true;
            }
        }
    }
    return any;
}

void ConvexPolygons::readXML(XmlElement& element, bool multipleUsers)
{
    // Restarts child iteration so every child is seen; polygons are appended to any already held.
    element.resetIterateChildren();
    for (XmlElement child = element.iterateChildren(); child.isValid();
         child = element.iterateChildren()) {
        if (child.getName() != POLYGON_ELEMENT) {
            continue;
        }
        auto polygon = std::make_unique<ConvexPolygon>();
        polygon->readXML(child);
        polygon->setMultipleUsers(multipleUsers);
        polygons.push_back(std::move(polygon));
    }
}

void ConvexPolygons::writeXML(XmlElement& element) const
{
    for (const std::unique_ptr<ConvexPolygon>& polygon : polygons) {
        XmlElement child(POLYGON_ELEMENT);
        polygon->writeXML(child);
        element.insertEndChild(child);
    }
}

} // namespace DOZE

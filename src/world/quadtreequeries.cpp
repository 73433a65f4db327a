// The searches over a quadtree: closest entities, gathers, listings and hit tests.
#include <algorithm>
#include <cmath>

#include <boost/pointer_cast.hpp>

#include "dozeconvexpolygon.h"
#include "elemententitybase.h"
#include "elementposition.h"
#include "quadtree.h"
#include "quadtreewalk.h"

namespace {

// A touch candidate this many times smaller than the searcher is ignored.
constexpr double MAX_TOUCH_AREA_RATIO = 20.0;
// One unit of area ratio weighs as much as this many sprite units of distance.
constexpr double AREA_RATIO_WEIGHT = 100.0;

ElementEntityBase* asEntity(const boost::shared_ptr<Element>& e)
{
    // The static_cast rests on every TYPE_ENTITY element being an ElementEntityBase.
    return e->getElementType() == Element::TYPE_ENTITY ? static_cast<ElementEntityBase*>(e.get())
                                                       : nullptr;
}

bool accepts(const EntitySearch& search, ElementEntityBase* candidate)
{
    // A null controller accepts every candidate.
    return !search.controller || search.controller->affectEntity(candidate);
}

bool insideLevel(const EntitySearch& search, const DOZE::Vector2d& pos)
{
    const LevelBounds* const edges = search.withinLevel;
    // Null bounds set no limit; otherwise the position must be strictly inside, so a point on an
    // edge is rejected.
    return !edges || (edges->left < pos.x && pos.x < edges->right && edges->top < pos.y &&
                      pos.y < edges->bottom);
}

void takeBest(EntitySearch& search, const boost::shared_ptr<Element>& e, double score)
{
    // Callers only reach this after a strict improvement, so an equal score met later in the walk
    // never replaces the earlier one.
    search.closestEnt = boost::static_pointer_cast<ElementEntityBase>(e);
    search.closestDist = score;
}

// False only when the gap between two circles, |delta| - radii, is certainly not below limit;
// decided without the square root, so that the far candidates of a search cost little. Its
// slack lies far above the rounding of the exact gap, which decides the rest.
bool mayBeWithin(const DOZE::Vector2d& delta, double radii, double limit)
{
    // Example: limit 10, radii 5 and delta (9, 12) give a bound of about 15, and 225 is not above
    // it, so the candidate passes. Its exact gap, 15 - 5 = 10, is then not below 10 and is
    // rejected. A bound at or below zero can never be beaten, since a length is never negative.
    const double bound = limit + radii + 1e-9 * (std::abs(limit) + std::abs(radii));
    return !(bound <= 0.0) && !(delta.getLengthSquared() > bound * bound);
}

} // namespace

double ElementEntityBase::distanceToEntityCountRadius(const ElementEntityBase& a,
                                                      const ElementEntityBase& b)
{
    return distanceToEntityCountRadius(a.getPos(), a.getRadius(), b.getPos(), b.getRadius());
}

double ElementEntityBase::distanceToEntityCountRadius(const DOZE::Vector2d& aPos, double aRadius,
                                                      const DOZE::Vector2d& bPos, double bRadius)
{
    // Centre distance less both radii, negative when the circles overlap. Example: centres 10
    // apart with radii 3 and 4 give 3.
    return (aPos - bPos).getLength() - aRadius - bRadius;
}

template <class Keep, class Take>
void Quadtree::forEachEntityWithin(EntitySearch& search, const double& reach, Keep keep, Take take)
{
    // Getters have no effects: the searcher's are read once, each candidate's once.
    const DOZE::Vector2d from = search.searcher->getPos();
    const double fromRadius = search.searcher->getRadius();
    // reach is read by reference: getClosestEntity passes closestDist, so each improvement
    // tightens the prefilter for the rest of the walk.
    forEachInSearchBox(search, [&](const boost::shared_ptr<Element>& e) {
        ElementEntityBase* const c = asEntity(e);
        if (!c || c == search.searcher) {
            return;
        }
        const DOZE::Vector2d at = c->getPos();
        const double radius = c->getRadius();
        // The cheap circle test runs before keep, and the exact gap is computed only for
        // candidates that pass both.
        if (!mayBeWithin(from - at, fromRadius + radius, reach) || !keep(*c)) {
            return;
        }
        take(e, *c, ElementEntityBase::distanceToEntityCountRadius(from, fromRadius, at, radius));
    });
}

void Quadtree::getClosestEntity(EntitySearch& search)
{
    // Dead entities, entities with an emitter and, when ignoreJustEmitted is set, recently emitted
    // ones are never candidates.
    const auto keep = [&search](const ElementEntityBase& c) {
        return !c.isDead() && !c.hasEntityEmitter() &&
               !(search.ignoreJustEmitted && c.recentlyEmitted());
    };
    forEachEntityWithin(
        search, search.closestDist, keep,
        [&search](const boost::shared_ptr<Element>& e, ElementEntityBase& c, double d) {
            // A strict below keeps the first of equal gaps; the controller is asked only once the
            // gap wins.
            if (d < search.closestDist && accepts(search, &c)) {
                takeBest(search, e, d);
            }
        });
}

void Quadtree::getClosestEntityWithArea(EntitySearch& search)
{
    const auto keep = [&search](const ElementEntityBase& c) {
        return !c.hasEntityEmitter() && c.getActualArea() < search.maxArea && !c.isDead();
    };
    // The prefilter uses withinRadius, fixed for the whole walk, because the score adds the area
    // term on top of the gap and so cannot bound it.
    forEachEntityWithin(
        search, search.withinRadius, keep,
        [&search](const boost::shared_ptr<Element>& e, ElementEntityBase& c, double d) {
            if (!(d < search.withinRadius)) {
                return;
            }
            // Example: searcher area 50, candidate 25, gap 30 give 50 / 25 x 100 + 30 = 230. At
            // equal gaps a larger candidate scores lower and wins.
            const double score =
                search.searcher->getActualArea() / c.getActualArea() * AREA_RATIO_WEIGHT + d;
            if (score < search.closestDist && accepts(search, &c) &&
                insideLevel(search, c.getPos())) {
                takeBest(search, e, score);
            }
        });
}

void Quadtree::getClosestTouch(EntitySearch& search)
{
    forEachInSearchBox(search, [&search](const boost::shared_ptr<Element>& e) {
        ElementEntityBase* const c = asEntity(e);
        const double searcherArea = search.searcher->getActualArea();
        // Only entities with a smaller actual area than the searcher's qualify, and never dead
        // ones or ones being eaten.
        if (!c || c == search.searcher || !(c->getActualArea() < searcherArea) || c->isDead() ||
            c->getBeingEaten()) {
            return;
        }
        const double ratio = searcherArea / c->getActualArea();
        // Example: searcher area 400 and candidate 40 give ratio 10, which is kept; a candidate of
        // 20 gives 20 and is dropped.
        if (!(ratio < MAX_TOUCH_AREA_RATIO)) {
            return;
        }
        // The distance runs from touchPoint to the candidate's edge; unlike the closest-entity
        // searches, the searcher's radius plays no part.
        const double d = (search.touchPoint - c->getPos()).getLength() - c->getRadius();
        if (!(d < search.withinRadius)) {
            return;
        }
        const double score = ratio * AREA_RATIO_WEIGHT + d;
        // A candidate with a positive getOutOfBoundsFor is never taken.
        if (score < search.closestDist && accepts(search, c) && c->getOutOfBoundsFor() <= 0.0) {
            takeBest(search, e, score);
        }
    });
}

void Quadtree::getEntitiesInRadius(EntitySearch& search)
{
    forEachInSearchBox(search, [&search](const boost::shared_ptr<Element>& e) {
        ElementEntityBase* const c = asEntity(e);
        // Distance is from point to the candidate's edge. A null entities list gathers nothing,
        // and that check comes after the candidate tests.
        if (c && c->getActualArea() < search.maxArea && !c->getBeingEaten() && !c->isDead() &&
            (search.point - c->getPos()).getLength() - c->getRadius() < search.withinRadius &&
            search.entities) {
            // Raw pointers are appended; the list keeps no reference.
            search.entities->push_back(c);
        }
    });
}

void Quadtree::getUnsortedElements(int x1, int y1, int x2, int y2, std::vector<Element*>& out)
{
    // Raw pointers: the tree keeps the elements alive, not this output.
    forEachOverlapping(x1, y1, x2, y2,
                       [&out](const boost::shared_ptr<Element>& e) { out.push_back(e.get()); });
}

void Quadtree::getUnsortedElements(int x1, int y1, int x2, int y2,
                                   std::vector<boost::shared_ptr<Element>>& out)
{
    forEachOverlapping(x1, y1, x2, y2,
                       [&out](const boost::shared_ptr<Element>& e) { out.push_back(e); });
}

void Quadtree::getAllUnsortedElements(std::vector<Element*>& out)
{
    forEach([&out](const boost::shared_ptr<Element>& e) { out.push_back(e.get()); });
}

void Quadtree::getSortedElements(int x1, int y1, int x2, int y2,
                                 std::vector<boost::shared_ptr<Element>>& out)
{
    getUnsortedElements(x1, y1, x2, y2, out);
    // out is sorted as a whole, so anything it held before the call is sorted in with the new
    // elements.
    std::sort(out.begin(), out.end(), ElementVisualCmp);
}

void Quadtree::getUnsortedElementsTransfers(int minTransfers, int x1, int y1, int x2, int y2,
                                            std::vector<boost::shared_ptr<Element>>& out)
{
    forEachOverlapping(x1, y1, x2, y2, [&](const boost::shared_ptr<Element>& e) {
        const ElementEntityBase* const entity = asEntity(e);
        // Only entities are counted; other element types never pass, whatever minTransfers is.
        if (entity && entity->getTransferLevels() >= minTransfers) {
            out.push_back(e);
        }
    });
}

void Quadtree::getAllEntities(std::vector<boost::shared_ptr<Element>>& out)
{
    forEach([&out](const boost::shared_ptr<Element>& e) {
        if (e->getElementType() == Element::TYPE_ENTITY) {
            out.push_back(e);
        }
    });
}

void Quadtree::getElementsAt(const DOZE::Vector2d& point, double radius, bool limitToRadius,
                             std::vector<boost::shared_ptr<Element>>& out)
{
    // Nodes are chosen by their loose square against the box around point, so without
    // limitToRadius whole node lists come back, far elements included.
    const auto nodeTest = [&](const Quadtree& node) {
        return node.looseOverlaps(point.x - radius, point.y - radius, point.x + radius,
                                  point.y + radius);
    };
    forEachIn(nodeTest, [&](const boost::shared_ptr<Element>& e) {
        // Measured from getPos, with the radius itself counting as inside.
        if (!limitToRadius || (e->getPos() - point).getLength() <= radius) {
            out.push_back(e);
        }
    });
}

void Quadtree::getVisualIntersecting(int x1, int y1, int x2, int y2, DOZE::ConvexPolygon& polygon,
                                     std::list<boost::shared_ptr<Element>>& out)
{
    // The rectangles are taken in world coordinates: their owner sits at the origin.
    const ElementPosition origin;
    const auto nodeTest = [=](const Quadtree& node) { return node.looseOverlaps(x1, y1, x2, y2); };
    forEachIn(nodeTest, [&](const boost::shared_ptr<Element>& e) {
        DOZE::ConvexPolygon bounds;
        // Each candidate's extent rectangle becomes a polygon for the test, and the separation
        // vector is not used.
        bounds.createRect(e->getExtentX1(), e->getExtentY1(), e->getExtentX2(), e->getExtentY2());
        bounds.setElement(&origin);
        DOZE::Vector2d separation;
        if (polygon.intersect(&bounds, separation)) {
            out.push_back(e);
        }
    });
}

Quadtree* Quadtree::findQuadtreeWithElement(int x1, int y1, int x2, int y2,
                                            const boost::shared_ptr<Element>& e)
{
    // A node that fails the rectangle test is skipped with its subtree, even when it holds e.
    if (!looseOverlaps(x1, y1, x2, y2)) {
        return nullptr;
    }
    // Compared by reference, not through the slot; the first node found in walk order is the
    // answer.
    if (std::find(elements.begin(), elements.end(), e) != elements.end()) {
        return this;
    }
    for (Quadtree* const child : children) {
        if (child) {
            if (Quadtree* const found = child->findQuadtreeWithElement(x1, y1, x2, y2, e)) {
                return found;
            }
        }
    }
    return nullptr;
}

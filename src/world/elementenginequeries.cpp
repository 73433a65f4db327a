// The element engine's spatial queries and the look-ahead ray casts.
#include <algorithm>
#include <limits>

#include "dozeconvexpolygon.h"
#include "dozemath.h"
#include "dozeshapes.h"
#include "elementengine.h"
#include "elemententitybase.h"
#include "elementposition.h"
#include "layer.h"
#include "level.h"
#include "lookaheadsubject.h"
#include "physicsworld.h"
#include "quadtree.h"
#include "worlddebugflags.h"

namespace {

// Upper bound on how far ahead the look-ahead rays reach, in sprite units.
constexpr double MAX_REACH = 1000000.0;
// Lower bound on the reach, applied after the minimumDistance clamp, so every ray goes at least
// this far past the entity's front edge.
constexpr double MIN_REACH = 1.0;
// Below this speed (sprite units per second) an entity looks where it faces.
constexpr double STANDING_SPEED = 0.2;
// Length of the debug line drawn from a hit point along its normal.
constexpr double NORMAL_MARK_LENGTH = 20.0;

// A search box around centre, reach units to every side.
EntitySearch searchAround(const DOZE::Vector2d& centre, double reach)
{
    // A square box of side 2 * reach; for example, centre (10, 20) with reach 5 gives left 5,
    // right 15, top 15 and bottom 25.
    EntitySearch search;
    search.left = centre.x - reach;
    search.right = centre.x + reach;
    search.top = centre.y - reach;
    search.bottom = centre.y + reach;
    return search;
}

// x of p after turning by -degrees: how far p lies along the heading.
double forwardOf(DOZE::Vector2d p, double degrees)
{
    // Turning by -degrees lays the heading onto the x axis, so x is p's projection on the heading:
    // a point across the heading gives 0.
    p.rotatePoint(-degrees);
    return p.x;
}

} // namespace

void ElementEngine::getElementsAt(const DOZE::Vector2d& p, int layer, double radius, bool limit,
                                  std::vector<boost::shared_ptr<Element>>& out) const
{
    // A layer out of range leaves out untouched; out is never cleared, so results are appended.
    if (validLayer(layer)) {
        getLayer(layer)->getElementsAt(p, radius, limit, out);
    }
}

void ElementEngine::getElementsAtAllLayers(const DOZE::Vector2d& p, double radius, bool limit,
                                           std::vector<boost::shared_ptr<Element>>& out) const
{
    // Appends each layer's hits in layer order without clearing out.
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->getElementsAt(p, radius, limit, out);
    }
}

void ElementEngine::getVisualIntersecting(int x1, int y1, int x2, int y2,
                                          std::list<boost::shared_ptr<Element>>& out,
                                          std::list<int>& outLayers,
                                          const std::vector<bool>& mask) const
{
    // Normalising the corners lets the rectangle be given in any order; (30, 5) and (10, 20) give
    // left 10, top 5, right 30 and bottom 20.
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2);
    const int bottom = std::max(y1, y2);
    // The polygon tests place a polygon by its owning element.
    ElementPosition owner;
    // rect keeps a pointer to the local owner, so both must stay in this scope while the layers
    // test against rect.
    DOZE::ConvexPolygon rect;
    rect.createRect(left, top, right, bottom);
    rect.setElement(&owner);
    for (int i = 0; i < getNumLayers(); ++i) {
        // Layers past the end of mask count as disabled, so a short mask hides the remaining
        // layers.
        if (static_cast<std::size_t>(i) >= mask.size() || !mask[static_cast<std::size_t>(i)]) {
            continue;
        }
        // The number of elements this layer appended gives the count of copies of i, keeping
        // outLayers in step with out.
        const std::size_t before = out.size();
        getLayer(i)->getVisualIntersecting(left, top, right, bottom, rect, out);
        outLayers.insert(outLayers.end(), out.size() - before, i);
    }
}

boost::shared_ptr<ElementEntityBase> ElementEngine::getClosestEntity(ElementEntityBase* self,
                                                                     EntityAffectTest* test,
                                                                     double distance,
                                                                     bool skipJustEmitted) const
{
    // The box reaches self's radius plus distance, so it can hold entities whose edge lies within
    // distance of self's edge.
    EntitySearch search = searchAround(self->getPos(), self->getRadius() + distance);
    search.searcher = self;
    search.controller = test;
    search.ignoreJustEmitted = skipJustEmitted;
    // Seeding closestDist with distance makes a candidate beat that value to win; otherwise
    // closestEnt stays empty. The one search runs through every layer, so the best so far carries
    // across layers.
    search.closestDist = distance;
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->getClosestEntity(search);
    }
    return search.closestEnt;
}

boost::shared_ptr<ElementEntityBase>
ElementEngine::getClosestEntityWithArea(ElementEntityBase* self, EntityAffectTest* test,
                                        double distance, const Level* level, double,
                                        double maxArea) const
{
    EntitySearch search = searchAround(self->getPos(), self->getRadius() + distance);
    search.searcher = self;
    search.controller = test;
    // No cutoff through closestDist here; the radius limit goes in withinRadius instead.
    search.closestDist = std::numeric_limits<double>::max();
    search.maxArea = maxArea;
    search.withinRadius = distance;
    // edges lives only for this call, and search points at it just while the layers run; without a
    // level withinLevel keeps its default.
    LevelBounds edges;
    if (level) {
        edges.left = level->getEdgeLeft();
        edges.top = level->getEdgeTop();
        edges.right = level->getEdgeRight();
        edges.bottom = level->getEdgeBottom();
        search.withinLevel = &edges;
    }
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->getClosestEntityWithArea(search);
    }
    return search.closestEnt;
}

boost::shared_ptr<ElementEntityBase>
ElementEngine::getClosestTouch(ElementEntityBase* self, EntityAffectTest* test,
                               const DOZE::Vector2d& touchPoint, double radius) const
{
    // This box is centred on the touch point, not on self.
    EntitySearch search = searchAround(touchPoint, radius);
    search.searcher = self;
    search.controller = test;
    search.closestDist = std::numeric_limits<double>::max();
    search.touchPoint = touchPoint;
    search.withinRadius = radius;
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->getClosestTouch(search);
    }
    return search.closestEnt;
}

void ElementEngine::getEntitiesInRadius(const DOZE::Vector2d& p, double radius, double maxArea,
                                        std::list<ElementEntityBase*>& out) const
{
    // No searcher or controller is set here; matches reach out through search.entities, which is
    // appended to and not cleared.
    EntitySearch search = searchAround(p, radius);
    search.point = p;
    search.withinRadius = radius;
    search.maxArea = maxArea;
    search.entities = &out;
    for (const std::unique_ptr<Layer>& layer : layers) {
        layer->getEntitiesInRadius(search);
    }
}

void ElementEngine::intersectFuture(LookAheadSubject& subject, double lookAheadTime,
                                    double minimumDistance, boost::shared_ptr<Element>& hit,
                                    DOZE::Vector2d& hitPoint, DOZE::Vector2d& hitNormal) const
{
    // Cleared first, so every early return answers "no hit" while hitPoint and hitNormal keep
    // their old values.
    hit.reset();
    ElementEntityBase* const e = subject.getEntity();
    if (!e || !subject.hasBody()) {
        return;
    }
    const DOZE::Vector2d velocity = subject.getVelocity();
    const double speed = velocity.getLength();
    const double width = e->getWidth();
    // For example, speed 4, max speed 2 and width 10 give (4 + 20) * 0.5 = 12; with lookAheadTime
    // 2 the reach is 24, unless minimumDistance is larger.
    const double halfSpan = (speed + subject.getMaxSpeed() * width) * 0.5;
    double heading = e->getAngle();
    // std::clamp needs minimumDistance no greater than MAX_REACH.
    double reach = std::clamp(halfSpan * lookAheadTime, minimumDistance, MAX_REACH);
    // Unless travel is directed, a moving entity looks along its velocity (y negated) instead of
    // where it faces.
    if (!subject.getDirectedTravel() && halfSpan > STANDING_SPEED) {
        heading = DOZE::aTan2Deg(-velocity.y, velocity.x);
    }
    // The second clamp lifts the reach to MIN_REACH even when minimumDistance is below it.
    reach = std::clamp(reach, MIN_REACH, MAX_REACH);

    DOZE::Vector2d sideA;
    DOZE::Vector2d sideB;
    double front = 0.0;
    // The side points and front extent are asked for relative to the entity's own angle, and they
    // are scaled by width below.
    subject.getEdges(heading - e->getAngle(), sideA, sideB, front);

    const DOZE::Vector2d pos = e->getPos();
    const bool debugDraw = WorldDebugFlags::getDebugDraw();
    // The subject decides which elements a ray may stop on.
    const PhysicsWorld::RayFilter accept = [&subject](Element& candidate) {
        return subject.affectElement(&candidate);
    };
    // Centre, side A, side B: all three rays end on one line across the heading.
    const DOZE::Vector2d offsets[3] = {DOZE::Vector2d(), sideA * width, sideB * width};
    PhysicsWorld::RayHit best;
    bool found = false;
    double bestForward = 0.0;
    for (int ray = 0; ray < 3; ++ray) {
        DOZE::Vector2d offset = offsets[ray];
        // The centre ray runs front * width + reach; for example, front 0.5, width 10 and reach 24
        // give 29.
        double length = front * width + reach;
        if (ray > 0) {
            // Side offsets are turned from the entity's frame into the world, and their forward
            // part is taken off the length, so a side point 3 units ahead gets 26 and ends on the
            // same line as the centre ray.
            offset.rotatePoint(e->getAngle());
            length -= forwardOf(offset, heading);
        }
        const DOZE::Vector2d start = pos + offset;
        DOZE::Vector2d along(length, 0.0);
        along.setTheta(heading);
        const DOZE::Vector2d end = start + along;
        if (debugDraw) {
            DOZE::Shapes::instance()->addDrawLine(true, start.x, start.y, end.x, end.y, 1.0, 1.0,
                                                  1.0, 1.0);
        }
        PhysicsWorld::RayHit rayHit;
        // A ray that misses just leaves the choice to the other rays.
        if (!physics->rayCast(start, end, e, accept, rayHit)) {
            continue;
        }
        // Every hit is measured from the entity's position along the heading, so hits from
        // different rays compare on one axis.
        const double forward = forwardOf(rayHit.point - pos, heading);
        // Later rays win ties: a side over the centre, B over A.
        if (!found || forward <= bestForward) {
            best = rayHit;
            bestForward = forward;
            found = true;
        }
    }
    if (!found) {
        return;
    }
    // The outputs are written only when at least one ray hit.
    hit = best.element;
    hitPoint = best.point;
    hitNormal = best.normal;
    if (debugDraw) {
        DOZE::Shapes* const shapes = DOZE::Shapes::instance();
        // The debug view marks the hit with a small circle and a short line along the normal.
        shapes->addDelayDrawCircleEdge(true, DOZE::roundToInt(hitPoint.x),
                                       DOZE::roundToInt(hitPoint.y), 2, 1.0, 0.0, 0.0, 1.0);
        const DOZE::Vector2d mark = hitPoint + hitNormal * NORMAL_MARK_LENGTH;
        shapes->addDrawLine(true, hitPoint.x, hitPoint.y, mark.x, mark.y, 1.0, 1.0, 1.0, 1.0);
    }
}

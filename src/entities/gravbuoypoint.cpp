/*
 * Finds one point of an entity in world sprite units, either its turning point or an offset scaled
 * by its width and rotated with it. Each frame it pushes the body up with buoyancy below the water
 * level or down with gravity above it. Both forces are scaled by the body's mass and faded near
 * the surface.
 */
#include "gravbuoypoint.h"

#include <algorithm>

#include "dozeshapes.h"
#include "elemententity.h"
#include "level.h"
#include "physicsadapter.h"
#include "physicsbody.h"
#include "worlddebugflags.h"

namespace {

// The forces fade over this many sprite units on either side of the surface.
constexpr double FADE_DEPTH = 10.0;

// Zero at the surface, rising linearly to 1 at FADE_DEPTH units away; 5 units gives 0.5.
double fade(double distance)
{
    return std::min(std::max(distance / FADE_DEPTH, 0.0), 1.0);
}

} // namespace

GravBuoyPoint::GravBuoyPoint(double gravityAccel, double buoyancyAccel)
    : gravity(gravityAccel)
    , buoyancy(buoyancyAccel)
{
}

GravBuoyPoint::GravBuoyPoint(const DOZE::Vector2d& offsetWidths, double gravityAccel, double buoyancyAccel)
    : centre(false)
    , offset(offsetWidths)
    , gravity(gravityAccel)
    , buoyancy(buoyancyAccel)
{
}

DOZE::Vector2d GravBuoyPoint::getWorldPoint(const ElementEntity& entity) const
{
    DOZE::Vector2d point = entity.getTurningPoint();
    // The offset is in entity widths: an offset of (0.5, 0) on an unturned entity 40 wide lands 20
    // units right of the turning point.
    if (!centre) {
        DOZE::Vector2d turned = offset;
        turned.rotatePoint(entity.getAngle());
        point += turned * entity.getWidth();
    }
    return point;
}

bool GravBuoyPoint::isUnderwater(const ElementEntity& entity) const
{
    return entity.getLevel() && getWorldPoint(entity).y > entity.getLevel()->getWaterLevel();
}

void GravBuoyPoint::update(ElementEntity& entity) const
{
    const b2Body* body = entity.getB2Body();
    if (!body || !entity.getLevel()) {
        return;
    }
    const DOZE::Vector2d point = getWorldPoint(entity);
    const double surface = entity.getLevel()->getWaterLevel();
    if (WorldDebugFlags::getDebugDraw()) {
        DOZE::Shapes::instance()->addDelayDrawFillCircle(true, point.x, point.y, 3, 0, 0, 1, 1);
    }
    const double mass = PhysicsBody::getMass(body);
    const double force = point.y > surface
        ? -buoyancy * fade(point.y - surface) * PhysicsUnits::SPRITE_TO_METRES * mass
        : gravity * fade(surface - point.y) * PhysicsUnits::SPRITE_TO_METRES * mass;
    if (!PhysicsBody::isStatic(body)) {
        entity.applyForce(DOZE::Vector2d(0.0, force), point);
    }
}

/*
 * Each frame it ages the time since ground contact. In side view or with no level, it takes the
 * touching contact point nearest straight below the centre as ground and records its normal.
 * getVirtualOnGround compares that age with the grace time, and jumped pushes the age far beyond
 * it.
 */
#include "entityonground.h"

#include <cmath>

#include "dozemath.h"
#include "dozetimer.h"
#include "elemententity.h"
#include "entitydebugdraw.h"
#include "level.h"
#include "physicsbody.h"
#include "steering.h"

namespace {

constexpr double STRAIGHT_DOWN = 270.0;
// The debug view's mark of the ground point and its normal.
constexpr double MARKER_RADIUS = 5.0;
constexpr double NORMAL_MARKER_LENGTH = 50.0;
const DOZE::Colour MARKER_COLOUR(0.0f, 1.0f, 0.0f, 0.3f);

} // namespace

void EntityOnGround::update(ElementEntity& entity)
{
    advance(DOZE::Timer::dt);
    const b2Body* body = entity.getB2Body();
    const Level* level = entity.getLevel();
    if (body && (!level || level->getSideView())) {
        findGround(entity.getPos(), PhysicsBody::getTouchingContactPoints(body, false));
    }
}

void EntityOnGround::jumped()
{
    contacting = false;
    // The large age makes getVirtualOnGround false straight away instead of after the 0.1 s grace
    // time.
    timeSinceGround = 1000.0;
}

void EntityOnGround::advance(double dt)
{
    timeSinceGround += dt;
    contacting = false;
}

bool EntityOnGround::findGround(const DOZE::Vector2d& position, const std::vector<DOZE::Vector2d>& points)
{
    const DOZE::Vector2d* chosen = nullptr;
    // Starting at the limit rejects points at 50 degrees or more, and the strict comparison keeps
    // the earlier of equal deviations.
    double best = MAX_GROUND_DEVIATION;
    for (const DOZE::Vector2d& point : points) {
        const double deviation =
            std::fabs(DOZE::angleDifference(STRAIGHT_DOWN, steering::direction(point - position)));
        if (deviation < best) {
            best = deviation;
            chosen = &point;
        }
    }
    if (!chosen) {
        return false;
    }
    contacting = true;
    timeSinceGround = 0.0;
    // The normal points from the ground point back toward the body's centre.
    groundNormal = steering::unit(position - *chosen);
    EntityDebugDraw::fillCircle(*chosen, MARKER_RADIUS, MARKER_COLOUR);
    // The debug line runs 50 units along the normal from the marked point.
    EntityDebugDraw::line(*chosen, *chosen + groundNormal * NORMAL_MARKER_LENGTH, MARKER_COLOUR);
    return true;
}

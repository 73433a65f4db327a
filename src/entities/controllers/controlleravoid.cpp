/*
 * Obstacle avoidance for a creature. updateSelf either looks ahead through the engine, storing the
 * hit element weakly with its point and normal, or waits out a give-up spell. trackStuck turns
 * long stays near one spot into a give-up. getPriority asks for control while something lies ahead
 * or while giving up. doControl then steers sideways, along the hit normal, or away from the hit
 * point.
 */
#include "controlleravoid.h"

#include <algorithm>
#include <cmath>

#include "controllerlookahead.h"
#include "dozemath.h"
#include "elementengine.h"
#include "elemententity.h"
#include "entitycomponent.h"
#include "gamewindowservices.h"
#include "playsession.h"
#include "steering.h"

namespace {

double gameTime(const EntityController& controller)
{
    const PlaySession* session = controller.getGame().playSession();
    return session ? session->getGameTime() : 0.0;
}

double elapsedSince(const EntityController& controller, double start)
{
    // A start time later than now counts as 0 elapsed, and the result is capped at 100000.
    return std::clamp(gameTime(controller) - start, 0.0, 100000.0);
}

} // namespace

ControllerAvoid::ControllerAvoid()
{
    initDefaults(0.8, 0.8, 1.0, 1.0);
}

ControllerAvoid::ControllerAvoid(const ControllerAvoid& other) : EntityController(other) {}

boost::shared_ptr<EntityController> ControllerAvoid::clone() const
{
    return boost::shared_ptr<EntityController>(new ControllerAvoid(*this));
}

double ControllerAvoid::getPriority()
{
    return (obstacle.lock() || givingUp) ? getEffectivePriority() : 0.0;
}

void ControllerAvoid::updateSelf(EntityController* active)
{
    ElementEntity* self = getEntity();
    // With no active controller, or one that forbids avoidance, all state is cleared, so nothing
    // carries over.
    if (!self || !active || !active->allowAvoid()) {
        givingUp = false;
        obstacle.reset();
        return;
    }
    // While giving up, the look-ahead is skipped, so the old obstacle and hit point are kept for
    // steering away.
    if (givingUp) {
        if (elapsedSince(*this, givingUpStartTime) > GIVE_UP_TIME) {
            givingUp = false;
        }
    } else {
        obstacle.reset();
        if (ElementEngine* engine = getElementEngine()) {
            ControllerLookAhead subject(*this);
            boost::shared_ptr<Element> hit;
            engine->intersectFuture(subject, getEffectiveAffectDistance(active), 0.0, hit, hitPoint, hitNormal);
            obstacle = hit;
        }
        trackStuck(gameTime(*this));
    }
    const boost::shared_ptr<Element> ahead = obstacle.lock();
    const ElementEntity* attacked = active->getAttackingEntity();
    // An obstacle that is an entity of this creature's own AI category is ignored while the active
    // controller attacks a static-bodied entity. This lets creatures of one kind crowd the same
    // static target.
    if ((ahead || givingUp) && attacked && attacked->getStaticBody() && ahead
        && ahead->getElementType() == Element::TYPE_ENTITY
        && static_cast<const ElementEntity*>(ahead.get())->getAICategory() == self->getAICategory()) {
        givingUp = false;
        obstacle.reset();
    }
}

void ControllerAvoid::trackStuck(double now)
{
    const ElementEntity* self = getEntity();
    if (!obstacle.lock()) {
        tracking = false;
        return;
    }
    // Tracking started at t=10 ends in a give-up at t=16 if the creature is still within 30 units
    // of its start (6 > STUCK_TIME).
    if (tracking && (self->getPos() - trackingStartPos).getLength() <= STUCK_DISTANCE) {
        if (elapsedSince(*this, trackingStartTime) > STUCK_TIME) {
            givingUp = true;
            givingUpStartTime = now;
        }
        return;
    }
    // Moving beyond STUCK_DISTANCE, or having just seen the obstacle, restarts tracking from here.
    tracking = true;
    trackingStartPos = self->getPos();
    trackingStartTime = now;
}

void ControllerAvoid::steerAt(double angle)
{
    ElementEntity* self = getEntity();
    self->goToPos(self->getPos() + steering::polar(1000.0, angle), getMaxSpeed(), getAccel(), false);
}

void ControllerAvoid::doControl()
{
    ElementEntity* self = getEntity();
    const boost::shared_ptr<Element> ahead = obstacle.lock();
    // Giving up also needs a live obstacle. Once it is freed, nothing steers.
    if (!self || !ahead) {
        return;
    }
    if (givingUp) {
        if (EntityComponent* hardTurn = self->getComponent(EntityComponent::FORCE_HARD_TURN)) {
            hardTurn->setOverrideForceHardTurn(true);
        }
        // Heads directly away from the stored hit point.
        steerAt(steering::direction(hitPoint - self->getPos()) + 180.0);
        return;
    }
    // An obstacle narrower than twice this creature counts as small and is steered around by its
    // centre. With a diameter of 20, an obstacle of 30 is small and one of 50 is not.
    const bool smallObstacle = 2.0 * self->getDiameter() > ahead->getDiameter();
    const DOZE::Vector2d towards = smallObstacle ? ahead->getPos() : hitPoint;
    const double diff = DOZE::angleDifference(0.0, steering::direction(towards - self->getPos()) - self->getAngle());
    // A large obstacle within 2 degrees of straight ahead is left along its surface normal rather
    // than by turning.
    if (!smallObstacle && std::fabs(diff) < 2.0) {
        hitNormal.normalize();
        self->goToPos(self->getPos() + hitNormal * 1000.0, getMaxSpeed(), getAccel(), false);
    } else if (diff > 0.0) {
        steerAt(self->getAngle() + 90.0);
    } else if (diff < 0.0) {
        // A zero difference turns neither way.
        steerAt(self->getAngle() - 90.0);
    }
}

/*
 * Drives an entity along an ElementPath. postAddElement sets the path fraction to the entity's
 * closest point and, for type 2, records its sideways offset. doControl then rides, advancing the
 * fraction by speed and setting the body's velocities directly, or steers, re-finding the closest
 * point each frame and aiming ahead of it with goToPos. Each entry point checks usable() first, so
 * a missing entity or path, or a non-finite or zero length, does nothing.
 */
#include "controllerpathfollow.h"

#include <algorithm>
#include <cmath>

#include "dozemanager.h"
#include "dozemath.h"
#include "dozepath.h"
#include "dozetimer.h"
#include "elementpath.h"
#include "elemententity.h"
#include "physicsbody.h"
#include "steering.h"

namespace {

// A fraction past the end comes round to the start.
double wrap(double t)
{
    // Only values of 1 or more wrap: 1.25 becomes 0.25 and 1.0 becomes 0.0. Negatives are clamped
    // to 0, not wrapped.
    if (t >= 1.0) {
        t -= std::floor(t);
    }
    return std::clamp(t, 0.0, 1.0);
}

} // namespace

ControllerPathFollow::ControllerPathFollow()
{
    initDefaults(0.0, 0.55, 1.0, 1.0);
}

boost::shared_ptr<EntityController> ControllerPathFollow::clone() const
{
    return boost::shared_ptr<EntityController>(new ControllerPathFollow(*this));
}

bool ControllerPathFollow::usable() const
{
    const double l = length();
    return getEntity() && std::isfinite(l) && l > 0.0;
}

double ControllerPathFollow::length() const
{
    return path ? path->getPath().getLength() : 0.0;
}

double ControllerPathFollow::getPriority()
{
    if (!usable()) {
        return 0.0;
    }
    // A looping path wraps below 1, so it keeps its priority; an open path drops to 0 once it has
    // ended.
    return (!reachedEnd && position < 1.0) ? getEffectivePriority() : 0.0;
}

double ControllerPathFollow::findClosestPosOnPath2() const
{
    return path->getPath().findClosestPosOnPath(getEntity()->getTurningPoint(), loop);
}

void ControllerPathFollow::postAddElement()
{
    if (!usable()) {
        return;
    }
    const DOZE::Path& spline = path->getPath();
    position = findClosestPosOnPath2();
    if (type == 2) {
        DOZE::Vector2d v = getEntity()->getTurningPoint() - spline.getPos(position);
        // Rotating by 90 minus the path direction turns the offset into the path's frame, so its x
        // part is the component across the path.
        v.rotatePoint(90.0 - spline.getDirectionAtPos(position));
        sideOffset = v.x;
    }
}

void ControllerPathFollow::doControl()
{
    if (!usable()) {
        return;
    }
    if (type == 0) {
        ride();
    } else if (type == 1 || type == 2) {
        steer();
    }
}

void ControllerPathFollow::ride()
{
    ElementEntity* self = getEntity();
    const DOZE::Path& spline = path->getPath();
    const double l = length();
    // Max speed is in entity widths per second, so it is scaled to world units. The fraction grows
    // by distance over length: speed 80 on a 400-long path at dt 0.02 adds 0.004.
    const double speed = getMaxSpeed() * self->getWidth();
    position += speed / l * DOZE::Timer::dt;
    if (loop) {
        position = wrap(position);
    } else if ((1.0 - position) * l < END_DISTANCE) {
        reachedEnd = true;
    }
    b2Body* body = self->getB2Body();
    if (!body || PhysicsBody::isStatic(body)) {
        return;
    }
    // The velocity that would carry the body's centre onto the path point within one frame.
    DOZE::Vector2d v = (spline.getPos(position) - PhysicsBody::getWorldCenter(body)) * DOZE::Timer::inversedt;
    // 2.25 is 1.5 squared, so catch-up speed is capped at 1.5 times the ride speed.
    if (v.getLengthSquared() > speed * speed * 2.25) {
        v = steering::stretched(v, 1.5 * speed);
    }
    const double bodyAngle = PhysicsBody::getAngle(body);
    // The rate that would reach the path's heading in one frame, limited to MAX_TURN_RATE either
    // way.
    const double rate = std::clamp(DOZE::angleDifference(spline.getDirectionAtPos(position), bodyAngle)
                                       * DOZE::Timer::inversedt,
                                   -MAX_TURN_RATE, MAX_TURN_RATE);
    PhysicsBody::setAngularVelocity(body, rate);
    PhysicsBody::setLinearVelocity(body, v);
}

void ControllerPathFollow::steer()
{
    ElementEntity* self = getEntity();
    const DOZE::Path& spline = path->getPath();
    const double l = length();
    position = findClosestPosOnPath2();
    if (loop) {
        position = wrap(position);
    } else if ((1.0 - position) * l < END_DISTANCE) {
        reachedEnd = true;
    }
    // aimAhead is in entity widths; dividing by the path length turns it into a fraction. On an
    // open path it is not wrapped.
    double aim = position + aimAhead * self->getWidth() / l;
    if (loop) {
        aim = wrap(aim);
    }
    DOZE::Vector2d goal = spline.getPos(aim);
    if (type == 2) {
        DOZE::Vector2d side(sideOffset, 0.0);
        // Rotates the stored offset back out of the path's frame at the aim point, so the goal
        // keeps the entry offset.
        side.rotatePoint(spline.getDirectionAtPos(aim) - 90.0);
        goal += side;
    }
    self->goToPos(goal, getMaxSpeed(), getAccel(), true);
}

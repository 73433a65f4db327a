// ElementEntity: the physics body, its synchronisation and rebuilding, and the motion
// requests of the controllers (heading for a point, turning), drift, wobble and water.
#include "elemententity.h"

#include <cmath>

#include "dozedebugoutput.h"
#include "dozemath.h"
#include "dozetext.h"
#include "dozetimer.h"
#include "level.h"
#include "physicsadapter.h"
#include "physicsbody.h"
#include "shapedefs.h"
#include "visualrep.h"

namespace {

// goToPos, when told to thrust only while facing, thrusts only if the heading is within this many
// degrees of the target.
constexpr double FACING_TOLERANCE = 25.0; // degrees
// turnToAngle flips the entity about at once when the target is further than this from the current
// angle.
constexpr double TURN_ABOUT_ANGLE = 120.0;
// spinIfNeeded flips the entity when its angle strays further than this from the facing direction.
constexpr double SPIN_ABOUT_ANGLE = 110.0;
constexpr double ABOVE_WATER_LIMIT = -10.0; // sprite units below the surface
// The angular acceleration used when a vehicle turns by moving.
constexpr double MOVE_TO_TURN_ACCEL = 1000.0;
// The fraction of sideways speed removed per unit of width each second, in limitSidewaysMovement.
constexpr double SIDEWAYS_DRAG = 0.1;
// The lean in degrees at full sideways travel; wobbleBody swings WOBBLE_SWING either side of it,
// changing spin by WOBBLE_SPIN_ACCEL per second.
constexpr double WOBBLE_LEAN = 20.0;
constexpr double WOBBLE_SWING = 5.0;
constexpr double WOBBLE_SPIN_ACCEL = 60.0;
// The linear damping under water, and the angular damping always set by updateWater in side view.
constexpr double WATER_DAMPING = 2.0;
constexpr double SIDE_VIEW_ANGULAR_DAMPING = 4.0;
// At or below this speed wobbleBody treats the entity as still.
constexpr double STILL_SPEED = 0.0001;

// Maps any angle into [0, 360). For example, -30 gives -30 - 360*(-1) = 330, and 725 gives 725 -
// 720 = 5.
double fold(double degrees)
{
    return degrees - 360.0 * std::floor(degrees / 360.0);
}

// y is negated, so 90 degrees gives (0, -1). The aTan2Deg(-y, x) calls elsewhere in this file use
// the same convention.
DOZE::Vector2d heading(double degrees)
{
    const double radians = degrees * M_PI / 180.0;
    return DOZE::Vector2d(std::cos(radians), -std::sin(radians));
}

// The velocity clamped to a length of at most maxSpeed.
DOZE::Vector2d clampSpeed(DOZE::Vector2d velocity, double maxSpeed)
{
    const double length = velocity.getLength();
    if (length > maxSpeed) {
        // For example, velocity (6, 8) with maxSpeed 5 has length 10 and is scaled by 0.5 to (3,
        // 4). A negative maxSpeed scales the velocity to zero.
        velocity = length > 0.0 ? velocity * (std::max(maxSpeed, 0.0) / length) : DOZE::Vector2d();
    }
    return velocity;
}

} // namespace

// createB2Body does nothing until a world is set. self is handed to the shape set when the body is
// built.
void ElementEntity::setb2world(const boost::shared_ptr<b2World>& newWorld,
                               const boost::shared_ptr<Element>& newSelf)
{
    world = newWorld;
    self = newSelf;
}

// Skipped for emitters, for definitions without shapes, and when no world is set. Any old body is
// deleted first, so calling this twice keeps just one. A tracker's temporary area overrides the
// width.
void ElementEntity::createB2Body()
{
    if (hasEntityEmitter() || !settings->shapes || !world) {
        return;
    }
    deleteB2Body();
    double width = size.width;
    double tempArea = 0.0;
    const EntityComponent* tracker = getComponent(EntityComponent::TRACKER);
    if (tracker && tracker->getTempArea(tempArea)) {
        width = areaToWidth(tempArea);
    }
    // A body of no size has no mass and no sound contacts: keep a small one.
    if (!(width >= MIN_BODY_WIDTH) || !std::isfinite(width)) {
        width = MIN_BODY_WIDTH;
    }
    ShapeDefs::BodyOptions options;
    options.position = position;
    options.angle = angle;
    options.flip = settings->look.flipY;
    options.linearDamping = settings->motion.linearDamping;
    options.angularDamping = settings->motion.angularDamping;
    options.scale = width;
    // Below SMALL_SHAPE_DIAMETER the shape set builds its small shape.
    options.useSmallShape = diameter < SMALL_SHAPE_DIAMETER;
    options.isStatic = staticBody;
    body = settings->shapes->createB2Body(*world, self, options);
    if (body) {
        // A pinned-down component is told the mass of each new body.
        if (EntityComponent* pinned = getComponent(EntityComponent::PINNED_DOWN)) {
            pinned->newNaturalMass(*this);
        }
    }
}

void ElementEntity::deleteB2Body()
{
    if (world && body) {
        PhysicsAdapter::destroyBody(*world, body);
    }
    // Cleared even without a world, so later calls see no body.
    body = nullptr;
}

// Replaces the body by one of the current size that carries on as the old one moved:
// position, angle, velocities and the forces applied since the last update.
void ElementEntity::rebuildBody()
{
    if (!body) {
        return;
    }
    const DOZE::Vector2d oldPosition = PhysicsBody::getPosition(body);
    const double oldAngle = PhysicsBody::getAngle(body);
    const DOZE::Vector2d oldVelocity = PhysicsBody::getLinearVelocity(body);
    const double oldSpin = PhysicsBody::getAngularVelocity(body);
    // This must be measured before deleteB2Body, because the contacts go with the old body.
    const bool againstStatic =
        settings->identity.player && PhysicsBody::countTouchingStaticContacts(body) > 0;
    deleteB2Body();
    createB2Body();
    if (!body) {
        return;
    }
    if (againstStatic) {
        motionState.timeOfImpact = false;
    }
    // The new body starts from the stored position and angle, which can lag behind the old body.
    // So its real transform and velocities are restored here.
    PhysicsBody::setLinearVelocity(body, oldVelocity);
    PhysicsBody::setAngularVelocity(body, oldSpin);
    PhysicsBody::setTransform(body, oldPosition, oldAngle);
    // Forces applied to the deleted body this step would otherwise be lost.
    for (const auto& force : pendingForces) {
        PhysicsBody::applyForce(body, force.first, force.second);
    }
}

void ElementEntity::applyForce(const DOZE::Vector2d& force, const DOZE::Vector2d& point)
{
    // A force is recorded only when PhysicsBody::applyForce reports success, so rebuildBody
    // replays only forces that took effect.
    if (body && PhysicsBody::applyForce(body, force, point)) {
        pendingForces.emplace_back(force, point);
    }
}

double ElementEntity::bodyAngle() const
{
    return fold(PhysicsBody::getAngle(body));
}

// Runs after each world step. It copies the body's position and folded angle into the entity and
// caps the spin.
void ElementEntity::syncFromBody()
{
    // The world clears the forces after each step.
    pendingForces.clear();
    motionState.timeOfImpact = true;
    setPos(PhysicsBody::getPosition(body));
    angle = bodyAngle();
    const double spin = PhysicsBody::getAngularVelocityRadians(body);
    if (spin > MAX_BODY_SPIN) {
        DOZE::debugOutput("limit rotate speed " + DOZE::floatToString(PhysicsBody::getAngularVelocity(body)));
        // A static body is not changed; only the message is written.
        if (!PhysicsBody::isStatic(body)) {
            PhysicsBody::setAngularVelocityRadians(body, MAX_BODY_SPIN);
        }
    }
}

DOZE::Vector2d ElementEntity::getVel() const
{
    return body ? PhysicsBody::getLinearVelocity(body) : DOZE::Vector2d();
}

double ElementEntity::getAngularVel() const
{
    return body ? PhysicsBody::getAngularVelocity(body) : 0.0;
}

DOZE::Vector2d ElementEntity::getTurningPoint() const
{
    // Without a body, the entity's own position is used.
    return body ? PhysicsBody::getWorldCenter(body) : position;
}

int ElementEntity::getNumStaticContacts() const
{
    return body ? PhysicsBody::countTouchingStaticContacts(body) : 0;
}

bool ElementEntity::isContactingElement(const Element* element) const
{
    return body && PhysicsBody::isContactingElement(body, element);
}

bool ElementEntity::isUnderwater() const
{
    return level && level->getSideView() && position.y > level->getWaterLevel();
}

double ElementEntity::getDistanceUnderwater() const
{
    // Positive below the surface and negative above it. For example, water at 100 and y at 80
    // gives -20.
    return level ? position.y - level->getWaterLevel() : 0.0;
}

// --- Motion requests ----------------------------------------------------------------------

void ElementEntity::goToPos(const DOZE::Vector2d& target, double maxSpeed, double accel, bool onlyWhenFacing)
{
    if (!body) {
        return;
    }
    const double dt = DOZE::Timer::dt;
    // Force is withheld only when the settings limit it to water and the entity is more than 10
    // units above the surface. The new velocity is still worked out but not applied.
    const bool allowed =
        !(getDistanceUnderwater() < ABOVE_WATER_LIMIT && settings->motion.applyForceOnlyInWater);
    const DOZE::Vector2d toTarget = target - position;
    // Both values are given per unit of width, so larger entities move faster.
    maxSpeed *= size.width;
    accel *= size.width;
    const DOZE::Vector2d velocity = PhysicsBody::getLinearVelocity(body);
    DOZE::Vector2d next;
    if (!settings->motion.directedTravel) {
        DOZE::Vector2d direction = toTarget;
        direction.normalize();
        next = clampSpeed(velocity + direction * (accel * dt), maxSpeed);
    } else {
        // The same angle convention as heading(), with y negated.
        const double targetHeading = DOZE::aTan2Deg(-toTarget.y, toTarget.x);
        if (!settings->motion.moveToTurn) {
            // Measured before turnToAngle changes the spin this frame.
            const double error = DOZE::angleDifference(targetHeading, bodyAngle());
            turnToAngle(targetHeading, settings->motion.angularAccel,
                        settings->motion.maxAngularVel);
            const bool thrust = !onlyWhenFacing || std::fabs(error) < FACING_TOLERANCE;
            next = clampSpeed(thrust ? velocity + heading(bodyAngle()) * (accel * dt) : velocity, maxSpeed);
        } else {
            // A vehicle: its fastest turn follows a circle of turn radius x height.
            const double circle = settings->motion.turnRadius * size.height * 6.28;
            // For example, turn radius 2 and height 10 give a circle of 125.6. At speed 62.8 that
            // gives 62.8*360/125.6 = 180 degrees per second.
            const double turnRate = circle > 0.0 ? velocity.getLength() * 360.0 / circle : 0.0;
            turnToAngle(targetHeading, MOVE_TO_TURN_ACCEL, turnRate);
            next = clampSpeed(velocity + heading(bodyAngle()) * (accel * dt), maxSpeed);
        }
    }
    if (allowed) {
        PhysicsBody::setLinearVelocity(body, next);
        PhysicsBody::wake(body);
    }
}

// Every matching rep is reset, and the last match becomes active. With no match, the active rep
// stays as it was.
void ElementEntity::setActiveVisualRepOfType(int type)
{
    for (size_t i = 0; i < visualReps.size(); ++i) {
        if (visualReps[i]->getType() == type) {
            activeVisualRep = static_cast<int>(i);
            visualReps[i]->resetAnimation();
        }
    }
}

void ElementEntity::turnToAngle(double target, double accel, double maxVel)
{
    if (!body) {
        return;
    }
    const double dt = DOZE::Timer::dt;
    const double current = bodyAngle();
    const double spin = PhysicsBody::getAngularVelocity(body);
    EntityComponent* hardTurn = getComponent(EntityComponent::FORCE_HARD_TURN);
    // The hard-turn component sees every request before any turning is decided.
    if (hardTurn) {
        hardTurn->updateTurning(target, current);
    }
    // The flip turns the body by 180 degrees at once, mirrors the picture and plays the TURN rep.
    if (settings->motion.allowTurn && !getCurrentVisualRepIsAction() &&
        std::fabs(DOZE::angleDifference(target, current)) > TURN_ABOUT_ANGLE) {
        const double turned = fold(current + 180.0);
        PhysicsBody::setTransform(body, PhysicsBody::getPosition(body), turned);
        setAngle(turned);
        setFlipY(!settings->look.flipY);
        calcOtherVars();
        setActiveVisualRepOfType(VisualRep::TURN);
        // The body is checked again because it is used below.
        if (!body) {
            return;
        }
    }
    const double remaining = DOZE::angleDifference(target, current);
    double next = 0.0;
    // Smooth turning brakes ahead of the target; it needs a positive acceleration.
    const bool smooth = settings->motion.smoothTurn &&
                        !(hardTurn && hardTurn->forceNonSmoothTurn()) && accel > 0.0 &&
                        std::isfinite(accel);
    if (smooth) {
        // stopTime is how long braking at accel takes to stop the current spin, and stopAngle is
        // where the entity would come to rest. For example, a spin of 90 with accel 180 gives 0.5
        // s and a rest angle 22.5 degrees on. The spin then speeds up toward the target or brakes.
        const double stopTime = std::fabs(spin / accel);
        const double brake = DOZE::changeToSignOf(accel, -spin);
        const double stopAngle = fold(current + spin * stopTime + 0.5 * brake * stopTime * stopTime);
        const double error = DOZE::angleDifference(target, stopAngle);
        const double step = accel * dt;
        bool reversing = false;
        if (error >= 0.0) {
            next = std::min(spin + step, maxVel);
            reversing = next > 0.0 && spin <= 0.0;
        } else {
            next = std::max(spin - step, -maxVel);
            reversing = next < 0.0 && spin >= 0.0;
        }
        // Near the target, a spin about to reverse is stopped dead instead.
        if (reversing && std::fabs(remaining) < std::fabs(step) && std::fabs(remaining) < std::fabs(maxVel * dt)) {
            next = 0.0;
            PhysicsBody::setAngularVelocity(body, 0.0);
        }
    } else if (remaining > 0.0) {
        // Either the full rate or the rate that lands exactly on the target this frame. For
        // example, 3 degrees left with maxVel 120 and dt 0.05 gives 60 degrees per second.
        next = remaining >= maxVel * dt ? maxVel : remaining / dt;
    } else {
        next = remaining <= -maxVel * dt ? -maxVel : remaining / dt;
    }
    PhysicsBody::setAngularVelocity(body, next);
    PhysicsBody::wake(body);
}

void ElementEntity::spinIfNeeded()
{
    if (!settings->motion.allowSpin || getCurrentVisualRepIsAction()) {
        return;
    }
    // 0 degrees is the facing direction when unflipped and 180 when flipped. For example, angle
    // 150 unflipped differs by 150, which is more than 110, so the entity flips.
    const double reference = settings->look.flipY ? 180.0 : 0.0;
    if (std::fabs(DOZE::angleDifference(angle, reference)) > SPIN_ABOUT_ANGLE) {
        setFlipY(!settings->look.flipY);
        calcOtherVars();
        setActiveVisualRepOfType(VisualRep::SPIN);
    }
}

void ElementEntity::limitSidewaysMovement()
{
    if (life.dead || !settings->motion.directedTravel || !body) {
        return;
    }
    const double a = bodyAngle();
    const DOZE::Vector2d along = heading(a);
    const DOZE::Vector2d across(-along.y, along.x);
    const DOZE::Vector2d velocity = PhysicsBody::getLinearVelocity(body);
    const double forward = velocity.dot(along);
    const double sideways = velocity.dot(across);
    // The sideways part shrinks by SIDEWAYS_DRAG*width*dt of itself. For example, width 40 and dt
    // 0.5 give a factor of 2, which would flip the sign, so it becomes 0 instead.
    double slowed = sideways - SIDEWAYS_DRAG * sideways * size.width * DOZE::Timer::dt;
    if (DOZE::differentSign(slowed, sideways)) {
        slowed = 0.0;
    }
    PhysicsBody::setLinearVelocity(body, along * forward + across * slowed);
}

void ElementEntity::wobbleBody()
{
    if (!settings->motion.wobble || !body) {
        return;
    }
    const DOZE::Vector2d velocity = getVel();
    // A still entity counts as heading up, which gives no lean.
    const double travel = velocity.getLength() <= STILL_SPEED ? 90.0 : DOZE::aTan2Deg(-velocity.y, velocity.x);
    const double fromRight = DOZE::angleDifference(travel, 0.0);
    const double fromLeft = DOZE::angleDifference(travel, 180.0);
    double base = 0.0;
    // Travel to the left leans toward +20 and travel to the right toward -20, fading to 0 for
    // straight up or down.
    if (std::fabs(fromLeft) <= std::fabs(fromRight)) {
        base = WOBBLE_LEAN * std::min(std::max(1.0 - std::fabs(fromLeft) / 90.0, 0.0), 1.0);
    } else {
        base = -WOBBLE_LEAN * std::min(std::max(1.0 - std::fabs(fromRight) / 90.0, 0.0), 1.0);
    }
    // The phase flips when the angle passes base+5 or base-5. Each call adds spin toward the other
    // side, so the body rocks about base.
    if (!motionState.wobblePhase && DOZE::angleDifference(angle, fold(base + WOBBLE_SWING)) > 0.0) {
        motionState.wobblePhase = true;
    } else if (motionState.wobblePhase && DOZE::angleDifference(angle, fold(base - WOBBLE_SWING)) < 0.0) {
        motionState.wobblePhase = false;
    }
    const double change = (motionState.wobblePhase ? -WOBBLE_SPIN_ACCEL : WOBBLE_SPIN_ACCEL) * DOZE::Timer::dt;
    PhysicsBody::setAngularVelocity(body, getAngularVel() + change);
}

void ElementEntity::updateWater()
{
    if (!level || !level->getSideView() || life.dead || !body || !PhysicsBody::isAwake(body)) {
        return;
    }
    const bool underwater = isUnderwater();
    // The velocity is halved only on the call where the entity enters the water.
    if (underwater && !motionState.wasUnderwater) {
        PhysicsBody::setLinearVelocity(body, PhysicsBody::getLinearVelocity(body) * 0.5);
    }
    PhysicsBody::setDamping(body, underwater ? WATER_DAMPING : 0.0, SIDE_VIEW_ANGULAR_DAMPING);
    // Stored for the next call's test of entering the water.
    motionState.wasUnderwater = isUnderwater();
    for (const GravBuoyPoint& point : settings->behaviour.buoyancyPoints) {
        point.update(*this);
    }
}

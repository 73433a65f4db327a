/*
 * Counts how long a creature that asked for a sharp turn stays against a non-player creature, and
 * keeps a countdown non-negative so forceNonSmoothTurn holds. updateTurning raises the wish,
 * update checks contacts, and advance uses up the wish and the override.
 */
#include "entityforcehardturn.h"

#include <cmath>

#include "dozemath.h"
#include "dozetimer.h"
#include "elemententity.h"
#include "physicsbody.h"

void EntityForceHardTurn::update(ElementEntity& entity)
{
    const b2Body* body = entity.getB2Body();
    bool touchingCreature = false;
    // Contacts are only searched while a sharp turn was asked for, and player entities never
    // count.
    if (wantsSharpTurn && body) {
        for (const boost::shared_ptr<Element>& other : PhysicsBody::getTouchingElements(body)) {
            const auto* creature = dynamic_cast<const ElementEntity*>(other.get());
            if (creature && !creature->isPlayer()) {
                touchingCreature = true;
                break;
            }
        }
    }
    advance(DOZE::Timer::dt, touchingCreature);
}

void EntityForceHardTurn::advance(double dt, bool touchingCreature)
{
    if (wantsSharpTurn && touchingCreature) {
        contactTime += dt;
        // Past 2 s of contact the countdown restarts at 1 s less this frame, so it stays
        // non-negative while contact lasts; e.g. dt 0.016 gives 0.984.
        countdown = contactTime > CONTACT_BEFORE_FORCING ? FORCED_TIME - dt : countdown - dt;
    } else {
        contactTime = 0.0;
        countdown -= dt;
    }
    // Both flags last a single frame and must be raised again before the next advance.
    wantsSharpTurn = false;
    overrideHardTurn = false;
}

void EntityForceHardTurn::updateTurning(double targetAngle, double currentAngle)
{
    if (std::fabs(DOZE::angleDifference(currentAngle, targetAngle)) > SHARP_TURN) {
        wantsSharpTurn = true;
    }
}

/*
 * Each frame it sorts the touching entities into one attacker, which is remembered while it lives,
 * and everything else, which presses. advance then grows or shrinks a mass multiplier, and the
 * body gets multiplier times natural mass. The natural mass must be set through newNaturalMass
 * first; while it is zero the body's mass is left alone.
 */
#include "entitypinneddown.h"

#include <algorithm>
#include <cmath>

#include "dozetimer.h"
#include "elemententity.h"
#include "physicsbody.h"

namespace {

constexpr double PIN_DELAY = 0.2;
constexpr double GROWTH = 2.0;
constexpr double RELEASE = 4.0;

} // namespace

void EntityPinnedDown::update(ElementEntity& entity)
{
    b2Body* body = entity.getB2Body();
    if (!body) {
        return;
    }
    const boost::shared_ptr<Element> remembered = attacker.lock();
    boost::shared_ptr<Element> found;
    bool pressedNow = false;
    for (const boost::shared_ptr<Element>& other : PhysicsBody::getTouchingElements(body)) {
        const auto* otherEntity = dynamic_cast<const ElementEntity*>(other.get());
        if (!otherEntity) {
            continue;
        }
        // While the remembered attacker exists, only it can be the attacker; a second attacker or
        // an entity that is not attacking counts as pressing.
        if (!found && (!remembered || other == remembered) && otherEntity->isAttackingEntity(&entity)) {
            found = other;
        } else {
            pressedNow = true;
        }
    }
    advance(DOZE::Timer::dt, found != nullptr, pressedNow);
    attacker = found;

    const double target = massMultiplier * naturalMass;
    // Writes only for a positive natural mass and only when the target differs from the body's
    // mass.
    if (naturalMass > 0.0 && std::fabs(target - PhysicsBody::getMass(body)) > 1e-7) {
        PhysicsBody::setMassKeepingCentre(body, target);
    }
}

void EntityPinnedDown::advance(double dt, bool attackedNow, bool pressedNow)
{
    // A touch from this frame or the last counts, so a one-frame gap does not reset the pin timer.
    const bool pinned = (attackedNow || attacked) && (pressedNow || pressed);
    pinnedTime = pinned ? pinnedTime + dt : 0.0;
    if (pinned && pinnedTime > PIN_DELAY) {
        // The mass cap turned into a multiplier: natural mass 10 gives 60/10 = 6, so growth stops
        // at 6 rather than 10. The max keeps the division off zero.
        const double limit = std::clamp(MAX_MASS / std::max(naturalMass, 1e-12), 1.0, 1000000.0);
        massMultiplier = std::clamp(std::clamp(massMultiplier + GROWTH * dt, 1.0, limit), 1.0, MAX_MULTIPLIER);
    } else {
        // Release; e.g. a multiplier of 3 returns to 1 in 0.5 s.
        massMultiplier = std::max(massMultiplier - RELEASE * dt, 1.0);
    }
    attacked = attackedNow;
    pressed = pressedNow;
}

void EntityPinnedDown::newNaturalMass(ElementEntity& entity)
{
    if (const b2Body* body = entity.getB2Body()) {
        naturalMass = PhysicsBody::getMass(body);
    }
}

bool EntityPinnedDown::isPinnedDown() const
{
    return std::fabs(massMultiplier - 1.0) > 0.0001;
}

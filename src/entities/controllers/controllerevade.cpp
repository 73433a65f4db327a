/*
 * Makes an entity flee: each update it looks for the closest affected entity within its effective
 * affect distance, keeping it only weakly, and while that threat is alive it gets its effective
 * priority and drives the entity directly away from it.
 */
#include "controllerevade.h"

#include "elementengine.h"
#include "elemententity.h"
#include "steering.h"

ControllerEvade::ControllerEvade()
{
    initDefaults(0.7, 0.7, 200.0, 200.0);
}

ControllerEvade::ControllerEvade(const ControllerEvade& other) : EntityController(other) {}

boost::shared_ptr<EntityController> ControllerEvade::clone() const
{
    return boost::shared_ptr<EntityController>(new ControllerEvade(*this));
}

double ControllerEvade::getPriority()
{
    // Once the threat is gone, the weak pointer locks to empty and the priority falls to 0.
    return threat.lock() ? getEffectivePriority() : 0.0;
}

void ControllerEvade::updateSelf(EntityController* active)
{
    ElementEngine* engine = getElementEngine();
    // Cleared first, so a search that finds nothing, or runs without an engine or entity, leaves
    // no threat from the last update.
    threat.reset();
    if (engine && getEntity()) {
        // A found entity that is not an ElementEntity casts to empty and counts as no threat.
        threat = boost::dynamic_pointer_cast<ElementEntity>(
            engine->getClosestEntity(getEntity(), this, getEffectiveAffectDistance(active), false));
    }
}

void ControllerEvade::doControl()
{
    ElementEntity* self = getEntity();
    const boost::shared_ptr<ElementEntity> from = threat.lock();
    if (!self || !from) {
        return;
    }
    // The offset from the threat to this entity, stretched to length 1000, gives a target point
    // well beyond the entity on the far side from the threat.
    const DOZE::Vector2d away = steering::stretched(self->getPos() - from->getPos(), 1000.0);
    self->goToPos(self->getPos() + away, getMaxSpeed(), getAccel(), true);
}

/*
 * Applies priority, first priority, the first flag, maximum speed and acceleration to any
 * controller kind.
 */
#include "contvarcontroller.h"

#include "entitycontroller.h"

void ContVarController::configure(EntityController& controller) const
{
    controller.setPriority(priority);
    controller.setFirstPriority(firstPriority);
    controller.setFirst(first);
    controller.setMaxSpeed(maxSpeed);
    controller.setAccel(accel);
}

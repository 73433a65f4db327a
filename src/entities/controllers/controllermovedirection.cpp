/*
 * postAddElement draws the first direction and, when periods are enabled, the first countdown.
 * Each doControl counts down by the frame time, redraws both at or below zero, then steers toward
 * a point 100 units along the current direction.
 */
#include "controllermovedirection.h"

#include <cmath>

#include "dozemath.h"
#include "dozetimer.h"
#include "elemententity.h"
#include "steering.h"

ControllerMoveDirection::ControllerMoveDirection()
{
    initDefaults(0.5, 0.5, 1.0, 1.0);
}

boost::shared_ptr<EntityController> ControllerMoveDirection::clone() const
{
    return boost::shared_ptr<EntityController>(new ControllerMoveDirection(*this));
}

double ControllerMoveDirection::calcNewDirection() const
{
    const double x = baseDirection + DOZE::randomDouble(-directionVariation, directionVariation);
    // Wraps into [0, 360): x = -30 gives -30 - 360 * floor(-0.083) = -30 + 360 = 330.
    return x - 360.0 * std::floor(x / 360.0);
}

double ControllerMoveDirection::calcChangeDirectionTime() const
{
    return DOZE::randomDouble(changeMinPeriod, changeMaxPeriod);
}

void ControllerMoveDirection::postAddElement()
{
    direction = calcNewDirection();
    if (changeMinPeriod >= 0.0) {
        timeToChange = calcChangeDirectionTime();
    }
}

void ControllerMoveDirection::doControl()
{
    ElementEntity* self = getEntity();
    if (!self) {
        return;
    }
    if (changeMinPeriod >= 0.0) {
        timeToChange -= DOZE::Timer::dt;
        if (timeToChange <= 0.0) {
            direction = calcNewDirection();
            timeToChange = calcChangeDirectionTime();
        }
    }
    // The target moves with the entity each frame, so it is never reached and the entity keeps
    // travelling.
    self->goToPos(self->getPos() + steering::polar(100.0, direction), getMaxSpeed(), getAccel(), true);
}

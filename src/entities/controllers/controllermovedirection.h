#ifndef CONTROLLERMOVEDIRECTION_H
#define CONTROLLERMOVEDIRECTION_H

#include "entitycontroller.h"

// Wanders: travels in a direction drawn at random around a base direction and, with change
// periods set (minimum >= 0), draws a new one at random intervals. Always claims its
// effective priority.
class ControllerMoveDirection : public EntityController {
public:
    ControllerMoveDirection();
    ControllerMoveDirection(const ControllerMoveDirection& other) = default;

    boost::shared_ptr<EntityController> clone() const override;
    int getType() const override { return TYPE_MOVE_DIRECTION; }
    double getPriority() override { return getEffectivePriority(); }
    // Draws the first direction (and change time) when the entity enters the world.
    void postAddElement() override;
    void doControl() override;

    // Degrees; a period below 0 means the direction never changes.
    void setDirection(double degrees) { direction = degrees; }
    void setBaseDirection(double degrees) { baseDirection = degrees; }
    void setDirectionVariation(double degrees) { directionVariation = degrees; }
    void setChangeDirectionMinPeriod(double seconds) { changeMinPeriod = seconds; }
    void setChangeDirectionMaxPeriod(double seconds) { changeMaxPeriod = seconds; }
    double getDirection() const { return direction; }

    // The base direction plus a uniform draw in [-variation, variation], in [0, 360).
    double calcNewDirection() const;
    // A uniform draw between the two periods.
    double calcChangeDirectionTime() const;

private:
    double direction = 0.0;
    double baseDirection = 0.0;
    double directionVariation = 0.0;
    double changeMinPeriod = -1.0;
    double changeMaxPeriod = -1.0;
    double timeToChange = 0.0;
};

#endif

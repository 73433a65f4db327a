/*
 * Lists the move-direction settings as a field table and turns them into a controller. The table
 * order is the binary layout: eight doubles and one boolean make the 68-byte record, so reordering
 * or removing entries changes the stored format.
 */
#include "contvarmovedirection.h"

#include "controllermovedirection.h"

// File order.
const SettingFieldTable<ContVarMoveDirection>& ContVarMoveDirection::fields()
{
    static const SettingFieldTable<ContVarMoveDirection> table = {
        {"priority",                 &ContVarMoveDirection::priority},
        {"firstpriority",            &ContVarMoveDirection::firstPriority},
        {"first",                    &ContVarMoveDirection::first},
        {"maxspeed",                 &ContVarMoveDirection::maxSpeed},
        {"accel",                    &ContVarMoveDirection::accel},
        {"direction",                &ContVarMoveDirection::direction},
        {"directionvariation",       &ContVarMoveDirection::directionVariation},
        {"changedirectionminperiod", &ContVarMoveDirection::changeDirectionMinPeriod},
        {"changedirectionmaxperiod", &ContVarMoveDirection::changeDirectionMaxPeriod},
    };
    return table;
}

boost::shared_ptr<EntityPart> ContVarMoveDirection::clone() const
{
    return boost::shared_ptr<EntityPart>(new ContVarMoveDirection(*this));
}

// The level is not needed, since this controller refers to nothing else in it.
boost::shared_ptr<EntityController> ContVarMoveDirection::makeController(Level*) const
{
    boost::shared_ptr<ControllerMoveDirection> controller(new ControllerMoveDirection());
    configure(*controller);
    // The stored direction becomes the base around which directions are drawn; the live direction
    // is drawn only when the entity enters the world.
    controller->setBaseDirection(direction);
    controller->setDirectionVariation(directionVariation);
    controller->setChangeDirectionMinPeriod(changeDirectionMinPeriod);
    controller->setChangeDirectionMaxPeriod(changeDirectionMaxPeriod);
    return controller;
}

/*
 * Forwards each look-ahead query to the wrapped controller or to the entity it drives. Only
 * hasBody checks that an entity exists; the velocity, directed-travel and edge queries dereference
 * it unchecked and need one present.
 */
#include "controllerlookahead.h"

#include "elemententity.h"
#include "entitycontroller.h"
#include "shapedefs.h"

ElementEntityBase* ControllerLookAhead::getEntity()
{
    return controller.getEntity();
}

bool ControllerLookAhead::affectElement(Element* element)
{
    return controller.affectElement(element);
}

double ControllerLookAhead::getMaxSpeed()
{
    return controller.getMaxSpeed();
}

bool ControllerLookAhead::hasBody()
{
    return controller.getEntity() && controller.getEntity()->getB2Body() != nullptr;
}

DOZE::Vector2d ControllerLookAhead::getVelocity()
{
    return controller.getEntity()->getVel();
}

bool ControllerLookAhead::getDirectedTravel()
{
    return controller.getEntity()->getDirectedTravel();
}

void ControllerLookAhead::getEdges(double angle, DOZE::Vector2d& sideA, DOZE::Vector2d& sideB, double& front)
{
    const ElementEntity* entity = controller.getEntity();
    // The edges come from the entity's shapes at the given angle, with the entity's vertical flip
    // passed along.
    entity->getShapes()->getEdges(angle, entity->getFlipY(), sideA, sideB, front);
}

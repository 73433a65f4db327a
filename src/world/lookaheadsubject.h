#ifndef LOOKAHEADSUBJECT_H
#define LOOKAHEADSUBJECT_H

#include "dozevector2d.h"

class Element;
class ElementEntityBase;

// What the engine's look-ahead asks of a controller and its entity (ElementEngine::
// intersectFuture). The entities layer's controllers implement it.
class LookAheadSubject {
public:
    virtual ~LookAheadSubject() = default;

    // The entity that looks ahead; its own fixtures are never hits.
    virtual ElementEntityBase* getEntity() = 0;
    // True when the element counts as something in the way.
    virtual bool affectElement(Element* element) = 0;
    // Entity widths per second.
    virtual double getMaxSpeed() = 0;

    // False when the entity has no physics body: nothing is looked for.
    virtual bool hasBody() = 0;
    // The body's velocity in sprite units per second.
    virtual DOZE::Vector2d getVelocity() = 0;
    // The entity travels where it faces rather than where it moves.
    virtual bool getDirectedTravel() = 0;
    // The entity's outline across the heading angle (degrees, relative to its own angle):
    // the two side points and the front reach, in units of its width.
    virtual void getEdges(double angle, DOZE::Vector2d& sideA, DOZE::Vector2d& sideB,
                          double& front) = 0;
};

#endif

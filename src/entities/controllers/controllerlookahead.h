/*
 * Declares an adapter that answers LookAheadSubject queries for an EntityController. It holds a
 * reference, not a copy, so the controller must outlive the adapter.
 */
#ifndef CONTROLLERLOOKAHEAD_H
#define CONTROLLERLOOKAHEAD_H

#include "lookaheadsubject.h"

class EntityController;

// Presents a controller and its entity to the engine's look-ahead query.
class ControllerLookAhead : public LookAheadSubject {
public:
    explicit ControllerLookAhead(EntityController& asking) : controller(asking) {}

    ElementEntityBase* getEntity() override;
    bool affectElement(Element* element) override;
    double getMaxSpeed() override;
    bool hasBody() override;
    DOZE::Vector2d getVelocity() override;
    bool getDirectedTravel() override;
    void getEdges(double angle, DOZE::Vector2d& sideA, DOZE::Vector2d& sideB, double& front) override;

private:
    // Bound once at construction and never reseated.
    EntityController& controller;
};

#endif

#ifndef CONTVARCONTROLLER_H
#define CONTVARCONTROLLER_H

#include "entitypart.h"

class EntityController;

// Controller settings that a placed entity carries in its level record and turns into a
// controller after loading: the part every kind shares.
class ContVarController : public EntityPart {
public:
    ContVarController(double priorityValue, double firstPriorityValue)
        : priority(priorityValue), firstPriority(firstPriorityValue)
    {
    }

    double priority;
    double firstPriority;
    bool first = false;
    double maxSpeed = 2.0; // entity widths per second
    double accel = 10.0;   // entity widths per second squared

protected:
    // Hands the shared settings to the controller through its setters.
    void configure(EntityController& controller) const;
};

#endif

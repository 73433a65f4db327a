#ifndef CONTROLLEREVADE_H
#define CONTROLLEREVADE_H

#include <boost/weak_ptr.hpp>

#include "entitycontroller.h"

// Flees: at each update period finds the closest affected entity within its affect
// distance and, while active, drives straight away from it. The threat is held weakly.
class ControllerEvade : public EntityController {
public:
    ControllerEvade();
    // Copies the settings; the copy starts without a threat.
    ControllerEvade(const ControllerEvade& other);

    boost::shared_ptr<EntityController> clone() const override;
    int getType() const override { return TYPE_EVADE; }
    double getPriority() override;
    void doControl() override;

    ElementEntity* getThreat() const { return threat.lock().get(); }

protected:
    void updateSelf(EntityController* active) override;

private:
    boost::weak_ptr<ElementEntity> threat;
};

#endif

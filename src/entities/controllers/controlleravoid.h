#ifndef CONTROLLERAVOID_H
#define CONTROLLERAVOID_H

#include <boost/weak_ptr.hpp>

#include "dozevector2d.h"
#include "entitycontroller.h"

class Element;

// Keeps a creature from running into things: looks ahead along its travel at each update
// period and, while something affected lies ahead, steers it sideways. Stuck for more than
// STUCK_TIME seconds (moving no more than STUCK_DISTANCE), it gives up for GIVE_UP_TIME
// seconds and backs straight away from the point ahead. Never acts while the active
// controller forbids avoidance. Times are the game window's game time.
class ControllerAvoid : public EntityController {
public:
    static constexpr double STUCK_TIME = 5.0;
    static constexpr double STUCK_DISTANCE = 30.0;
    static constexpr double GIVE_UP_TIME = 4.0;

    ControllerAvoid();
    // Copies the settings; the copy starts with nothing ahead and not tracking.
    ControllerAvoid(const ControllerAvoid& other);

    boost::shared_ptr<EntityController> clone() const override;
    int getType() const override { return TYPE_AVOID; }
    double getPriority() override;
    void doControl() override;

    bool isGivingUp() const { return givingUp; }
    boost::shared_ptr<Element> getObstacle() const { return obstacle.lock(); }

protected:
    void updateSelf(EntityController* active) override;

private:
    void trackStuck(double now);
    // Heads for a point 1000 units away at that angle from the entity.
    void steerAt(double angle);

    boost::weak_ptr<Element> obstacle;
    DOZE::Vector2d hitPoint;
    DOZE::Vector2d hitNormal;
    bool tracking = false;
    DOZE::Vector2d trackingStartPos;
    double trackingStartTime = 0.0;
    bool givingUp = false;
    double givingUpStartTime = 0.0;
};

#endif

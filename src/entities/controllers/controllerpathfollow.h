#ifndef CONTROLLERPATHFOLLOW_H
#define CONTROLLERPATHFOLLOW_H

#include <boost/shared_ptr.hpp>

#include "entitycontroller.h"

class ElementPath;

// Moves its entity along a path of the level. Type 0 rides along at the maximum speed and
// sets the body's velocities itself; type 1 steers at a point aim-ahead widths past the
// entity's closest point on the path; type 2 does the same keeping the sideways offset the
// entity had when it entered. Positions on the path are fractions 0..1. An open path ends
// (reached-end flag, priority 0 from then on) when less than END_DISTANCE units are left.
// Without a path, or on a path of no length, the controller is inert and wants no control.
class ControllerPathFollow : public EntityController {
public:
    static constexpr double END_DISTANCE = 40.0;
    // Type 0: the largest turn rate, degrees per second.
    static constexpr double MAX_TURN_RATE = 400.0;

    ControllerPathFollow();
    ControllerPathFollow(const ControllerPathFollow& other) = default;

    boost::shared_ptr<EntityController> clone() const override;
    int getType() const override { return TYPE_PATH_FOLLOW; }
    double getPriority() override;
    void postAddElement() override;
    void doControl() override;

    void setPath(const boost::shared_ptr<ElementPath>& followed) { path = followed; }
    void setLoop(bool on) { loop = on; }
    void setType(int followType) { type = followType; }
    void setAimAheadOfEntity(double widths) { aimAhead = widths; }
    double getAimAheadOfEntity() const { return aimAhead; }
    bool getReachedEnd() const { return reachedEnd; }
    double getPosOnPath() const { return position; }
    double getSideOffset() const { return sideOffset; }

    // The fraction of the path point nearest to the entity's turning point.
    double findClosestPosOnPath2() const;

private:
    // A path with a length: the controller can act.
    bool usable() const;
    double length() const;
    void ride();
    void steer();

    boost::shared_ptr<ElementPath> path;
    double position = 0.0;
    double sideOffset = 0.0;
    bool reachedEnd = false;
    double aimAhead = 1.0;
    bool loop = false;
    int type = 0;
};

#endif

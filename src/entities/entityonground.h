#ifndef ENTITYONGROUND_H
#define ENTITYONGROUND_H

#include <vector>

#include "dozevector2d.h"
#include "entitycomponent.h"

// Tells a body in a side-view level whether it stands on something: a contact point less
// than 50 degrees from straight below its centre. It still counts as on the ground for
// 0.1 s after leaving it, unless it jumped.
class EntityOnGround : public EntityComponent {
public:
    static constexpr double MAX_GROUND_DEVIATION = 50.0;
    static constexpr double GRACE_TIME = 0.1;

    EntityOnGround() : EntityComponent(ON_GROUND) {}

    // Once per frame: looks for ground among the body's touching contacts (side view or no
    // level only).
    void update(ElementEntity& entity) override;
    bool getVirtualOnGround() const override { return timeSinceGround <= GRACE_TIME; }
    DOZE::Vector2d getGroundNormal() const override { return groundNormal; }
    void jumped() override;
    bool contactingGround() const { return contacting; }

    // The frame's start: off the ground, dt seconds later.
    void advance(double dt);
    // Takes the point closest to straight below position as the ground, if any is within
    // MAX_GROUND_DEVIATION (the earlier of equal ones). True when one was taken.
    bool findGround(const DOZE::Vector2d& position, const std::vector<DOZE::Vector2d>& points);

private:
    bool contacting = false;
    double timeSinceGround = 1000.0;
    DOZE::Vector2d groundNormal;
};

#endif

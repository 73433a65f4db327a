#ifndef ENTITYFORCEHARDTURN_H
#define ENTITYFORCEHARDTURN_H

#include "entitycomponent.h"

// Makes a creature that keeps trying to turn by more than 20 degrees while stuck against
// another creature turn sharply: from 2 s after the contact began until 1 s after it ends.
// The avoid controller can also force a sharp turn for the rest of one frame.
class EntityForceHardTurn : public EntityComponent {
public:
    static constexpr double SHARP_TURN = 20.0;
    static constexpr double CONTACT_BEFORE_FORCING = 2.0;
    static constexpr double FORCED_TIME = 1.0;

    EntityForceHardTurn() : EntityComponent(FORCE_HARD_TURN) {}

    // Before the entity's controllers: looks for a touching creature that is not a player.
    void update(ElementEntity& entity) override;
    void updateTurning(double targetAngle, double currentAngle) override;
    bool forceNonSmoothTurn() const override { return overrideHardTurn || countdown >= 0.0; }
    void setOverrideForceHardTurn(bool on) override { overrideHardTurn = on; }

    // One frame of dt seconds, touching a creature or not.
    void advance(double dt, bool touchingCreature);

private:
    double contactTime = 0.0;
    bool wantsSharpTurn = false;
    double countdown = 0.0;
    bool overrideHardTurn = false;
};

#endif

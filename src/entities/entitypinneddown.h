#ifndef ENTITYPINNEDDOWN_H
#define ENTITYPINNEDDOWN_H

#include <boost/weak_ptr.hpp>

#include "entitycomponent.h"

class Element;

// Makes an entity heavier while it is held between an attacker and another entity: after
// 0.2 s its mass grows by twice its natural mass per second, up to ten times that or 60
// mass units, whichever is less; once free it falls back at four times per second.
class EntityPinnedDown : public EntityComponent {
public:
    static constexpr double MAX_MULTIPLIER = 10.0;
    static constexpr double MAX_MASS = 60.0;

    EntityPinnedDown() : EntityComponent(PINNED_DOWN) {}

    void update(ElementEntity& entity) override;
    void newNaturalMass(ElementEntity& entity) override;

    // One frame of dt seconds: an attacker or another entity touched the entity now.
    void advance(double dt, bool attackedNow, bool pressedNow);
    void setNaturalMass(double mass) { naturalMass = mass; }
    bool isPinnedDown() const;
    double getMassMultiplier() const { return massMultiplier; }

private:
    bool attacked = false;
    bool pressed = false;
    double pinnedTime = 0.0;
    // Not owned: forgotten when the attacker goes.
    boost::weak_ptr<Element> attacker;
    double naturalMass = 0.0;
    double massMultiplier = 1.0;
};

#endif

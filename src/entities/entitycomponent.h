#ifndef ENTITYCOMPONENT_H
#define ENTITYCOMPONENT_H

#include <array>
#include <functional>
#include <memory>

#include "dozecolour.h"
#include "dozevector2d.h"

class ElementEntity;

// A small optional part of an entity: tracker, ground contact, forced hard turn, yum-yum
// sound, goo sounds, colour modifier or pinned-down. Entity copies get fresh components of
// the same kinds, never copies. The entity calls the hooks below; each kind answers the
// ones that concern it, the base answers none.
class EntityComponent {
public:
    enum Kind {
        TRACKER,
        ON_GROUND,
        FORCE_HARD_TURN,
        YUM_YUM_SOUND,
        GOO_SOUNDS,
        COLOUR_MODIFIER,
        PINNED_DOWN,
        KIND_COUNT
    };
    using Maker = std::function<std::unique_ptr<EntityComponent>()>;

    explicit EntityComponent(Kind componentKind) : kind(componentKind) {}
    EntityComponent(const EntityComponent&) = delete;
    EntityComponent& operator=(const EntityComponent&) = delete;
    virtual ~EntityComponent() = default;

    // A new default component of the kind: the registered maker's, else a base that does
    // nothing.
    static std::unique_ptr<EntityComponent> create(Kind kind);
    // Installed by the kind's implementation.
    static void setMaker(Kind kind, Maker maker);

    Kind getKind() const { return kind; }

    virtual void update(ElementEntity& entity) {}
    // The owner ate another entity.
    virtual void notifyEntityEaten(ElementEntity& eater, ElementEntity& eaten) {}
    // Colour modifier: the colour the owner takes (alpha excluded); false for no colour.
    virtual bool getModifiedColour(DOZE::Colour& out) const { return false; }
    // Tracker: the temporary area that sizes the body instead of the width; false for none.
    virtual bool getTempArea(double& area) const { return false; }
    // Tracker: the direction the controller steers the owner in.
    virtual void setAttemptedTravelDirection(const DOZE::Vector2d& direction) {}
    // Pinned-down: the body was rebuilt.
    virtual void newNaturalMass(ElementEntity& entity) {}
    // Forced hard turn.
    virtual void updateTurning(double targetAngle, double currentAngle) {}
    virtual bool forceNonSmoothTurn() const { return false; }
    // Forced hard turn: the avoid controller turns sharply for the rest of the frame.
    virtual void setOverrideForceHardTurn(bool on) {}
    // Ground contact in side view: on the ground (or left it under 0.1 s ago), the unit
    // normal of the ground, and the jump that takes the entity off it at once.
    virtual bool getVirtualOnGround() const { return false; }
    virtual DOZE::Vector2d getGroundNormal() const { return DOZE::Vector2d(); }
    virtual void jumped() {}
    // Goo sounds: true when the component played the sound in place of the entity's own.
    virtual bool playEatenSound() { return false; }
    virtual bool playDamageSound() { return false; }

private:
    static std::array<Maker, KIND_COUNT>& makers();

    const Kind kind;
};

#endif

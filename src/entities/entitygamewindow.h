#ifndef ENTITYGAMEWINDOW_H
#define ENTITYGAMEWINDOW_H

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"
#include "dozevector2d.h"

class ElementEntity;

// One particle that an entity gives off, in sprite units of the current stage.
struct EntityParticle {
    int type = 0;
    DOZE::Vector2d position;
    DOZE::Vector2d velocity; // units per second
    double angle = 0.0;
    DOZE::Colour colour;
    double size = 1.0;
    double life = 0.0; // seconds
    bool additive = false;
    // Map position, velocity and size from the previous stage into the current one.
    bool convertToCurrentLevel = false;
};

// What entities ask of the game being played: growth rates, the goos, the level's deadly
// flag, particles and the meal and damage bookkeeping. The game window implements it and
// registers itself while it exists (setCurrent); without one, entities neither grow by
// eating nor emit particles, and sounds play at full volume.
class EntityGameWindow {
public:
    virtual ~EntityGameWindow() = default;

    // The registered game window; null when none.
    static EntityGameWindow* getCurrent() { return current; }
    static void setCurrent(EntityGameWindow* window) { current = window; }

    virtual bool getDeadly() const = 0;
    virtual double getGrowthRate() const = 0;
    // The growth multiplier for a goo of that actual area.
    virtual double getPlayerGrowthRate(double area) const = 0;
    virtual void setSinglePlayerGrowthTracker(double area) = 0;
    virtual void addSinglePlayerGrowth(double amount) = 0;
    virtual void removeSinglePlayerGrowth(const ElementEntity* damager) = 0;

    virtual int getNumGreyGoos() const = 0;
    virtual boost::shared_ptr<ElementEntity> getGreyGoo(int index) const = 0;
    // -1 when the entity is no goo.
    virtual int getGooIndex(const ElementEntity* entity) const = 0;
    // The live goo nearest the point, else the nearest camera, else (0, 0).
    virtual DOZE::Vector2d getClosestGooPos(const DOZE::Vector2d& point) const = 0;
    // A goo ate an entity: tallies, eaten display, specials.
    virtual void gooAteEntity(int gooIndex, const boost::shared_ptr<ElementEntity>& eaten) = 0;
    // The entity is deadly to a goo this frame.
    virtual void addGooEatWarning(ElementEntity* entity) = 0;

    // False when the particle pool is exhausted; the particle is then dropped.
    virtual bool emitParticle(const EntityParticle& particle) = 0;

private:
    static inline EntityGameWindow* current = nullptr;
};

#endif

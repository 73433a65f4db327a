#ifndef ENTITYPARTICLES_H
#define ENTITYPARTICLES_H

#include "dozeservice.h"

#include "dozecolour.h"
#include "dozevector2d.h"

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

// Where entities send their particles: the game window's particle pool, installed by the
// window while it exists. Without one, entities emit nothing.
class EntityParticleSink {
public:
    virtual ~EntityParticleSink() = default;

    static EntityParticleSink* get() { return DOZE::Service<EntityParticleSink>::find(); }
    // Not owned; null uninstalls.
    static void install(EntityParticleSink* sink)
    {
        DOZE::Service<EntityParticleSink>::install(sink);
    }

    // False when the pool is exhausted; the particle is then dropped.
    virtual bool emitParticle(const EntityParticle& particle) = 0;
};

#endif

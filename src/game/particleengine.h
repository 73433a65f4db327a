#ifndef PARTICLEENGINE_H
#define PARTICLEENGINE_H

#include <array>
#include <list>
#include <vector>

#include "entityparticles.h"
#include "particle.h"

class MultiLevel;
class SpriteToScreen;

namespace DOZE {
class ImageMapCellPair;
class Window;
} // namespace DOZE

// A fixed pool of particles drawn for one window. A user takes a free particle
// (popInactive), fills its fields and hands it back as active (pushActive); update returns
// it to the pool once its lifetime is over. Nothing is allocated after construction: when
// the pool is empty a request yields null and the effect simply has fewer particles.
//
// The pool is used last-in first-out: the particle retired last is handed out next. The
// active list is updated and drawn front to back, in the order of pushActive.
//
// As the entities' particle sink, the game window's pool takes what creatures give off.
// Main thread only.
class ParticleEngine : public EntityParticleSink {
public:
    using Particle = ::Particle;

    // Types 0 to 6 and their cell pairs: "particle1", "particle1", "particle2",
    // "particle3", "particle1", "particle5", "particle1".
    static constexpr int NUM_TYPES = 7;

    // count particles (none for a count of 0 or less) for the window that draws them; the
    // type pictures are looked up now, so a cell pair missing from the image maps leaves its
    // type without a picture.
    ParticleEngine(DOZE::Window* window, int count);
    ~ParticleEngine() override;
    ParticleEngine(const ParticleEngine&) = delete;
    ParticleEngine& operator=(const ParticleEngine&) = delete;

    // Advances every active particle by the game step and retires those whose life ended.
    void update();
    // Draws every active particle through the transform (null: screen pixels).
    void draw(SpriteToScreen* transform);
    void drawNormal(SpriteToScreen* transform) { draw(transform); }
    // The same picture through the particles' shared batch: one engine call for each run of
    // particles with the same picture and blending.
    void drawBatched(SpriteToScreen* transform);

    // A free particle, reset, from the back of the pool; null when none is free. The
    // caller hands it to pushActive (or it is lost from the pool).
    Particle* popInactive();
    void pushActive(Particle* particle);
    // Every active particle back to the pool.
    void clearActive();
    // Carries every active particle into the next stage's units: position, size, velocity.
    void convertOldToCurrentLevel(const MultiLevel& multiLevel);

    // The picture of a particle type; null for an unknown type or a missing cell pair.
    const DOZE::ImageMapCellPair* getTypePicture(int type) const;

    // Bursts at (x, y), world units; each group stops early when the pool runs dry.
    // A cannon's muzzle flash and smoke; facingLeft mirrors them.
    void createCannonParticles(double x, double y, bool facingLeft);
    void createInventorExplosionParticles(double x, double y);
    void createBuilding1ExplosionParticles(double x, double y);

    // EntityParticleSink: the particle from the pool, converted from the previous stage
    // when it asks for it and a stage change is under way.
    bool emitParticle(const EntityParticle& particle) override;

    int getNumActive() const { return static_cast<int>(active.size()); }
    int getNumInactive() const { return static_cast<int>(inactive.size()); }
    const std::list<Particle*>& getActive() const { return active; }
    const std::list<Particle*>& getInactive() const { return inactive; }

    // One group of a burst: type 0 particles of a look drawn from uniform ranges.
    struct Range {
        double lo, hi;
    };
    struct BurstLook {
        int count;
        bool additive;
        Range red, green, blue, alpha;
        Range size;
        Range life;  // seconds
        Range speed; // units per second
    };

private:
    // A free particle in a random look of the group; null when the pool is empty.
    Particle* takeBurstParticle(const BurstLook& look);
    // The group around (x, y) within the offsets, flying in directions (degrees) of the range.
    void emitGroup(const BurstLook& look, double x, double y, const Range& offsetX,
                   const Range& offsetY, const Range& direction);

    std::vector<Particle> pool;
    std::list<Particle*> active;
    std::list<Particle*> inactive;
    std::array<const DOZE::ImageMapCellPair*, NUM_TYPES> typePictures{};
};

#endif

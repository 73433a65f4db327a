#ifndef PARTICLEENGINE_H
#define PARTICLEENGINE_H

#include <list>
#include <vector>

class MultiLevel;
class SpriteToScreen;

namespace DOZE {
class Window;
}

// A fixed pool of particles drawn for one window. Particles move from the inactive list to
// the active list when emitted and back when their life ends; the pool never grows.
class ParticleEngine {
public:
    struct Particle {
        double x = 0.0, y = 0.0;   // sprite units (screen pixels without a transform)
        double vx = 0.0, vy = 0.0; // units per second
        double life = 0.0;         // seconds left
    };

    ParticleEngine(DOZE::Window* window, int count);
    ParticleEngine(const ParticleEngine&) = delete;
    ParticleEngine& operator=(const ParticleEngine&) = delete;

    // Advances every active particle by the game step and retires those whose life ended.
    void update();
    // Draws every active particle through the transform (null: screen coordinates).
    void draw(SpriteToScreen* transform);

    // A free particle, reset, taken from the back of the inactive list; null when none is
    // free. The caller hands it to pushActive.
    Particle* popInactive();
    void pushActive(Particle* particle);
    // Every active particle back to the pool.
    void clearActive();
    // Carries every active particle into the next stage's units: position, velocity.
    void convertOldToCurrentLevel(const MultiLevel& multiLevel);

    int getNumActive() const { return static_cast<int>(active.size()); }
    int getNumInactive() const { return static_cast<int>(inactive.size()); }

private:
    DOZE::Window* window;
    std::vector<Particle> pool;
    std::list<Particle*> active;
    std::list<Particle*> inactive;
};

#endif

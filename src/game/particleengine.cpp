#include "particleengine.h"

#include "dozeshapes.h"
#include "dozetimer.h"

namespace {

constexpr double PARTICLE_SIZE = 2.0;

} // namespace

ParticleEngine::ParticleEngine(DOZE::Window* ownerWindow, int count)
    : window(ownerWindow), pool(count > 0 ? static_cast<std::size_t>(count) : 0)
{
    for (Particle& particle : pool)
        inactive.push_back(&particle);
}

void ParticleEngine::update()
{
    const double step = DOZE::Timer::dt;
    for (auto it = active.begin(); it != active.end();) {
        Particle* particle = *it;
        particle->x += particle->vx * step;
        particle->y += particle->vy * step;
        particle->life -= step;
        if (particle->life <= 0.0) {
            inactive.push_back(particle);
            it = active.erase(it);
        } else {
            ++it;
        }
    }
}

void ParticleEngine::draw(SpriteToScreen* transform)
{
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    for (const Particle* particle : active)
        shapes->drawFillRect(transform, particle->x, particle->y, particle->x + PARTICLE_SIZE,
                             particle->y + PARTICLE_SIZE, 1.0, 1.0, 1.0, 1.0);
}

#include "particleengine.h"

#include "dozeshapes.h"
#include "dozetimer.h"
#include "multilevel.h"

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

ParticleEngine::Particle* ParticleEngine::popInactive()
{
    if (inactive.empty()) {
        return nullptr;
    }
    Particle* particle = inactive.back();
    inactive.pop_back();
    *particle = Particle();
    return particle;
}

void ParticleEngine::pushActive(Particle* particle)
{
    if (particle != nullptr) {
        active.push_back(particle);
    }
}

void ParticleEngine::clearActive()
{
    inactive.splice(inactive.end(), active);
}

void ParticleEngine::convertOldToCurrentLevel(const MultiLevel& multiLevel)
{
    for (Particle* particle : active) {
        const DOZE::Vector2d pos = multiLevel.oldToCurrentLevelPoint(DOZE::Vector2d(particle->x, particle->y));
        particle->x = pos.x;
        particle->y = pos.y;
        particle->vx = multiLevel.oldToCurrentLevelDistance(particle->vx);
        particle->vy = multiLevel.oldToCurrentLevelDistance(particle->vy);
    }
}

/*
 * Manages a fixed pool of particles held in one vector, with an active list and an inactive list
 * of pointers into it, and builds effects on top of that pool. Emitters take a reset particle with
 * popInactive, set its fields and pass it to pushActive. update ages the active list and moves
 * finished particles back to the inactive list. Bursts are BurstLook rows whose ranges are sampled
 * uniformly for each particle. Entity particles arrive through emitParticle.
 */
#include "particleengine.h"

#include "dozeimagemaps.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "dozevector2d.h"
#include "gamewindowservices.h"
#include "multilevel.h"
#include "playsession.h"

namespace {

// The cell pair name for each particle type, indexed by type. The array's size is NUM_TYPES, so
// the constructor's lookup covers every entry.
const std::array<const char*, ParticleEngine::NUM_TYPES> TYPE_CELLS = {
    "particle1", "particle1", "particle2", "particle3", "particle1", "particle5", "particle1"};

using Range = ParticleEngine::Range;
using BurstLook = ParticleEngine::BurstLook;

constexpr Range FULL{1.0, 1.0};
constexpr Range ANY_DIRECTION{0.0, 360.0};
constexpr Range NO_OFFSET{0.0, 0.0};
constexpr Range ROTATION_SPEED{-100.0, 100.0};

// clang-format off
//                            count  additive  red         green       blue        alpha       size      life        speed
const BurstLook CANNON_FLASH  {8,    false,    FULL,       FULL,       FULL,       {0.5, 1.0}, {15, 30}, {0.8, 1.2}, {20, 30}};
// The colour channels are fixed at FULL (1 to 1), so the picture keeps its colours; only alpha,
// size, lifetime and speed vary per particle.
const BurstLook CANNON_SMOKE  {45,   false,    FULL,       FULL,       FULL,       {0.3, 0.7}, {30, 40}, {2.5, 3.5}, {15, 40}};
const BurstLook INVENTOR_FIRE {45,   true,     {0.9, 1.0}, {0.4, 0.8}, {0.1, 0.3}, {0.7, 1.0}, {15, 20}, {0.3, 0.6}, {150, 300}};
const BurstLook INVENTOR_SMOKE{45,   false,    FULL,       FULL,       FULL,       {0.3, 0.7}, {30, 40}, {2.5, 5.5}, {15, 40}};
const BurstLook BUILDING_FIRE {100,  true,     {0.9, 1.0}, {0.4, 0.8}, {0.1, 0.3}, {0.7, 1.0}, {15, 20}, {0.5, 0.9}, {150, 300}};
// A grey tint: every channel is fixed at 0.3.
const BurstLook BUILDING_SMOKE{200,  false,    {0.3, 0.3}, {0.3, 0.3}, {0.3, 0.3}, {0.3, 0.7}, {30, 60}, {4, 10},    {10, 20}};
// clang-format on

double pick(const Range& range) { return DOZE::randomDouble(range.lo, range.hi); }

float pickFloat(const Range& range)
{
    return DOZE::randomFloat(static_cast<float>(range.lo), static_cast<float>(range.hi));
}

} // namespace

ParticleEngine::ParticleEngine(DOZE::Window*, int count)
{
    // Reserving first stops the vector from reallocating. The vector must not grow once the next
    // loop takes pointers to its elements. A count of 0 or less gives an empty pool.
    pool.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        // Each particle keeps a pointer back to this engine for its type pictures; copying the
        // engine is deleted.
        pool.emplace_back(this);
    }
    for (Particle& particle : pool) {
        // The list is filled in pool order, so the first particle handed out is the last one in
        // the vector.
        inactive.push_back(&particle);
    }
    DOZE::ImageMaps* imageMaps = DOZE::ImageMaps::instance();
    for (int type = 0; type < NUM_TYPES; ++type) {
        typePictures[static_cast<std::size_t>(type)] =
            imageMaps->getPair(TYPE_CELLS[static_cast<std::size_t>(type)]);
    }
}

ParticleEngine::~ParticleEngine()
{
    // The sink is cleared only when this engine is the one installed, so destroying any other
    // engine leaves the installed sink in place.
    if (DOZE::Service<EntityParticleSink>::installed() == this) {
        EntityParticleSink::install(nullptr);
    }
}

void ParticleEngine::update()
{
    for (auto it = active.begin(); it != active.end();) {
        Particle* particle = *it;
        particle->update();
        if (particle->isDone()) {
            // Retired particles go to the back of the inactive list, so popInactive reuses the
            // most recently retired one. erase returns the next element, which keeps the iteration
            // valid.
            inactive.push_back(particle);
            it = active.erase(it);
        } else {
            ++it;
        }
    }
}

void ParticleEngine::draw(SpriteToScreen* transform)
{
    for (const Particle* particle : active) {
        particle->draw(transform);
    }
}

void ParticleEngine::drawBatched(SpriteToScreen* transform)
{
    for (const Particle* particle : active) {
        particle->drawBatch(transform);
    }
    // Draws whatever is still gathered after the last particle.
    Particle::flushBatch();
}

ParticleEngine::Particle* ParticleEngine::popInactive()
{
    if (inactive.empty()) {
        return nullptr;
    }
    Particle* particle = inactive.back();
    inactive.pop_back();
    // Position and velocity keep their values from the particle's previous use.
    particle->init();
    return particle;
}

void ParticleEngine::pushActive(Particle* particle)
{
    if (particle != nullptr) {
        active.push_back(particle);
    }
}

// splice moves the nodes without copying, leaves active empty and appends the particles after
// those already free.
void ParticleEngine::clearActive() { inactive.splice(inactive.end(), active); }

void ParticleEngine::convertOldToCurrentLevel(const MultiLevel& multiLevel)
{
    for (Particle* particle : active) {
        particle->convertOldToCurrentLevel(multiLevel);
    }
}

const DOZE::ImageMapCellPair* ParticleEngine::getTypePicture(int type) const
{
    if (type < 0 || type >= NUM_TYPES) {
        return nullptr;
    }
    return typePictures[static_cast<std::size_t>(type)];
}

bool ParticleEngine::emitParticle(const EntityParticle& emitted)
{
    Particle* particle = popInactive();
    if (particle == nullptr) {
        // When the pool is full, the entity particle is dropped and the caller gets false.
        return false;
    }
    particle->setParticleType(emitted.type);
    particle->x = emitted.position.x;
    particle->y = emitted.position.y;
    particle->vx = emitted.velocity.x;
    particle->vy = emitted.velocity.y;
    particle->rotation = static_cast<float>(emitted.angle);
    particle->colour = emitted.colour;
    particle->size = static_cast<float>(emitted.size);
    particle->life = static_cast<float>(emitted.life);
    particle->additive = emitted.additive;
    // The particles know no level: the running game's multilevel converts them.
    PlaySession* session = GameWindowServices::running().playSession();
    MultiLevel* multiLevel = session != nullptr ? session->getMultiLevel() : nullptr;
    // The particle is converted only when it asks for it, a play session has a multilevel and a
    // stage change is in progress.
    if (emitted.convertToCurrentLevel && multiLevel != nullptr &&
        multiLevel->getTransitioningLevel()) {
        particle->convertOldToCurrentLevel(*multiLevel);
    }
    pushActive(particle);
    return true;
}

// --- Bursts -----------------------------------------------------------------------------

ParticleEngine::Particle* ParticleEngine::takeBurstParticle(const BurstLook& look)
{
    Particle* particle = popInactive();
    if (particle == nullptr) {
        return nullptr;
    }
    // Every burst particle uses the type 0 picture. The look's alpha range sets the colour alpha,
    // which is separate from the fade alpha that update computes.
    particle->setParticleType(0);
    particle->additive = look.additive;
    particle->colour = DOZE::Colour(pickFloat(look.red), pickFloat(look.green),
                                    pickFloat(look.blue), pickFloat(look.alpha));
    particle->size = pickFloat(look.size);
    particle->sizeSpeed = 0.0f;
    particle->life = pickFloat(look.life);
    particle->rotation = pickFloat(ANY_DIRECTION);
    particle->rotationSpeed = pickFloat(ROTATION_SPEED);
    return particle;
}

void ParticleEngine::emitGroup(const BurstLook& look, double x, double y, const Range& offsetX,
                               const Range& offsetY, const Range& direction)
{
    for (int i = 0; i < look.count; ++i) {
        Particle* particle = takeBurstParticle(look);
        if (particle == nullptr) {
            // An empty pool ends this group, and any later group of the same burst then gets
            // nothing either.
            return;
        }
        particle->x = x + pick(offsetX);
        particle->y = y + pick(offsetY);
        // A vector with the sampled speed along x, turned to the sampled direction in degrees,
        // gives the velocity.
        DOZE::Vector2d velocity(pick(look.speed), 0.0);
        velocity.setTheta(pick(direction));
        particle->vx = velocity.x;
        particle->vy = velocity.y;
        pushActive(particle);
    }
}

void ParticleEngine::createCannonParticles(double x, double y, bool facingLeft)
{
    // side mirrors the x offsets: facing right, the flash starts 4 units left of x and the smoke
    // centre sits 64 units right of it.
    const double side = facingLeft ? -1.0 : 1.0;
    const double smokeBase = facingLeft ? 180.0 : 0.0;
    // The flash starts 13 units above y and flies at angles between 45 and 135 degrees, 45 either
    // side of 90.
    emitGroup(CANNON_FLASH, x - 4.0 * side, y - 13.0, NO_OFFSET, NO_OFFSET, {45.0, 135.0});

    const double smokeX = x + 64.0 * side;
    const double smokeY = y - 9.0;
    // Smoke flies at 90 degrees plus half of angleDifference(smokeBase, 90), with 25 degrees of
    // spread either way.
    const double smokeDirection = 90.0 + 0.5 * DOZE::angleDifference(smokeBase, 90.0);
    for (int i = 0; i < CANNON_SMOKE.count; ++i) {
        Particle* particle = takeBurstParticle(CANNON_SMOKE);
        if (particle == nullptr) {
            return;
        }
        // A coin flip picks a distance of 0 to 60 or of 30 to 60, so three quarters of the smoke
        // lies 30 to 60 units out, within 20 degrees of smokeBase.
        DOZE::Vector2d offset(DOZE::randomBool() ? pick({0.0, 60.0}) : pick({30.0, 60.0}), 0.0);
        offset.setTheta(smokeBase + pick({-20.0, 20.0}));
        particle->x = smokeX + offset.x;
        particle->y = smokeY + offset.y;
        DOZE::Vector2d velocity(pick(CANNON_SMOKE.speed), 0.0);
        velocity.setTheta(smokeDirection + pick({-25.0, 25.0}));
        particle->vx = velocity.x;
        particle->vy = velocity.y;
        pushActive(particle);
    }
}

void ParticleEngine::createInventorExplosionParticles(double x, double y)
{
    emitGroup(INVENTOR_FIRE, x, y, NO_OFFSET, NO_OFFSET, ANY_DIRECTION);
    emitGroup(INVENTOR_SMOKE, x, y, {-15.0, 15.0}, {-30.0, 30.0}, ANY_DIRECTION);
}

void ParticleEngine::createBuilding1ExplosionParticles(double x, double y)
{
    emitGroup(BUILDING_FIRE, x, y, NO_OFFSET, NO_OFFSET, ANY_DIRECTION);
    // Smoke spreads over a 120 by 140 unit box around the point and flies only at angles from 0 to
    // 180 degrees.
    emitGroup(BUILDING_SMOKE, x, y, {-60.0, 60.0}, {-70.0, 70.0}, {0.0, 180.0});
}

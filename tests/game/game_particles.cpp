// The particle pool: never more than its size, handed out last-in first-out, particles
// that age, turn, fade and retire, bursts that stop when the pool runs dry, and types
// without a picture that draw nothing.
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "dozeimagemaps.h"
#include "dozetimer.h"
#include "particleengine.h"

namespace {

constexpr int POOL = 300;

// The image maps of these tests have no cells at all, so no particle type has a picture.
class Particles : public ::testing::Test {
protected:
    void SetUp() override
    {
        DOZE::Timer::dt = 0.016;
        DOZE::ImageMaps::setCataloguePath("no-such-folder/imagemaps.xml");
        DOZE::ImageMaps::deleteInstance();
        engine = std::make_unique<ParticleEngine>(nullptr, POOL);
    }
    void TearDown() override
    {
        engine.reset();
        DOZE::ImageMaps::deleteInstance();
        DOZE::ImageMaps::setCataloguePath("");
    }

    // Takes and activates n particles of that lifetime; the pointers in order.
    std::vector<Particle*> emit(int n, float life)
    {
        std::vector<Particle*> taken;
        for (int i = 0; i < n; ++i) {
            Particle* particle = engine->popInactive();
            if (particle == nullptr) {
                break;
            }
            particle->life = life;
            engine->pushActive(particle);
            taken.push_back(particle);
        }
        return taken;
    }

    std::unique_ptr<ParticleEngine> engine;
};

TEST_F(Particles, ThePoolNeverHandsOutMoreThanItsSize)
{
    EXPECT_EQ(engine->getNumInactive(), POOL);
    const std::vector<Particle*> taken = emit(POOL + 1, 10.0f);
    EXPECT_EQ(static_cast<int>(taken.size()), POOL) << "the 301st request got nothing";
    EXPECT_EQ(engine->popInactive(), nullptr);
    EXPECT_EQ(std::set<Particle*>(taken.begin(), taken.end()).size(), taken.size())
        << "all distinct";
    engine->createBuilding1ExplosionParticles(0.0, 0.0);
    engine->createInventorExplosionParticles(0.0, 0.0);
    engine->createCannonParticles(0.0, 0.0, true);
    EXPECT_EQ(engine->getNumActive(), POOL);
    EXPECT_EQ(engine->getNumActive() + engine->getNumInactive(), POOL);
}

TEST_F(Particles, RetiredParticlesAreHandedOutAgainLastInFirstOut)
{
    // Three short lives among long ones: they retire in the active list's order.
    const std::vector<Particle*> shortLived = emit(3, 0.03f);
    emit(10, 5.0f);
    engine->update();
    engine->update();
    engine->update();
    EXPECT_EQ(engine->getNumActive(), 10);
    // The one retired last comes back first, then the others in reverse.
    EXPECT_EQ(engine->popInactive(), shortLived[2]);
    EXPECT_EQ(engine->popInactive(), shortLived[1]);
    EXPECT_EQ(engine->popInactive(), shortLived[0]);
    // A fresh engine hands out the back of its pool first: the pool's last particle.
    ParticleEngine fresh(nullptr, 4);
    Particle* first = fresh.popInactive();
    Particle* second = fresh.popInactive();
    EXPECT_EQ(first - second, 1);
}

TEST_F(Particles, AParticleFadesLinearlyOverItsLifeAndTurnsWithinAHalfCircle)
{
    Particle* particle = engine->popInactive();
    ASSERT_NE(particle, nullptr);
    particle->life = 0.3f;
    particle->vx = 100.0;
    particle->rotation = 179.0f;
    particle->rotationSpeed = 5.0f / 0.016f;
    particle->sizeSpeed = 10.0f;
    engine->pushActive(particle);
    engine->update();
    EXPECT_NEAR(particle->rotation, -176.0f, 1e-3) << "179 + 5 wraps to -176";
    EXPECT_NEAR(particle->alpha, 1.0f - 0.016f / 0.3f, 1e-5);
    EXPECT_NEAR(particle->x, 1.6, 1e-6);
    EXPECT_NEAR(particle->size, 1.16f, 1e-5);
    int updates = 1;
    float lastAlpha = particle->alpha;
    while (engine->getNumActive() == 1 && updates < 100) {
        engine->update();
        ++updates;
        if (engine->getNumActive() == 1) {
            EXPECT_LT(particle->alpha, lastAlpha);
            lastAlpha = particle->alpha;
        }
    }
    // Age passes 0.3 s at the 19th step (19 x 0.016 = 0.304).
    EXPECT_EQ(updates, 19);
    EXPECT_EQ(engine->getNumInactive(), POOL);
}

TEST_F(Particles, AParticleWithoutALifetimeIsDoneAfterItsFirstUpdate)
{
    emit(1, 0.0f);
    engine->update();
    EXPECT_EQ(engine->getNumActive(), 0);
}

TEST_F(Particles, TypesWithoutAPictureDrawNothingAndUnknownTypesHaveNone)
{
    for (int type = -1; type <= ParticleEngine::NUM_TYPES; ++type) {
        EXPECT_EQ(engine->getTypePicture(type), nullptr) << type;
        Particle* particle = engine->popInactive();
        ASSERT_NE(particle, nullptr);
        particle->setParticleType(type);
        particle->life = 1.0f;
        EXPECT_EQ(particle->getImage(), nullptr) << type;
        engine->pushActive(particle);
    }
    engine->update();
    engine->draw(nullptr);
    engine->clearActive();
    EXPECT_EQ(engine->getNumInactive(), POOL);
    EXPECT_EQ(engine->getNumActive(), 0);
}

TEST_F(Particles, BurstsEmitTheirGroupsWhileThePoolLasts)
{
    engine->createInventorExplosionParticles(10.0, 20.0);
    EXPECT_EQ(engine->getNumActive(), 90);
    engine->clearActive();
    engine->createCannonParticles(0.0, 0.0, false);
    EXPECT_EQ(engine->getNumActive(), 53);
    engine->clearActive();
    engine->createBuilding1ExplosionParticles(0.0, 0.0);
    EXPECT_EQ(engine->getNumActive(), POOL) << "100 fire and the first 200 smoke";
    for (const Particle* particle : engine->getActive()) {
        EXPECT_GT(particle->life, 0.0f);
        EXPECT_GE(particle->size, 15.0f);
    }
}

TEST_F(Particles, AnEntitysParticleTakesItsLookFromTheSink)
{
    EntityParticle given;
    given.type = 5;
    given.position = DOZE::Vector2d(3.0, 4.0);
    given.velocity = DOZE::Vector2d(-1.0, 2.0);
    given.size = 7.0;
    given.life = 0.5;
    given.additive = true;
    ASSERT_TRUE(engine->emitParticle(given));
    const Particle* particle = engine->getActive().back();
    EXPECT_DOUBLE_EQ(particle->x, 3.0);
    EXPECT_DOUBLE_EQ(particle->vy, 2.0);
    EXPECT_FLOAT_EQ(particle->size, 7.0f);
    EXPECT_FLOAT_EQ(particle->life, 0.5f);
    EXPECT_TRUE(particle->additive);
    emit(POOL, 1.0f);
    EXPECT_FALSE(engine->emitParticle(given)) << "an empty pool drops the particle";
}

} // namespace

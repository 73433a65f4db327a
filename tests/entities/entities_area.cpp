// Area and growth, the throb, eating, damage and deaths.
#include <cmath>

#include <gtest/gtest.h>

#include "dozetimer.h"
#include "entityparticles.h"
#include "entitytestsupport.h"
#include "level.h"

using entitytest::GameScope;
using entitytest::makeEntity;

namespace {

// A particle pool of a fixed size that counts what it was given.
class CountingSink : public EntityParticleSink {
public:
    // Installs itself as the particle sink when built and removes itself when destroyed, so the
    // sink is active only while the object is in scope.
    explicit CountingSink(int poolSize) : free(poolSize) { install(this); }
    ~CountingSink() override { install(nullptr); }
    // Accepts while free is above zero and counts each particle it accepts in taken. Once the pool
    // is empty it refuses, returning false.
    bool emitParticle(const EntityParticle&) override
    {
        if (free == 0) {
            return false;
        }
        --free;
        ++taken;
        return true;
    }
    int free;
    int taken = 0;
};

boost::shared_ptr<ElementEntity> makeGoo(double area)
{
    boost::shared_ptr<ElementEntity> goo = makeEntity(area);
    goo->setPlayer(true);
    goo->setGrowEat(true);
    return goo;
}

} // namespace

// 1000 eats 500: the actual area grows by 50 to 1050, the throb target is 1050 plus 250 (half the
// meal), which is 1300, and the window records 50 of single-player growth.
TEST(Growth, MealThrobsOverEightUpdatesThenSettles)
{
    GameScope game;
    boost::shared_ptr<ElementEntity> goo = makeGoo(1000);
    boost::shared_ptr<ElementEntity> prey = makeEntity(500);
    goo->eatEntity(prey, goo);
    EXPECT_DOUBLE_EQ(goo->getActualArea(), 1050.0);
    EXPECT_DOUBLE_EQ(goo->getThrobArea(), 1300.0);
    EXPECT_DOUBLE_EQ(game.window.singlePlayerGrowth, 50.0);
    ASSERT_EQ(game.window.meals.size(), 1u);
    EXPECT_EQ(game.window.meals[0].eaten, prey);
    EXPECT_TRUE(prey->isDead());
    EXPECT_TRUE(prey->getRemoveFromEngine());
    // The display area rises by 2 x 1300 x 0.016 = 41.6 per update and stops at 1300.
    const double expected[] = {1041.6, 1083.2, 1124.8, 1166.4, 1208.0, 1249.6, 1291.2, 1300.0,
                               1250.4}; // then 1300 - (2 x 250 + 2 x 1300) x 0.016
    // Seven rises of 41.6 reach 1291.2, the eighth stops at 1300, and the ninth falls by (500 +
    // 2600) × 0.016 = 49.6 to 1250.4.
    for (double area : expected) {
        goo->update();
        EXPECT_NEAR(goo->getDisplayArea(), area, 1e-9);
    }
    // The width follows the display area, not the actual area.
    EXPECT_NEAR(goo->getWidth(), goo->areaToWidth(1250.4), 1e-9);
    for (int i = 0; i < 200; ++i) {
        goo->update();
    }
    // After 200 more updates the display area has settled within 0.011 of the actual 1050.
    EXPECT_NEAR(goo->getDisplayArea(), 1050.0, 0.011);
}

TEST(Growth, CapAtTheNextStage)
{
    GameScope game;
    struct Case {
        double area, eaten, trigger;
        bool hasLevel;
        double expected;
    };
    const Case cases[] = {
        {2450, 1000, 2000, true, 2500},  // 2550 capped at 1.25 x 2000
        {1000, 500, 2000, true, 1050},
        {2450, 1000, 2000, false, 2550}, // no level, no cap
    };
    // A fresh Level for each case, with the cap at 1.25 × trigger. 2450 + 100 = 2550 is cut to
    // 2500, while 1000 + 50 = 1050 stays under it.
    for (const Case& c : cases) {
        Level level;
        level.setTriggerArea(c.trigger);
        boost::shared_ptr<ElementEntity> goo = makeGoo(c.area);
        if (c.hasLevel) {
            goo->setLevel(&level);
        }
        goo->eatEntity(makeEntity(c.eaten), goo);
        EXPECT_DOUBLE_EQ(goo->getActualArea(), c.expected) << c.area;
    }
}

TEST(Growth, WithoutGrowEatOnlyTheThrobClockRestarts)
{
    GameScope game;
    // Without grow-eat the meal still counts in getNumEaten, but the area does not change.
    boost::shared_ptr<ElementEntity> eater = makeEntity(1000);
    eater->eatEntity(makeEntity(500), eater);
    EXPECT_DOUBLE_EQ(eater->getActualArea(), 1000.0);
    EXPECT_EQ(eater->getNumEaten(), 1);
}

TEST(Eating, ShrinkSlideAndRelease)
{
    GameScope game;
    boost::shared_ptr<ElementEntity> eater = makeEntity(1000, DOZE::Vector2d(0, 0));
    boost::shared_ptr<ElementEntity> prey = makeEntity(100, DOZE::Vector2d(40, 0));
    eater->eatEntity(prey, eater);
    EXPECT_TRUE(prey->getBeingEaten());
    EXPECT_TRUE(eater->eatenExists(prey.get()));
    // A second eater finds it dead.
    boost::shared_ptr<ElementEntity> other = makeEntity(5000);
    other->eatEntity(prey, other);
    EXPECT_EQ(other->getNumEaten(), 0);
    // One update is 0.016 / 0.5 = 0.032 of the eat time: the area becomes 96.8 and x becomes
    // 38.72, moving toward the eater at the origin.
    eater->update(); // 0.016 s of 0.5 s
    EXPECT_NEAR(prey->getActualArea(), 100 * (1 - 0.032), 1e-9);
    EXPECT_NEAR(prey->getPos().x, 40 * (1 - 0.032), 1e-9);
    int updates = 1;
    // The loop is capped at 100 updates so a meal that never ends cannot hang the test.
    while (eater->getNumEaten() > 0 && updates < 100) {
        eater->update();
        ++updates;
    }
    EXPECT_EQ(updates, 32); // 32 x 0.016 = 0.512 s reaches 0.5 s
    // A dead entity eats nothing.
    boost::shared_ptr<ElementEntity> ghost = makeEntity(1000);
    ghost->setDead(true);
    ghost->eatEntity(makeEntity(10), ghost);
    EXPECT_EQ(ghost->getNumEaten(), 0);
}

// A damage fraction of 50 / 410 would take 50 from 410, leaving 360, but the area stops at the
// initial 400.
TEST(Damage, FloorAtTheInitialArea)
{
    boost::shared_ptr<ElementEntity> victim = makeEntity(400);
    victim->setActualArea(410);
    boost::shared_ptr<ElementEntity> damager = makeEntity(100);
    damager->setFracDamage(50.0 / 410.0);
    damager->damageEntity(victim.get());
    EXPECT_DOUBLE_EQ(victim->getActualArea(), 400.0);
}

TEST(Damage, CooldownOfOneAndAHalfSeconds)
{
    GameScope game;
    DOZE::Timer::dt = 0.1;
    struct Case {
        int updatesAfterFirstHit;
        bool secondHitApplies;
    };
    const Case cases[] = {{10, false}, {14, false}, {16, true}};
    for (const Case& c : cases) {
        boost::shared_ptr<ElementEntity> victim = makeEntity(1000);
        // The initial area is set to 1, so the floor never limits the 10% hits.
        victim->setInitialArea(1);
        boost::shared_ptr<ElementEntity> damager = makeEntity(100);
        damager->setFracDamage(0.1);
        victim->takeDamage(damager.get());
        EXPECT_DOUBLE_EQ(victim->getActualArea(), 900.0);
        for (int i = 0; i < c.updatesAfterFirstHit; ++i) {
            victim->update();
        }
        victim->takeDamage(damager.get());
        EXPECT_DOUBLE_EQ(victim->getActualArea(), c.secondHitApplies ? 810.0 : 900.0)
            << c.updatesAfterFirstHit;
    }
}

TEST(Damage, FractionRamp)
{
    GameScope game;
    struct Case {
        double damagerArea;
        float areaMult;
        bool equalRatios;
        bool deadly;
        double fraction;
    };
    const Case cases[] = {
        {5, 1.0f, false, false, 0.0125},  // ratio 0.05: 0.005 + 0.375 x 0.02
        {1, 1.0f, false, false, 0.005},   // below the ramp
        {20, 1.0f, false, false, 0.025},  // above the ramp
        {2.5, 2.0f, false, false, 0.0125}, // the area multiplier doubles the ratio
        {5, 1.0f, true, false, 0.005},    // equal ratios: the minimum fraction
        {5, 1.0f, false, true, 0.0625},   // deadly level: five times
    };
    for (const Case& c : cases) {
        // The window is shared by every case, so deadly is set again for each one.
        game.window.deadly = c.deadly;
        boost::shared_ptr<ElementEntity> damager = makeEntity(c.damagerArea);
        damager->setFracDamageMax(0.025, c.equalRatios ? 0.02 : 0.1);
        damager->setFracDamageMin(0.005, 0.02);
        damager->setDamagerAreaMult(c.areaMult);
        EXPECT_NEAR(damager->getFracDamage(100.0), c.fraction, 1e-12) << c.damagerArea;
    }
}

TEST(Deaths, OutOfBoundsForMoreThanFiveSeconds)
{
    GameScope game;
    // dt is 0.5: ten updates outside reach exactly 5.0 s, which does not yet kill. The eleventh
    // passes 5 s and kills only the non-player.
    DOZE::Timer::dt = 0.5;
    Level level;
    level.setEdges(0, 1000, 0, 1000);
    for (bool player : {false, true}) {
        boost::shared_ptr<ElementEntity> wanderer = makeEntity(100, DOZE::Vector2d(2000, 500));
        wanderer->setPlayer(player);
        wanderer->setLevel(&level);
        for (int i = 0; i < 10; ++i) {
            wanderer->update();
        }
        EXPECT_DOUBLE_EQ(wanderer->getOutOfBoundsFor(), 5.0);
        EXPECT_FALSE(wanderer->isDead());
        wanderer->update();
        EXPECT_EQ(wanderer->isDead(), !player);
    }
    // x 1005 is 5 past the right edge at 1000. Width √(100 / 0.6) ≈ 12.9 gives a diameter near 18,
    // so the radius of about 9 still reaches back inside.
    boost::shared_ptr<ElementEntity> inside = makeEntity(100, DOZE::Vector2d(1005, 500));
    inside->setNaturalDiameter(70.0); // diameter 70 x width / 50, about 18
    inside->calcOtherVars();
    inside->setLevel(&level);
    inside->update(); // its circle still touches the level
    EXPECT_DOUBLE_EQ(inside->getOutOfBoundsFor(), 0.0);
}

TEST(Deaths, LifeLengthAndDestroySelf)
{
    GameScope game;
    // With dt 0.1 and a life of 0.25, the entity is alive at 0.2 s and dead at 0.3 s.
    DOZE::Timer::dt = 0.1;
    boost::shared_ptr<ElementEntity> shot = makeEntity(100);
    shot->setLifeLength(0.25);
    shot->update();
    shot->update();
    EXPECT_FALSE(shot->isDead());
    shot->update();
    EXPECT_TRUE(shot->isDead());
    EXPECT_TRUE(shot->getRemoveFromEngine());

    struct Case {
        bool explosion;
        int pool;
        int emitted;
    };
    // An explosion emits 45 particles and a plain death emits 5. An empty pool takes none, and the
    // entity still dies.
    const Case cases[] = {{true, 300, 45}, {false, 300, 5}, {true, 0, 0}};
    for (const Case& c : cases) {
        CountingSink sink(c.pool);
        boost::shared_ptr<ElementEntity> bomb = makeEntity(100);
        bomb->setDestroySelfExplosion(c.explosion);
        bomb->destroySelf();
        EXPECT_TRUE(bomb->isDead());
        EXPECT_EQ(sink.taken, c.emitted);
        bomb->destroySelf(); // dead: nothing more
        EXPECT_EQ(sink.taken, c.emitted);
    }
}

TEST(Size, DisplayAreaToleranceAndWidthRoundTrip)
{
    boost::shared_ptr<ElementEntity> entity = makeEntity(250);
    // The width is √(250 / 0.6) ≈ 20.41.
    const double width = entity->getWidth();
    EXPECT_NEAR(width, std::sqrt(250 / 0.6), 1e-12);
    // A change of 0.005 is within the tolerance, so the display area and width stay as they were.
    // A change of 0.02 is applied, and the initial area remains 250.
    entity->setDisplayArea(250.005);
    EXPECT_DOUBLE_EQ(entity->getDisplayArea(), 250.0);
    EXPECT_DOUBLE_EQ(entity->getWidth(), width);
    entity->setDisplayArea(250.02);
    EXPECT_DOUBLE_EQ(entity->getDisplayArea(), 250.02);
    EXPECT_NEAR(entity->widthToArea(entity->getWidth()), 250.02, 1e-9);
    EXPECT_DOUBLE_EQ(entity->getInitialArea(), 250.0);
}

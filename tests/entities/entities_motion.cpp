// The physics body: turning, heading for a point, rebuilding at a new size, time of impact
// against walls and the guards that keep NaN and infinity out of the physics world.
#include <cmath>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "dozetimer.h"
#include "entitytestsupport.h"
#include "level.h"

using entitytest::GameScope;
using entitytest::addBody;
using entitytest::makeEntity;
using entitytest::makeWorld;
using entitytest::step;

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29577951307855;

// A free entity with a body and no damping, so that one step moves it exactly.
boost::shared_ptr<ElementEntity> bodyEntity(const boost::shared_ptr<b2World>& world, double area,
                                            const DOZE::Vector2d& pos = DOZE::Vector2d())
{
    boost::shared_ptr<ElementEntity> entity = makeEntity(area, pos);
    entity->setLinearDamping(0.0);
    entity->setAngularDamping(0.0);
    addBody(entity, world);
    return entity;
}

// Game degrees per second as the body's radians per second.
void setSpin(ElementEntity& entity, double degreesPerSecond)
{
    // Game angles run opposite to the body's, so the sign flips: 360 game degrees per second
    // becomes about -6.283 radians per second.
    entity.getB2Body()->SetAngularVelocity(static_cast<float>(-degreesPerSecond / DEGREES_PER_RADIAN));
}

double gameAngle(const ElementEntity& entity)
{
    // The body angle is negated and turned into degrees, then floor wraps it into [0, 360) for
    // negative values too: -0.1 radians gives 5.73, and +0.1 gives -5.73, which wraps to 354.27.
    const double a = -entity.getB2Body()->GetAngle() * DEGREES_PER_RADIAN;
    return a - 360.0 * std::floor(a / 360.0);
}

// True only when the body's position, velocity, angle and angular velocity all hold finite
// numbers.
bool bodyFinite(const b2Body* body)
{
    const b2Vec2 p = body->GetPosition();
    const b2Vec2 v = body->GetLinearVelocity();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y)
        && std::isfinite(body->GetAngle()) && std::isfinite(body->GetAngularVelocity());
}

} // namespace

TEST(Turning, HardTurnLandsOnTheTarget)
{
    GameScope game;
    struct Case {
        double target;
        double firstSpin, middleAngle, secondSpin;
    };
    // The first spin is capped at the 360 limit whenever the gap is wider than one step of 0.016 s
    // can cover. The second spin is whatever closes the rest of the gap in one step. Target 350 is
    // 10 degrees the negative way, so both spins change sign.
    const Case cases[] = {
        {10.0, 360.0, 5.76, 265.0},     // 10 > 360 x 0.016, then 4.24 / 0.016
        {350.0, -360.0, 354.24, -265.0},
        {3.0, 187.5, 3.0, 0.0},          // within one step: 3 / 0.016
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const boost::shared_ptr<b2World> world = makeWorld();
        boost::shared_ptr<ElementEntity> entity = bodyEntity(world, 1000);
        // With smooth turning off, turnToAngle sets the spin at once, so it can be checked before
        // any step.
        entity->setSmoothTurn(false);
        entity->turnToAngle(c.target, 1000, 360);
        EXPECT_NEAR(entity->getAngularVel(), c.firstSpin, 1e-3);
        step(*world);
        EXPECT_NEAR(gameAngle(*entity), c.middleAngle, 1e-3);
        entity->turnToAngle(c.target, 1000, 360);
        // The looser tolerance allows for the middle angle having passed through the body's float
        // angle.
        EXPECT_NEAR(entity->getAngularVel(), c.secondSpin, 0.1);
        step(*world);
        EXPECT_NEAR(gameAngle(*entity), c.target, 1e-3);
    }
}

TEST(Turning, SmoothTurnBrakesAheadAndStopsInsteadOfReversing)
{
    GameScope game;
    struct Case {
        double spin, target, accel;
        double expected;
    };
    // The braking distance at spin v is v² / (2a): 300² / 2000 = 45 degrees. One step of
    // acceleration 1000 changes the spin by 1000 × 0.016 = 16, which gives 300 - 16 = 284 and 300
    // + 16 = 316.
    const Case cases[] = {
        {300.0, 20.0, 1000.0, 284.0},  // stops at 45 beyond 20: brakes by 16
        {300.0, 90.0, 1000.0, 316.0},  // stops at 45 short of 90: speeds up
        {0.0, 100.0, 1000.0, 16.0},
        {0.0, 0.5, 1000.0, 0.0},       // would start a spin smaller than one step: none
        {0.0, 30.0, 0.0, 360.0},       // no acceleration: turned hard, never NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const boost::shared_ptr<b2World> world = makeWorld();
        boost::shared_ptr<ElementEntity> entity = bodyEntity(world, 1000);
        setSpin(*entity, c.spin);
        entity->turnToAngle(c.target, c.accel, 360);
        EXPECT_NEAR(entity->getAngularVel(), c.expected, 1e-3);
    }
}

TEST(Turning, SpinLimitInOneDirection)
{
    GameScope game;
    const boost::shared_ptr<b2World> world = makeWorld();
    boost::shared_ptr<ElementEntity> entity = bodyEntity(world, 1000);
    // Positive body spin is negative game spin, as in setSpin. update caps the spin only in that
    // direction, and the equal spin the other way is left alone.
    entity->getB2Body()->SetAngularVelocity(20.0f);
    entity->update();
    EXPECT_FLOAT_EQ(entity->getB2Body()->GetAngularVelocity(), 15.725153f);
    entity->getB2Body()->SetAngularVelocity(-20.0f);
    entity->update();
    EXPECT_FLOAT_EQ(entity->getB2Body()->GetAngularVelocity(), -20.0f);
}

TEST(Motion, HeadingForAPoint)
{
    GameScope game;
    struct Case {
        bool directed, onlyWhenFacing;
        DOZE::Vector2d target;
        // Velocity length divided by the entity's width; no step runs, so goToPos itself sets the
        // velocity.
        double expectedSpeed; // widths per second
    };
    // An acceleration of 10 widths per second squared for one step of 0.016 s gives 0.16. The
    // entity faces along x, so (0, -100) lies 90 degrees off its heading and (100, -20) about 11.3
    // degrees off.
    const Case cases[] = {
        {false, false, DOZE::Vector2d(0, -100), 10 * 0.016}, // accelerates straight at it
        {true, false, DOZE::Vector2d(0, -100), 10 * 0.016},  // along its heading
        {true, true, DOZE::Vector2d(0, -100), 0.0},          // 90 degrees off: no thrust
        {true, true, DOZE::Vector2d(100, -20), 10 * 0.016},  // within 25 degrees
        {false, false, DOZE::Vector2d(0, 0), 0.0},           // already there: no direction
    };
    for (const Case& c : cases) {
        const boost::shared_ptr<b2World> world = makeWorld();
        boost::shared_ptr<ElementEntity> entity = bodyEntity(world, 1000);
        entity->setDirectedTravel(c.directed);
        entity->goToPos(c.target, 2.0, 10.0, c.onlyWhenFacing);
        EXPECT_NEAR(entity->getVel().getLength() / entity->getWidth(), c.expectedSpeed, 1e-5)
            << c.target.x << " " << c.onlyWhenFacing;
    }
    const boost::shared_ptr<b2World> world = makeWorld();
    boost::shared_ptr<ElementEntity> held = bodyEntity(world, 1000);
    // 3 body units per second is 100 game units per second, with the 100 / 3 scale used throughout
    // these tests.
    held->getB2Body()->SetLinearVelocity(b2Vec2(3.0f, 0.0f));
    held->goToPos(DOZE::Vector2d(500, 0), 0.0, 10.0, false);
    EXPECT_EQ(held->getVel().getLength(), 0.0); // maximum speed 0 holds it still
}

TEST(Motion, OnlyInWaterNeedsTheSurfaceWithinTenUnits)
{
    GameScope game;
    Level level;
    level.setSideView(true);
    level.setWaterLevel(100);
    // y grows downward and the surface is at 100. So 89 lies 11 units above it, too far to push,
    // and 91 lies 9 above, close enough.
    for (double y : {89.0, 91.0}) {
        const boost::shared_ptr<b2World> world = makeWorld();
        boost::shared_ptr<ElementEntity> fish = bodyEntity(world, 1000, DOZE::Vector2d(0, y));
        fish->setLevel(&level);
        fish->setApplyForceOnlyInWater(true);
        fish->goToPos(DOZE::Vector2d(500, y), 2.0, 10.0, false);
        EXPECT_EQ(fish->getVel().getLength() > 0.0, y > 90.0) << y;
    }
}

TEST(Body, RebuiltBiggerKeepsItsMotionAndForces)
{
    GameScope game;
    const boost::shared_ptr<b2World> world = makeWorld();
    // The reference has area 4000 from the start, so the rebuilt entity can be compared with a
    // body that was never rebuilt.
    const boost::shared_ptr<b2World> referenceWorld = makeWorld();
    boost::shared_ptr<ElementEntity> entity = bodyEntity(world, 1000, DOZE::Vector2d(30, 40));
    boost::shared_ptr<ElementEntity> reference = bodyEntity(referenceWorld, 4000, DOZE::Vector2d(30, 40));
    for (ElementEntity* e : {entity.get(), reference.get()}) {
        e->getB2Body()->SetLinearVelocity(b2Vec2(3.0f, -1.5f));
        e->getB2Body()->SetAngularVelocity(0.5f);
    }
    step(*world);
    step(*referenceWorld);
    for (ElementEntity* e : {entity.get(), reference.get()}) {
        e->update();
        // The force goes in after the step and before the rebuild, so it is still pending when
        // setDisplayArea replaces the body.
        e->applyForce(DOZE::Vector2d(200.0, 0.0), e->getPos());
    }
    const b2Body* oldBody = entity->getB2Body();
    // The old values are copied out first because setDisplayArea can swap the body; oldBody is not
    // read again after the rebuild.
    const b2Vec2 oldPosition = oldBody->GetPosition();
    const float oldAngle = oldBody->GetAngle();
    entity->setDisplayArea(4000);
    ASSERT_NE(entity->getB2Body(), nullptr);
    const b2Body* newBody = entity->getB2Body();
    EXPECT_FLOAT_EQ(newBody->GetLinearVelocity().x, 3.0f);
    EXPECT_FLOAT_EQ(newBody->GetLinearVelocity().y, -1.5f);
    EXPECT_FLOAT_EQ(newBody->GetAngularVelocity(), 0.5f);
    EXPECT_FLOAT_EQ(newBody->GetPosition().x, oldPosition.x);
    EXPECT_FLOAT_EQ(newBody->GetPosition().y, oldPosition.y);
    EXPECT_FLOAT_EQ(newBody->GetAngle(), oldAngle);
    // A single body in the world shows the old body did not remain next to the new one.
    EXPECT_EQ(world->GetBodyCount(), 1);
    // The force applied before the rebuild acts on the new body as on the reference.
    step(*world);
    step(*referenceWorld);
    EXPECT_NEAR(entity->getVel().x, reference->getVel().x, 1e-3);
    // 3 body units per second is 100 game units per second. A speed more than 1 above that shows
    // the carried force added speed.
    EXPECT_GT(entity->getVel().x, 3.0 * 100.0 / 3.0 + 1.0);
}

TEST(Body, GooGrowingAgainstAWallStaysOnItsSide)
{
    GameScope game;
    const boost::shared_ptr<b2World> world = makeWorld();
    // A wall 4 units thick at x = 60..64, from y = -300 to 300.
    b2BodyDef wallDef;
    // Game units are scaled by 0.03 into the physics world, so the centre at 62 and the
    // half-widths 2 and 300 match the wall described above.
    wallDef.position.Set(62.0f * 0.03f, 0.0f);
    b2Body* wall = world->CreateBody(&wallDef);
    b2PolygonShape box;
    box.SetAsBox(2.0f * 0.03f, 300.0f * 0.03f);
    wall->CreateFixture(&box, 0.0f);

    boost::shared_ptr<ElementEntity> goo = makeEntity(1000, DOZE::Vector2d(0, 0));
    goo->setPlayer(true);
    addBody(goo, world);
    for (int i = 0; i < 120; ++i) {
        goo->update();
        // The velocity is set again on every frame before the step, so the goo keeps pressing on
        // the wall for all 120 frames.
        goo->getB2Body()->SetLinearVelocity(b2Vec2(12.0f, 0.0f)); // pressed to the right
        step(*world);
    }
    goo->update();
    ASSERT_GT(goo->getNumStaticContacts(), 0);
    EXPECT_LT(goo->getPos().x, 60.0);
    goo->setActualArea(8000);
    goo->setDisplayArea(8000); // radius from about 20 to about 58: deep into the wall
    // Right after the resize, and before any step, time of impact is still reported off.
    EXPECT_FALSE(goo->getTimeOfImpact());
    for (int i = 0; i < 60; ++i) {
        step(*world);
        goo->update();
        EXPECT_TRUE(goo->getTimeOfImpact());
        // The wall's centre is at 62, so a goo centre at or past 62 would mean it was pushed
        // through at least half the wall.
        EXPECT_LT(goo->getPos().x, 62.0) << "pushed through the wall after " << i << " steps";
    }
}

TEST(Body, NothingThatIsNotFiniteReachesThePhysicsWorld)
{
    GameScope game;
    struct Case {
        const char* name;
        // The cases use lambdas that capture nothing, so they convert to plain function pointers.
        void (*prepare)(ElementEntity&);
        void (*act)(ElementEntity&);
    };
    const Case cases[] = {
        {"zero area", [](ElementEntity& e) { e.setActualArea(0); e.setDisplayArea(0); }, [](ElementEntity&) {}},
        {"zero aspect ratio", [](ElementEntity& e) { e.setAspectRatio(0); e.setDisplayArea(500); },
         [](ElementEntity&) {}},
        {"zero coverage", [](ElementEntity& e) { e.setAreaCoverage(0); e.setDisplayArea(500); },
         [](ElementEntity&) {}},
        {"zero natural width", [](ElementEntity& e) { e.setNaturalWidth(0); e.calcOtherVars(); },
         [](ElementEntity&) {}},
        {"zero mass static", [](ElementEntity& e) { e.setStaticBody(true); e.calcOtherVars(); },
         [](ElementEntity& e) { e.goToPos(DOZE::Vector2d(100, 0), 2, 10, false); }},
        {"zero-length direction", [](ElementEntity&) {},
         [](ElementEntity& e) { e.goToPos(e.getPos(), 2, 10, false); }},
        {"directed at itself", [](ElementEntity& e) { e.setDirectedTravel(true); },
         [](ElementEntity& e) { e.goToPos(e.getPos(), 2, 10, true); }},
        {"vehicle of no turn radius at rest",
         [](ElementEntity& e) { e.setDirectedTravel(true); e.setMoveToTurn(true); e.setTurnRadius(0); },
         [](ElementEntity& e) { e.goToPos(DOZE::Vector2d(0, 100), 2, 10, false); }},
        {"no angular acceleration", [](ElementEntity&) {},
         [](ElementEntity& e) { e.turnToAngle(90, 0, 360); }},
        {"NaN target", [](ElementEntity&) {},
         [](ElementEntity& e) { e.goToPos(DOZE::Vector2d(std::nan(""), 0), 2, 10, false); }},
        {"infinite turn", [](ElementEntity&) {}, [](ElementEntity& e) { e.turnToAngle(INFINITY, 1000, 360); }},
        {"NaN force", [](ElementEntity&) {},
         [](ElementEntity& e) { e.applyForce(DOZE::Vector2d(std::nan(""), 1), e.getPos()); }},
        {"NaN position", [](ElementEntity& e) { e.setPos(DOZE::Vector2d(std::nan(""), 0)); e.calcOtherVars(); },
         [](ElementEntity&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const boost::shared_ptr<b2World> world = makeWorld();
        // A second body 7 units away is close to the tested entity, so a non-finite value passed
        // on through a contact would show up in it.
        boost::shared_ptr<ElementEntity> other = bodyEntity(world, 500, DOZE::Vector2d(5, 5));
        boost::shared_ptr<ElementEntity> entity = bodyEntity(world, 1000);
        c.prepare(*entity);
        // act runs on every one of the 10 frames, so a bad value gets the chance to reach the
        // world more than once.
        for (int i = 0; i < 10; ++i) {
            c.act(*entity);
            step(*world);
            entity->update();
            other->update();
        }
        // Every body in the world is checked, not only the tested one, including its mass.
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            EXPECT_TRUE(bodyFinite(body));
            EXPECT_TRUE(std::isfinite(body->GetMass()));
        }
        EXPECT_TRUE(std::isfinite(other->getPos().x) && std::isfinite(other->getPos().y));
    }
}

TEST(Water, GravityAndBuoyancyFadeAtTheSurface)
{
    GameScope game;
    Level level;
    level.setSideView(true);
    level.setWaterLevel(100);
    struct Case {
        double y;
        double speedAfterStep; // sprite units per second, down positive
    };
    // Gravity fades in a straight line over the 10 units above the surface: 5 above gives half of
    // 2000 × 0.016. Box2D damps as v / (1 + h·d), so damping 2 over a step of 0.016 gives 1 +
    // 0.032.
    const Case cases[] = {
        {80.0, 2000 * 0.016},                  // full gravity 10 or more above
        {95.0, 0.5 * 2000 * 0.016},            // half gravity 5 above
        {100.0, 0.0},                          // none on the surface
        {120.0, -1000 * 0.016 / (1 + 0.032)},  // full buoyancy, under water damping 2
    };
    for (const Case& c : cases) {
        const boost::shared_ptr<b2World> world = makeWorld();
        boost::shared_ptr<ElementEntity> floater = bodyEntity(world, 1000, DOZE::Vector2d(0, c.y));
        floater->setLevel(&level);
        floater->addCenterGravBuoy(2000, 1000);
        // update runs before the step so that the gravity and buoyancy for this depth are in place
        // when the world advances.
        floater->update();
        step(*world);
        EXPECT_NEAR(floater->getVel().y, c.speedAfterStep, 1e-3) << c.y;
    }
    // Entering the water halves the speed at once; a copy keeps its points.
    const boost::shared_ptr<b2World> world = makeWorld();
    // One unit under the surface, so the first update counts as entering the water.
    boost::shared_ptr<ElementEntity> diver = bodyEntity(world, 1000, DOZE::Vector2d(0, 101));
    diver->setLevel(&level);
    diver->getB2Body()->SetLinearVelocity(b2Vec2(4.0f, 0.0f));
    diver->update();
    // The speed of 4 body units per second is halved to 2, which is 2 × 100 / 3 game units per
    // second.
    EXPECT_NEAR(diver->getVel().x, 2.0 * 100.0 / 3.0, 1e-4);
    diver->addGravBuoyPoint(DOZE::Vector2d(0.5, 0), 2000, 0);
    // The copy constructor must keep the gravity-buoyancy point added just before.
    EXPECT_EQ(ElementEntity(*diver).getNumGravBuoyPoints(), 1);
}

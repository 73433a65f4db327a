/*
 * These tests check how the ground component decides that an entity stands on something.
 * findGround takes the entity's centre and a list of contact points. It keeps the point closest to
 * straight down, but only within 50 degrees of it, and stores the normal from that point toward
 * the centre. advance(dt) lets the virtual on-ground state last a tenth of a second after contact
 * ends, and jumped ends it at once. The last tests draw the chosen point in the debug view and, on
 * a stage, read contacts from the physics body, which gives ground only in side view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "elementwall.h"
#include "elemententity.h"
#include "entityonground.h"
#include "entitypartmakers.h"
#include "entitytestsupport.h"
#include "worlddebugflags.h"

namespace {

using DOZE::Vector2d;

// A point 10 units from (0, 0) in that direction (degrees, counter-clockwise on screen).
Vector2d at(double angle)
{
    Vector2d v;
    // Angles count counter-clockwise on screen with y growing downward, so 270 degrees is straight
    // down, at (0, 10).
    v.setPolar(10.0, angle);
    return v;
}

TEST(EntityOnGround, GroundIsWithinFiftyDegreesOfStraightDown)
{
    struct Case {
        double angle;
        bool ground;
    };
    const Case cases[] = {
        {270.0, true},      {270.0 - 49.0, true}, {270.0 + 49.0, true}, {270.0 - 49.999, true},
        {270.0 + 50.001, false}, {270.0 - 50.001, false}, {180.0, false}, {0.0, false}, {90.0, false},
    };
    for (const Case& c : cases) {
        EntityOnGround ground;
        // The return value of findGround matches both contactingGround and the virtual state
        // straight after the call.
        EXPECT_EQ(ground.findGround(Vector2d(), {at(c.angle)}), c.ground) << c.angle;
        EXPECT_EQ(ground.contactingGround(), c.ground) << c.angle;
        EXPECT_EQ(ground.getVirtualOnGround(), c.ground) << c.angle;
    }
}

TEST(EntityOnGround, TakesThePointClosestToStraightDownAndKeepsItsNormal)
{
    EntityOnGround ground;
    // The wall at the side is skipped; of the two floor points the one at 260 is nearer.
    ASSERT_TRUE(ground.findGround(Vector2d(5, 5), {Vector2d(5, 5) + at(180.0), Vector2d(5, 5) + at(240.0),
                                                   Vector2d(5, 5) + at(260.0)}));
    const Vector2d normal = ground.getGroundNormal();
    // The expected normal is the unit vector from the point at 260 degrees back toward the centre:
    // cos 80 across and -sin 80 up.
    EXPECT_NEAR(normal.x, std::cos(80.0 * M_PI / 180.0), 1e-9);
    EXPECT_NEAR(normal.y, -std::sin(80.0 * M_PI / 180.0), 1e-9);
    // Contact lost: off the ground, the normal stays.
    ground.advance(0.016);
    // An empty list of contacts finds no ground, but getGroundNormal keeps the last normal it
    // found.
    EXPECT_FALSE(ground.findGround(Vector2d(5, 5), {}));
    EXPECT_FALSE(ground.contactingGround());
    EXPECT_EQ(ground.getGroundNormal(), normal);
}

TEST(EntityOnGround, StaysVirtuallyOnTheGroundForATenthOfASecondUnlessItJumped)
{
    EntityOnGround ground;
    EXPECT_FALSE(ground.getVirtualOnGround());
    // Contact only counts once the timer starts; the checks below show the grace time runs out
    // after 0.1 s in total: 0.05 + 0.049 is still on, and 0.101 is off.
    ground.findGround(Vector2d(), {at(270.0)});
    ground.advance(0.05);
    EXPECT_TRUE(ground.getVirtualOnGround());
    ground.advance(0.049);
    EXPECT_TRUE(ground.getVirtualOnGround());
    ground.advance(0.002);
    EXPECT_FALSE(ground.getVirtualOnGround());

    ground.findGround(Vector2d(), {at(270.0)});
    // A jump clears the contact and the grace time together, even right after ground was found.
    ground.jumped();
    EXPECT_FALSE(ground.contactingGround());
    EXPECT_FALSE(ground.getVirtualOnGround());
}

TEST(EntityOnGround, DebugViewMarksTheGroundPointAndItsNormal)
{
    const DOZE::Colour green(0.0f, 1.0f, 0.0f, 0.3f);
    for (const bool debugDraw : {true, false}) {
        entitytest::DebugDrawRecorder recorder;
        // The debug flag is global, so it is set again on each pass, before the marks are
        // recorded.
        WorldDebugFlags::setDebugDraw(debugDraw);
        EntityOnGround ground;
        const Vector2d point = at(260.0);
        // The side wall is no ground and gets no mark.
        ASSERT_TRUE(ground.findGround(Vector2d(), {at(180.0), point}));
        if (!debugDraw) {
            EXPECT_TRUE(recorder.marks.empty());
            continue;
        }
        // There is one mark for the chosen point and none for the side wall. The two marks split
        // one each across count's flag, and both are green.
        ASSERT_EQ(recorder.marks.size(), 2u);
        EXPECT_EQ(recorder.count(true, green), 1);
        EXPECT_EQ(recorder.count(false, green), 1);
        const auto& circle = recorder.marks[0];
        EXPECT_EQ(circle.from, point);
        EXPECT_EQ(circle.radius, 5.0);
        // The normal runs from the point toward the centre, 50 long.
        const auto& normal = recorder.marks[1];
        EXPECT_EQ(normal.from, point);
        EXPECT_NEAR((normal.to - point).getLength(), 50.0, 1e-9);
        // The centre is the origin and the point lies 10 from it, so point - 5 × point runs 50
        // units back toward the centre.
        EXPECT_NEAR(normal.to.x, point.x - point.x * 5.0, 1e-9);
        EXPECT_NEAR(normal.to.y, point.y - point.y * 5.0, 1e-9);
    }
}

// A side-view or top-view stage with a wall touching an entity on one side: below (floor)
// or to the right. The ground component's view after two world updates.
TEST(EntityOnGround, FindsGroundThroughTheBodysContactsInSideViewOnly)
{
    struct Case {
        const char* name;
        bool sideView;
        bool floor;
        bool ground;
    };
    const Case cases[] = {
        {"side view, floor below", true, true, true},
        {"side view, wall at the side", true, false, false},
        {"top view, floor below", false, true, false},
    };
    registerEntityPartMakers();
    for (const Case& c : cases) {
        entitytest::GameScope game;
        entitytest::Stage stage(game);
        stage.level.setSideView(c.sideView);
        const auto entity = entitytest::makeEntity(1000, Vector2d(0, 0));
        entity->setLevel(&stage.level);
        entity->createEntityOnGround();
        const double r = entity->getRadius();
        // The wall's near face overlaps the entity by one unit.
        const Vector2d wallCentre = c.floor ? Vector2d(0, r - 1 + 50) : Vector2d(r - 1 + 50, 0);
        stage.add(entitytest::makeWall(wallCentre, c.floor ? 400 : 100, c.floor ? 100 : 400));
        stage.add(entity);
        // Two world updates let the body's contacts form and reach the ground component.
        stage.run(2);
        const auto* ground = static_cast<const EntityOnGround*>(entity->getComponent(EntityComponent::ON_GROUND));
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->contactingGround(), c.ground) << c.name;
        EXPECT_EQ(ground->getVirtualOnGround(), c.ground) << c.name;
        // The wall is flat, so ground found through it has a normal pointing straight up.
        if (c.ground) {
            EXPECT_NEAR(ground->getGroundNormal().x, 0.0, 1e-3) << c.name;
            EXPECT_NEAR(ground->getGroundNormal().y, -1.0, 1e-3) << c.name;
        }
    }
}

} // namespace

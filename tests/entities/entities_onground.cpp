#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entityonground.h"

namespace {

using DOZE::Vector2d;

// A point 10 units from (0, 0) in that direction (degrees, counter-clockwise on screen).
Vector2d at(double angle)
{
    Vector2d v;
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
    EXPECT_NEAR(normal.x, std::cos(80.0 * M_PI / 180.0), 1e-9);
    EXPECT_NEAR(normal.y, -std::sin(80.0 * M_PI / 180.0), 1e-9);
    // Contact lost: off the ground, the normal stays.
    ground.advance(0.016);
    EXPECT_FALSE(ground.findGround(Vector2d(5, 5), {}));
    EXPECT_FALSE(ground.contactingGround());
    EXPECT_EQ(ground.getGroundNormal(), normal);
}

TEST(EntityOnGround, StaysVirtuallyOnTheGroundForATenthOfASecondUnlessItJumped)
{
    EntityOnGround ground;
    EXPECT_FALSE(ground.getVirtualOnGround());
    ground.findGround(Vector2d(), {at(270.0)});
    ground.advance(0.05);
    EXPECT_TRUE(ground.getVirtualOnGround());
    ground.advance(0.049);
    EXPECT_TRUE(ground.getVirtualOnGround());
    ground.advance(0.002);
    EXPECT_FALSE(ground.getVirtualOnGround());

    ground.findGround(Vector2d(), {at(270.0)});
    ground.jumped();
    EXPECT_FALSE(ground.contactingGround());
    EXPECT_FALSE(ground.getVirtualOnGround());
}

} // namespace

// The small entity components: the colour modifier, the forced hard turn and pinning down.
#include <gtest/gtest.h>

#include "entitycolourmodifier.h"
#include "entityforcehardturn.h"
#include "entitypinneddown.h"

namespace {

void expectColour(const EntityColourModifier& modifier, double r, double g, double b, const char* what)
{
    EXPECT_NEAR(modifier.getR(), r, 1e-9) << what;
    EXPECT_NEAR(modifier.getG(), g, 1e-9) << what;
    EXPECT_NEAR(modifier.getB(), b, 1e-9) << what;
}

TEST(EntityColourModifier, TintsTowardMealsByTheirWeightAndAge)
{
    struct Case {
        const char* name;
        int meals;
        double age;
        double towardMeal; // share of the way from grey to the meal's colour
    };
    // Meals of red (1, 0, 0), weight 0.75 each (a quarter of the eater's area).
    const Case cases[] = {
        {"one meal at full strength", 1, 1.0, 0.75},
        {"two meals at full strength", 2, 1.0, 1.0},
        {"one meal half faded in", 1, 0.075, 0.375},
        {"one meal half faded out", 1, 2.0, 0.375},
        {"one meal gone", 1, 2.6, 0.0},
    };
    for (const Case& c : cases) {
        EntityColourModifier modifier;
        for (int i = 0; i < c.meals; ++i) {
            modifier.addEaten(1.0, 0.0, 0.0, 0.75);
        }
        modifier.advance(c.age);
        const double t = c.towardMeal;
        expectColour(modifier, 0.7 + t * 0.3, 0.7 - t * 0.7, 0.7 - t * 0.7, c.name);
    }
}

TEST(EntityColourModifier, CopyIntoTakesTheOthersMealsAndDropsItsOwn)
{
    EntityColourModifier source;
    source.addEaten(0.0, 0.0, 1.0, 1.0);
    source.advance(1.0);
    EntityColourModifier target;
    target.addEaten(1.0, 0.0, 0.0, 3.0);
    target.advance(1.0);
    target.copyInto(source);
    expectColour(target, 0.0, 0.0, 1.0, "copied");
    // The copied meal keeps its age: gone 1.5 s later, with nothing of the dropped one.
    target.advance(1.0);
    expectColour(target, 0.5 * 0.7, 0.5 * 0.7, 0.5 * 0.7 + 0.5, "half faded");
    target.advance(0.6);
    expectColour(target, 0.7, 0.7, 0.7, "gone");
    DOZE::Colour out;
    ASSERT_TRUE(target.getModifiedColour(out));
    EXPECT_FLOAT_EQ(out.r, 0.7f);
}

TEST(EntityForceHardTurn, OnlyTurnsOfMoreThanTwentyDegreesCount)
{
    for (const auto& [turn, counts] : {std::pair{20.0, false}, std::pair{20.001, true}, std::pair{-25.0, true}}) {
        EntityForceHardTurn hardTurn;
        hardTurn.advance(0.1, false); // past the start
        for (int frame = 0; frame < 22; ++frame) {
            hardTurn.updateTurning(100.0 + turn, 100.0);
            hardTurn.advance(0.1, true);
        }
        EXPECT_EQ(hardTurn.forceNonSmoothTurn(), counts) << turn;
    }
}

TEST(EntityForceHardTurn, ForcesFromTwoSecondsOfContactUntilOneSecondAfter)
{
    const double dt = 0.01;
    EntityForceHardTurn hardTurn;
    hardTurn.advance(dt, false);
    EXPECT_FALSE(hardTurn.forceNonSmoothTurn());
    int frame = 0;
    auto pressFor = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            hardTurn.updateTurning(0.0, 90.0);
            hardTurn.advance(dt, true);
        }
    };
    pressFor(190);
    EXPECT_FALSE(hardTurn.forceNonSmoothTurn()) << "1.9 s";
    pressFor(20);
    EXPECT_TRUE(hardTurn.forceNonSmoothTurn()) << "2.1 s";
    // Contact over: still forced for just under a second.
    for (int i = 0; i < 98; ++i) {
        hardTurn.advance(dt, false);
    }
    EXPECT_TRUE(hardTurn.forceNonSmoothTurn()) << "0.98 s after";
    hardTurn.advance(dt, false);
    hardTurn.advance(dt, false);
    EXPECT_FALSE(hardTurn.forceNonSmoothTurn()) << "1 s after";

    // The avoid controller's override lasts until the next update.
    hardTurn.setOverrideForceHardTurn(true);
    EXPECT_TRUE(hardTurn.forceNonSmoothTurn());
    hardTurn.advance(dt, false);
    EXPECT_FALSE(hardTurn.forceNonSmoothTurn());
}

TEST(EntityPinnedDown, MassGrowsToTheLesserOfTenTimesAndSixtyUnits)
{
    struct Case {
        double naturalMass;
        double multiplier;
    };
    for (const Case& c : {Case{10.0, 6.0}, Case{2.0, 10.0}, Case{100.0, 1.0}}) {
        EntityPinnedDown pinned;
        pinned.setNaturalMass(c.naturalMass);
        for (int i = 0; i < 1000; ++i) {
            pinned.advance(0.01, true, true);
        }
        EXPECT_NEAR(pinned.getMassMultiplier(), c.multiplier, 1e-9) << c.naturalMass;
        EXPECT_EQ(pinned.isPinnedDown(), c.multiplier > 1.0) << c.naturalMass;
    }
}

TEST(EntityPinnedDown, WaitsAFifthOfASecondAndFallsBackAtFourPerSecond)
{
    EntityPinnedDown pinned;
    pinned.setNaturalMass(1.0);
    // Attacked and pressed in alternate frames still counts: the flags carry over one frame.
    // Pinned from the second frame: 0.18 s after seven frames of 0.03 s.
    for (int i = 0; i < 7; ++i) {
        pinned.advance(0.03, i % 2 == 0, i % 2 == 1);
    }
    EXPECT_FALSE(pinned.isPinnedDown()) << "0.18 s";
    pinned.advance(0.03, true, true);
    EXPECT_NEAR(pinned.getMassMultiplier(), 1.06, 1e-9) << "0.21 s";
    for (int i = 0; i < 1000; ++i) {
        pinned.advance(0.01, true, true);
    }
    ASSERT_NEAR(pinned.getMassMultiplier(), 10.0, 1e-9);
    // Released: 10 to 1 takes 2.25 s.
    for (int i = 0; i < 224; ++i) {
        pinned.advance(0.01, false, false);
    }
    EXPECT_TRUE(pinned.isPinnedDown()) << "2.24 s";
    pinned.advance(0.01, false, false);
    pinned.advance(0.01, false, false);
    EXPECT_FALSE(pinned.isPinnedDown()) << "2.26 s";
    EXPECT_NEAR(pinned.getMassMultiplier(), 1.0, 1e-9);
}

} // namespace

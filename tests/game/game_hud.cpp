// The HUD of play on its own: the growth bar's fill through the stages of a multilevel
// (a trigger area equal to the start area included), the specials count, the clock's text
// and the helper arrow's length.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dozetimer.h"
#include "helperarrow.h"
#include "level.h"
#include "levelstatus.h"
#include "multilevel.h"
#include "options.h"
#include "timerdisplay.h"

namespace {

// A multilevel of three stages in memory, the last one (index 2) current.
class GrowthBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        DOZE::Timer::dt = 0.016;
        Options::instance();
        for (const char* name : {"stagea", "stageb", "stagec"}) {
            levels.addLevel(name);
        }
        levels.setCurrentLevel("stagec");
        status.setMultiLevel(&levels);
        status.setVictoryBySize();
        status.setMeterPerPix(0.01);
    }

    void setTrigger(double area) { levels.getCurrentLevel()->setTriggerArea(area); }

    MultiLevel levels{nullptr};
    LevelStatus status{nullptr};
};

TEST(GrowthBarFraction, IsTheSquareRootOfTheWayToTheTriggerWithinTheUnitRange)
{
    struct Case {
        double area, initial, trigger, fraction;
    };
    const Case cases[] = {
        {100.0, 100.0, 500.0, 0.0}, // at the start
        {200.0, 100.0, 500.0, 0.5}, // a quarter of the way: half the share
        {136.0, 100.0, 500.0, 0.3}, // 0.09 of the way
        {500.0, 100.0, 500.0, 1.0}, // at the trigger
        {900.0, 100.0, 500.0, 1.0}, // beyond it
        {40.0, 100.0, 500.0, 0.0},  // shrunk below the start
        {100.0, 100.0, 100.0, 1.0}, // trigger equal to the start, reached
        {99.0, 100.0, 100.0, 0.0},  // ... not reached
        {150.0, 200.0, 100.0, 1.0}, // trigger below the start
    };
    for (const Case& c : cases) {
        const double f = LevelStatus::stageFraction(c.area, c.initial, c.trigger);
        EXPECT_NEAR(f, c.fraction, 1e-12) << c.area << " from " << c.initial << " to " << c.trigger;
        EXPECT_TRUE(std::isfinite(f));
    }
}

TEST_F(GrowthBar, FillsTheStagesSharesInOrder)
{
    struct Case {
        double area;
        double ratio; // stage index 2 of 3: 2/3 done, the last third to fill
    };
    const Case cases[] = {
        {100.0, 2.0 / 3.0}, {200.0, 2.0 / 3.0 + 0.5 / 3.0}, {500.0, 1.0}, {2000.0, 1.0}};
    status.setGooInitialArea(100.0);
    setTrigger(500.0);
    for (const Case& c : cases) {
        status.setGooActualArea(c.area);
        EXPECT_NEAR(status.getRatio(), c.ratio, 1e-12) << c.area;
    }
}

TEST_F(GrowthBar, ATriggerAtTheStartAreaNeitherDividesByZeroNorLeavesTheRange)
{
    status.setGooInitialArea(300.0);
    setTrigger(300.0);
    for (const double area : {10.0, 299.0, 300.0, 5000.0}) {
        status.setGooActualArea(area);
        const double ratio = status.getRatio();
        EXPECT_TRUE(std::isfinite(ratio)) << area;
        EXPECT_GE(ratio, 2.0 / 3.0) << area;
        EXPECT_LE(ratio, 1.0) << area;
    }
    status.setGooActualArea(300.0);
    EXPECT_DOUBLE_EQ(status.getRatio(), 1.0);
}

TEST_F(GrowthBar, StaysBelowFullWhileLimitedAndShowsFullOnceWon)
{
    status.setGooInitialArea(100.0);
    setTrigger(500.0);
    status.setLimitGooFromMax(true);
    status.setGooActualArea(800.0);
    EXPECT_DOUBLE_EQ(status.getRatio(), LevelStatus::LIMIT_BELOW_FULL);
    status.setCompleteLevel();
    status.setGooActualArea(800.0);
    EXPECT_DOUBLE_EQ(status.getRatio(), 1.0);
    status.clear();
    EXPECT_DOUBLE_EQ(status.getRatio(), 0.0);
}

TEST_F(GrowthBar, TheDiameterTextFollowsTheAreaOnlyWhenItChanges)
{
    status.setGooInitialArea(100.0);
    setTrigger(500.0);
    status.setGooActualArea(400.0);
    const std::string first = status.getSizeText();
    EXPECT_FALSE(first.empty());
    status.setGooActualArea(400.0);
    EXPECT_EQ(status.getSizeText(), first);
    status.setGooActualArea(40000.0);
    EXPECT_NE(status.getSizeText(), first);
}

TEST_F(GrowthBar, SpecialsEatenStayBetweenNoneAndTheNumberNeeded)
{
    status.setVictorySpecialEntities(5);
    EXPECT_TRUE(status.isVictoryBySpecials());
    EXPECT_FALSE(status.isVictoryBySize());
    const int cases[][2] = {{3, 3}, {5, 5}, {9, 5}, {-2, 0}, {0, 0}};
    for (const auto& c : cases) {
        status.setNumSpecialEaten(c[0]);
        EXPECT_EQ(status.getNumSpecialEaten(), c[1]) << c[0];
        EXPECT_EQ(status.getEatenText(), std::to_string(c[1]));
    }
}

TEST(Timer, CountsWholeSecondsUpTruncatedAndLeftRoundedUp)
{
    TimerDisplay timer;
    EXPECT_EQ(timer.getText(), "0:00");
    const std::pair<double, const char*> up[] = {
        {0.0, "0:00"}, {65.9, "1:05"}, {600.0, "10:00"}, {59.99, "0:59"}};
    for (const auto& c : up) {
        timer.setTimeCountUp(c.first);
        EXPECT_EQ(timer.getText(), c.second) << c.first;
    }
    timer.setTimeLeft(65.1);
    EXPECT_EQ(timer.getText(), "1:06");
}

TEST(HelperArrowLength, GrowsWithTheTargetsShareOfTheGoo)
{
    const double cases[][3] = {
        {100.0, 100.0, 46.0},                     // as large as the goo
        {25.0, 100.0, 26.0 * (0.1 / 0.6) + 20.0}, // a quarter: about 24 px
        {16.0, 100.0, 20.0},                      // 0.16 of the goo
        {1.0, 100.0, 20.0},                       // tiny
        {400.0, 100.0, 26.0 / 0.6 + 20.0},        // larger than the goo (fading out)
        {10.0, 0.0, 20.0},                        // no goo area
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(HelperArrow::arrowLength(c[0], c[1]), c[2], 1e-9) << c[0] << " of " << c[1];
    }
}

TEST(HelperArrowTarget, WithoutAGooOrLevelItNeitherTargetsNorDraws)
{
    HelperArrow arrow(nullptr);
    for (int i = 0; i < 20; ++i) {
        arrow.update();
    }
    EXPECT_FALSE(arrow.getTarget());
    EXPECT_FALSE(arrow.getCandidate());
    EXPECT_DOUBLE_EQ(arrow.getFade(), 0.0);
    arrow.draw(nullptr);
}

} // namespace

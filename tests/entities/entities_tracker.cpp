#include <gtest/gtest.h>

#include <vector>

#include "elemententity.h"
#include "elementwall.h"
#include "entitypartmakers.h"
#include "entitytestsupport.h"
#include "worlddebugflags.h"
#include "entitytracker.h"
#include "physicsbody.h"

namespace {

using DOZE::Vector2d;

TEST(EntityTrackerRecording, RecordsOnlyAfterAMoveOfFourUnits)
{
    struct Case {
        double secondX;
        int expectedCount;
    };
    for (const Case& c : {Case{0.0, 1}, Case{3.9, 1}, Case{4.0, 2}, Case{-4.5, 2}}) {
        EntityTracker tracker;
        tracker.updatePos(Vector2d(100, 100), 20);
        tracker.updatePos(Vector2d(100 + c.secondX, 100), 20);
        EXPECT_EQ(tracker.getCount(), c.expectedCount) << c.secondX;
        EXPECT_EQ(tracker.getRecord(0).position, Vector2d(100 + c.secondX * (c.expectedCount - 1), 100));
    }
}

TEST(EntityTrackerRecording, OverwritesTheOldestOnceFull)
{
    // Just past full, and round the ring more than once.
    for (const int recorded : {EntityTracker::TRACK_SIZE + 1, 2 * EntityTracker::TRACK_SIZE + 3}) {
        EntityTracker tracker;
        for (int i = 0; i < recorded; ++i) {
            tracker.updatePos(Vector2d(5.0 * i, 0), 1.0 + i);
        }
        ASSERT_EQ(tracker.getCount(), EntityTracker::TRACK_SIZE);
        // Newest first; the oldest left is the one recorded TRACK_SIZE records before the end.
        for (const int age : {0, 1, EntityTracker::TRACK_SIZE / 2, EntityTracker::TRACK_SIZE - 1}) {
            const int index = recorded - 1 - age;
            EXPECT_EQ(tracker.getRecord(age).position.x, 5.0 * index) << recorded << " " << age;
            EXPECT_EQ(tracker.getRecord(age).width, 1.0 + index) << recorded << " " << age;
        }
    }
}

TEST(Trapezoid, PointsOnAnEdgeAreOutside)
{
    Trapezoid square;
    // Counter-clockwise in (x, y) so that inside points are left of every edge.
    square.corners = {Vector2d(0, 0), Vector2d(10, 0), Vector2d(10, 10), Vector2d(0, 10)};
    square.setBroadPhase();
    EXPECT_EQ(square.centre, Vector2d(5, 5));
    EXPECT_DOUBLE_EQ(square.radiusSquared, 50.0);
    EXPECT_TRUE(square.contains(Vector2d(5, 5)));
    EXPECT_TRUE(square.contains(Vector2d(0.01, 9.99)));
    EXPECT_FALSE(square.contains(Vector2d(10, 5)));
    EXPECT_FALSE(square.contains(Vector2d(5, 0)));
    EXPECT_FALSE(square.contains(Vector2d(-1, 5)));
    EXPECT_DOUBLE_EQ(Trapezoid::pointSideOfLine(Vector2d(0, 0), Vector2d(1, 0), Vector2d(0, 3)), 3.0);
}

// Records the x positions in order, oldest first, each with its width.
void walk(EntityTracker& tracker, const std::vector<std::pair<double, double>>& xAndWidth)
{
    for (const auto& [x, width] : xAndWidth) {
        tracker.updatePos(Vector2d(x, 0), width);
    }
}

TEST(EntityTrackerTrackTest, FindsAPassageCameThroughFromTheFarSide)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> track;
        double angle;
        bool expected;
    };
    const std::vector<std::pair<double, double>> fromEast = {
        {60, 20}, {50, 20}, {40, 20}, {30, 20}, {20, 20}, {10, 20}, {0, 20}};
    const std::vector<std::pair<double, double>> fromWest = {
        {-60, 20}, {-50, 20}, {-40, 20}, {-30, 20}, {-20, 20}, {-10, 20}, {0, 20}};
    const std::vector<std::pair<double, double>> fromEastSmall = {
        {60, 9}, {50, 9}, {40, 9}, {30, 9}, {20, 20}, {10, 20}, {0, 20}};
    const std::vector<std::pair<double, double>> fromEastHalf = {
        {60, 10}, {50, 10}, {40, 10}, {30, 10}, {20, 20}, {10, 20}, {0, 20}};
    const Case cases[] = {
        {"came from the east, pushing east", fromEast, 0.0, true},
        {"came from the east, pushing west", fromEast, 180.0, false},
        {"came from the west, pushing east", fromWest, 0.0, false},
        {"came from the west, pushing west", fromWest, 180.0, true},
        {"came from the east at under half the width", fromEastSmall, 0.0, false},
        {"came from the east at exactly half the width", fromEastHalf, 0.0, true},
        {"no track", {}, 0.0, false},
    };
    for (const Case& c : cases) {
        EntityTracker tracker;
        walk(tracker, c.track);
        EXPECT_EQ(tracker.beenHereInversed(Vector2d(0, 0), c.angle, 10.0, 20.0), c.expected) << c.name;
    }
}

TEST(EntityTrackerTrackTest, DebugViewDrawsTheTrapezoidsAndAPassageFound)
{
    const DOZE::Colour around(1.0f, 1.0f, 0.0f, 1.0f);
    const DOZE::Colour ahead(1.0f, 0.0f, 0.0f, 1.0f);
    const DOZE::Colour beyond(0.0f, 0.0f, 1.0f, 0.5f);
    const DOZE::Colour passage(0.0f, 1.0f, 0.0f, 1.0f);
    const struct {
        const char* name;
        bool debugDraw;
        double angle;
        bool found;
    } cases[] = {
        {"found", true, 0.0, true}, {"not found", true, 180.0, false}, {"flag off", false, 0.0, true}};
    for (const auto& c : cases) {
        entitytest::DebugDrawRecorder recorder;
        WorldDebugFlags::setDebugDraw(c.debugDraw);
        EntityTracker tracker;
        walk(tracker, {{60, 20}, {50, 20}, {40, 20}, {30, 20}, {20, 20}, {10, 20}, {0, 20}});
        ASSERT_EQ(tracker.beenHereInversed(Vector2d(0, 0), c.angle, 10.0, 20.0), c.found) << c.name;
        if (!c.debugDraw) {
            EXPECT_TRUE(recorder.marks.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(recorder.count(false, around), 4) << c.name;
        EXPECT_EQ(recorder.count(false, ahead), 4) << c.name;
        EXPECT_EQ(recorder.count(false, beyond), 4) << c.name;
        // Found at the record at x 40: the track from there back to x 0, the first record
        // inside the entity's surroundings (which reach 1 unit ahead).
        EXPECT_EQ(recorder.count(false, passage), c.found ? 4 : 0) << c.name;
    }
}

TEST(EntityTrackerTravelDirection, AttemptedDirectionPicksTheWayAlongTheAxis)
{
    EntityTracker tracker;
    tracker.setAttemptedTravelDirection(Vector2d(-1, 0.2));
    Vector2d d = tracker.getCurrentTravelDirection(Vector2d(), 10.0);
    // The axis at 10 degrees turned round to 190: (cos 190, -sin 190).
    EXPECT_NEAR(d.x, -0.98481, 1e-4);
    EXPECT_NEAR(d.y, 0.17365, 1e-4);
    d = tracker.getCurrentTravelDirection(Vector2d(), 200.0);
    EXPECT_NEAR(d.x, -0.93969, 1e-4);
    EXPECT_NEAR(d.y, 0.34202, 1e-4);
}

TEST(EntityTrackerTravelDirection, WithoutInputTheTrackDecides)
{
    EntityTracker tracker;
    EXPECT_EQ(tracker.getCurrentTravelDirection(Vector2d(), 0.0), Vector2d(1, 0));
    walk(tracker, {{-20, 20}, {-10, 20}, {0, 20}});
    // The first record more than 15 units away is at -20: not normalised.
    EXPECT_EQ(tracker.getCurrentTravelDirection(Vector2d(0, 0), 90.0), Vector2d(20, 0));
    // None far enough: the last direction stays.
    EXPECT_EQ(tracker.getCurrentTravelDirection(Vector2d(-8, 0), 90.0), Vector2d(20, 0));
}

TEST(EntityTrackerTempArea, HoldsUntilThroughOrTurnedAway)
{
    EntityTracker tracker;
    double area = 0.0;
    EXPECT_FALSE(tracker.getTempArea(area));
    tracker.startTempArea(Vector2d(0, 0), 0.0, 123.0);
    ASSERT_TRUE(tracker.getTempArea(area));
    EXPECT_EQ(area, 123.0);

    // Pushed backward: put back at the start, still squeezing.
    Vector2d pos(-3, 0);
    EXPECT_FALSE(tracker.keepTempArea(pos, Vector2d(50, 0), 10.0));
    EXPECT_EQ(pos, Vector2d(0, 0));
    EXPECT_TRUE(tracker.getTempAreaActive());

    // Forward but not yet 0.65 of the radius through.
    pos = Vector2d(6.4, 0);
    EXPECT_FALSE(tracker.keepTempArea(pos, Vector2d(50, 0), 10.0));
    EXPECT_TRUE(tracker.getTempAreaActive());
    // Through: full size again.
    pos = Vector2d(6.6, 0);
    EXPECT_TRUE(tracker.keepTempArea(pos, Vector2d(50, 0), 10.0));
    EXPECT_FALSE(tracker.getTempAreaActive());

    // Velocity turned more than 60 degrees away ends it (velocity up the screen: 90).
    tracker.startTempArea(Vector2d(0, 0), 0.0, 123.0);
    pos = Vector2d(1, 0);
    EXPECT_TRUE(tracker.keepTempArea(pos, Vector2d(0, -50), 10.0));
    EXPECT_FALSE(tracker.getTempAreaActive());
    // A slow drift does not count as turning.
    tracker.startTempArea(Vector2d(0, 0), 0.0, 123.0);
    EXPECT_FALSE(tracker.keepTempArea(pos, Vector2d(0, -0.05), 10.0));
    EXPECT_TRUE(tracker.getTempAreaActive());
}

// A goo pressed between a wall above and one below, steering east. It shrinks to 80 % of
// its width only when its track came from the east.
TEST(EntityTrackerInWorld, SqueezesBackThroughAPassageCameThroughBefore)
{
    struct Case {
        const char* name;
        double trackStartX;
        bool squeezes;
    };
    const Case cases[] = {{"came from the east", 60.0, true}, {"came from the west", -60.0, false}};
    registerEntityPartMakers();
    for (const Case& c : cases) {
        entitytest::GameScope game;
        entitytest::Stage stage(game);
        stage.level.setSideView(true);
        const auto goo = entitytest::makeEntity(1000, Vector2d(0, 0));
        goo->setLevel(&stage.level);
        goo->createEntityTracker();
        auto* tracker = static_cast<EntityTracker*>(goo->getComponent(EntityComponent::TRACKER));
        ASSERT_NE(tracker, nullptr);
        for (int step = 6; step > 0; --step) {
            tracker->updatePos(Vector2d(c.trackStartX * step / 6.0, 0), goo->getWidth());
        }
        tracker->setAttemptedTravelDirection(Vector2d(1, 0));
        const double r = goo->getRadius();
        for (double side : {-1.0, 1.0}) {
            stage.add(entitytest::makeWall(Vector2d(0, side * (r - 1 + 50)), 400, 100));
        }
        stage.add(goo);
        const double fullRadius = PhysicsBody::getFirstShapeRadius(goo->getB2Body());
        entitytest::DebugDrawRecorder recorder;
        stage.run(2);
        EXPECT_EQ(tracker->getTempAreaActive(), c.squeezes) << c.name;
        // The debug view marks both wall contacts (in red), once per update that has them.
        const DOZE::Colour red(1.0f, 0.0f, 0.0f, 1.0f);
        int above = 0;
        int below = 0;
        for (const auto& mark : recorder.marks) {
            if (mark.circle && mark.colour.r == red.r && mark.colour.g == red.g && mark.radius == 5.0) {
                (mark.from.y < 0 ? above : below) += 1;
            }
        }
        EXPECT_GE(above, 1) << c.name;
        EXPECT_EQ(above, below) << c.name;
        const double radius = PhysicsBody::getFirstShapeRadius(goo->getB2Body());
        EXPECT_NEAR(radius, c.squeezes ? 0.8 * fullRadius : fullRadius, 0.01 * fullRadius) << c.name;
    }
}

} // namespace

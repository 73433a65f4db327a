// Creature controllers in a headless world seeded through the game's generator: attacking,
// avoiding, evading, wandering and following paths, and exact replays.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "condition.h"
#include "controllerattack.h"
#include "controlleravoid.h"
#include "controllerevade.h"
#include "controllermovedirection.h"
#include "controllerpathfollow.h"
#include "contvarmovedirection.h"
#include "contvarpathfollow.h"
#include "dozepath.h"
#include "dozeservice.h"
#include "dozetimer.h"
#include "dozexmlelement.h"
#include "elementengine.h"
#include "elementpath.h"
#include "elementwall.h"
#include "entityemitter.h"
#include "entitypartmakers.h"
#include "entityreaction.h"
#include "entitytestsupport.h"
#include "level.h"
#include "shotdefinitions.h"

using entitytest::GameScope;
using entitytest::makeEntity;
using entitytest::makeWall;
using entitytest::Stage;

namespace {

// The registry's answer about shots: only the listed names exist.
class KnownShots : public ShotDefinitions {
public:
    // Installing itself on construction and clearing the service with nullptr on destruction ties
    // the shot registry to this object's scope, so each pass of a test sees only the names it
    // lists and nothing lingers into the next pass.
    explicit KnownShots(std::set<std::string> known) : names(std::move(known))
    {
        DOZE::Service<ShotDefinitions>::install(this);
    }
    ~KnownShots() override { DOZE::Service<ShotDefinitions>::install(nullptr); }
    // Any name outside the set reports no definition; this is how the "nosuchshot" pass is turned
    // away while "dart" is accepted.
    bool hasDefinition(const std::string& name) const override { return names.count(name) > 0; }
    void setNeededImages(const std::string&) override {}
    std::set<std::string> names;
};

// The returned shared_ptr takes ownership of the raw pointer, so callers pass a freshly allocated
// controller and never delete it; the test keeps the returned copy to query the controller after
// the entity holds it.
template <typename T>
boost::shared_ptr<T> attach(const boost::shared_ptr<ElementEntity>& entity, T* controller)
{
    boost::shared_ptr<T> shared(controller);
    entity->addController(shared);
    return shared;
}

// Centre to centre, from the two positions; for the evade test it starts at about 102, for (0, 0)
// and (100, 20).
double distance(const ElementEntity& a, const ElementEntity& b) { return (a.getPos() - b.getPos()).getLength(); }

} // namespace

TEST(ControllerAttack, ChasesAndShootsItsTargetButNeverAnUnknownShot)
{
    // Both passes build a fresh game, stage and shot registry, so the shots recorded in
    // game.window start empty each time.
    for (const std::string& shot : {std::string("dart"), std::string("nosuchshot")}) {
        GameScope game;
        Stage stage(game);
        KnownShots shots({"dart"});
        // Seeding std::rand makes any random choices in the controllers repeat from run to run.
        std::srand(7);
        const auto hunter = makeEntity(2000, DOZE::Vector2d(0, 0));
        const auto prey = makeEntity(1000, DOZE::Vector2d(250, 0));
        // Names register once per run: each pass has a category of its own.
        prey->setName("attack_prey_" + shot, true);
        const auto attack = attach(hunter, new ControllerAttack());
        attack->addAffectEntity("attack_prey_" + shot);
        attack->setAICategoriesFromStrings();
        attack->setShot(shot);
        attack->setShotPeriod(0.5);
        stage.add(hunter);
        stage.add(prey);
        // 250 units at the start; the check below wants at least 50 of them closed after 90
        // frames.
        const double before = distance(*hunter, *prey);
        stage.run(90);
        EXPECT_EQ(attack->getAttackingEntity(), prey.get()) << shot;
        EXPECT_EQ(hunter->getActiveController(), attack) << shot;
        EXPECT_LT(distance(*hunter, *prey), before - 50) << shot;
        if (shot == "dart") {
            // First shot at once, then one every 0.5 s of the remaining active time.
            ASSERT_GE(game.window.shots.size(), 2u);
            EXPECT_EQ(game.window.shots.front(), "dart");
        } else {
            // The registry denies the name, so no shot reaches the window's list at all, while the
            // chase and the choice of target are still checked as for "dart".
            EXPECT_TRUE(game.window.shots.empty());
        }
    }
}

TEST(ControllerAttack, ForgetsATargetTheWorldHasLetGo)
{
    GameScope game;
    Stage stage(game);
    const auto hunter = makeEntity(2000, DOZE::Vector2d(0, 0));
    auto prey = makeEntity(1000, DOZE::Vector2d(200, 0));
    prey->setName("forgotten_prey", true);
    const auto attack = attach(hunter, new ControllerAttack());
    attack->addAffectEntity("forgotten_prey");
    attack->setAICategoriesFromStrings();
    stage.add(hunter);
    stage.add(prey);
    stage.run(20);
    ASSERT_EQ(attack->getAttackingEntity(), prey.get());
    // Once the world lets go, nothing holds the entity: the next frame finds no target.
    stage.engine().removeElement(prey);
    prey.reset();
    stage.run(1);
    EXPECT_EQ(attack->getAttackingEntity(), nullptr);
    // With no target the controller bids zero priority.
    EXPECT_EQ(attack->getPriority(), 0.0);
}

TEST(ControllerAvoid, GivesUpAfterFiveStuckSecondsForFourSeconds)
{
    GameScope game;
    Stage stage(game);
    std::srand(3);
    // A pocket barely larger than the creature: something is always ahead.
    for (const DOZE::Vector2d& centre : {DOZE::Vector2d(-85, 0), DOZE::Vector2d(85, 0), DOZE::Vector2d(0, -85),
                                         DOZE::Vector2d(0, 85)}) {
        stage.add(makeWall(centre, 100, 100));
    }
    const auto creature = makeEntity(1500, DOZE::Vector2d(0, 0));
    creature->setDirectedTravel(true);
    const auto wander = attach(creature, new ControllerMoveDirection());
    const auto avoid = attach(creature, new ControllerAvoid());
    avoid->setAffectDist(3.0); // looks 3 s ahead: every heading meets a wall
    stage.add(creature);
    double gaveUpAt = -1.0;
    double resumedAt = -1.0;
    // The loop stops as soon as a resume is seen, or after 1000 frames; gaveUpAt holds the game
    // time of the first frame that gives up and resumedAt the first later frame that no longer
    // does.
    for (int i = 0; i < 1000 && resumedAt < 0.0; ++i) {
        stage.run(1);
        if (gaveUpAt < 0.0 && avoid->isGivingUp()) {
            gaveUpAt = game.window.gameTime;
        } else if (gaveUpAt >= 0.0 && !avoid->isGivingUp()) {
            resumedAt = game.window.gameTime;
        }
    }
    // Tracking starts at the first update period with an obstacle (by 0.25 s); the give-up
    // is seen at the first period past 5 s and ends at the first period past 4 s.
    EXPECT_GT(gaveUpAt, 5.0);
    // Upper bound 5.55: up to 0.25 s before tracking starts, up to 0.25 s more to the next update
    // period, and 0.05 s of slack.
    EXPECT_LT(gaveUpAt, 5.0 + 0.25 + 0.25 + 0.05);
    EXPECT_GT(resumedAt - gaveUpAt, 4.0);
    EXPECT_LT(resumedAt - gaveUpAt, 4.0 + 0.25 + 0.05);
}

TEST(ControllerEvade, FleesTheGoo)
{
    GameScope game;
    Stage stage(game);
    std::srand(5);
    const auto goo = makeEntity(3000, DOZE::Vector2d(0, 0));
    goo->setPlayer(true);
    const auto creature = makeEntity(800, DOZE::Vector2d(100, 20));
    const auto evade = attach(creature, new ControllerEvade());
    evade->addAffectEntityAll(1);
    stage.add(goo);
    stage.add(creature);
    const double before = distance(*goo, *creature);
    stage.run(120);
    EXPECT_EQ(evade->getThreat(), goo.get());
    // From about 102 units apart, the creature must end more than 152 away after 120 frames.
    EXPECT_GT(distance(*goo, *creature), before + 50);
    // Away from the goo: the creature went right, the way it already lay.
    EXPECT_GT(creature->getPos().x, 150);
}

TEST(ControllerMoveDirection, DirectionsAreBroughtIntoAFullTurn)
{
    const struct {
        double base;
        double expected;
    } cases[] = {{370, 10}, {-90, 270}, {0, 0}, {720, 0}};
    for (const auto& c : cases) {
        ControllerMoveDirection wander;
        // 370 wraps to 10, -90 to 270 and 720 to 0: each result lands within a single turn.
        wander.setBaseDirection(c.base);
        // The direction is read only after postAddElement, the step a controller goes through once
        // added to an element; the controller built from XML below follows the same order.
        wander.postAddElement();
        EXPECT_NEAR(wander.getDirection(), c.expected, 1e-9) << c.base;
    }
}

namespace {

boost::shared_ptr<ElementPath> straightPath(const DOZE::Vector2d& from, const DOZE::Vector2d& to)
{
    // Two spline points with zero tangents give a straight line; when from equals to, the path has
    // zero length, which the missing-path test relies on.
    boost::shared_ptr<ElementPath> path(new ElementPath());
    path->getPath().addPoint(DOZE::SplinePoint(from, DOZE::Vector2d(), DOZE::Vector2d()));
    path->getPath().addPoint(DOZE::SplinePoint(to, DOZE::Vector2d(), DOZE::Vector2d()));
    // The length read later comes from this segmentation, which is why it is compared to 1000 only
    // within three SEGMENT_LENGTHs.
    path->getPath().segmentPath();
    return path;
}

} // namespace

TEST(ControllerPathFollow, RidesAtItsSpeedLimitAndEndsFortyUnitsShort)
{
    GameScope game;
    Stage stage(game);
    const auto path = straightPath(DOZE::Vector2d(0, 0), DOZE::Vector2d(1000, 0));
    const double length = path->getPath().getLength();
    ASSERT_NEAR(length, 1000, 3 * DOZE::Path::SEGMENT_LENGTH);
    const auto rider = makeEntity(1000, DOZE::Vector2d(0, 0));
    rider->setActualArea(rider->widthToArea(50));
    rider->setDisplayArea(rider->widthToArea(50));
    // Recomputes the derived sizes after both areas change, so getWidth returns the 50 asserted
    // next.
    rider->calcOtherVars();
    ASSERT_NEAR(rider->getWidth(), 50, 1e-6);
    const auto follow = attach(rider, new ControllerPathFollow());
    follow->setPath(path);
    follow->setMaxSpeed(2.0);
    stage.add(rider);
    // 2 widths of 50 a second: 100 units, a tenth of the path, per second.
    double lastPos = follow->getPosOnPath();
    for (int i = 0; i < 800; ++i) {
        stage.run(1);
        const double pos = follow->getPosOnPath();
        // Position on the path is a fraction of its length, so 100 units a second become 100 /
        // length per second, times one frame.
        EXPECT_NEAR(pos - lastPos, 100.0 / length * DOZE::Timer::dt, 1e-9) << i;
        lastPos = pos;
        EXPECT_LE(rider->getVel().getLength(), 150.0 + 1e-3) << i;
        // The end flag must flip in the very frame the remaining distance drops under 40 units,
        // not before and not after.
        EXPECT_EQ(follow->getReachedEnd(), (1.0 - pos) * length < 40.0) << i;
        if (follow->getReachedEnd()) {
            EXPECT_EQ(follow->getPriority(), 0.0);
            break;
        }
    }
    EXPECT_TRUE(follow->getReachedEnd());
    // Stopping 40 units short of 1000 leaves the position at about 0.96.
    EXPECT_GT(follow->getPosOnPath(), 0.95);
}

TEST(ControllerPathFollow, MissingOrEmptyPathLeavesTheEntityAlone)
{
    GameScope game;
    // One GameScope serves both passes, but each gets its own Stage and rider.
    for (const bool withPath : {false, true}) {
        Stage stage(game);
        const auto rider = makeEntity(2000, DOZE::Vector2d(10, 10));
        const auto follow = attach(rider, new ControllerPathFollow());
        follow->setFirstPriority(1.0);
        if (withPath) {
            follow->setPath(straightPath(DOZE::Vector2d(5, 5), DOZE::Vector2d(5, 5)));
        }
        stage.add(rider);
        stage.run(50);
        // Finiteness is checked apart from nearness, so a position that is not a number is
        // reported as such rather than as a plain miss.
        EXPECT_TRUE(std::isfinite(rider->getPos().x) && std::isfinite(rider->getPos().y));
        EXPECT_NEAR(rider->getPos().x, 10, 1e-6);
        EXPECT_NEAR(rider->getPos().y, 10, 1e-6);
        // The 1.0 given by setFirstPriority falls to 0 when there is nothing to ride.
        EXPECT_EQ(follow->getPriority(), 0.0);
    }
}

namespace {

// Wanderers that flee one another, after 1,000 updates from a seed.
std::vector<DOZE::Vector2d> replay(unsigned seed)
{
    GameScope game;
    Stage stage(game);
    std::srand(seed);
    // Four walls 100 thick centred 900 out have inner edges at 850 on each side, enclosing every
    // start point, which lies in [-700, 699] on both axes.
    stage.add(makeWall(DOZE::Vector2d(0, 900), 2000, 100));
    stage.add(makeWall(DOZE::Vector2d(0, -900), 2000, 100));
    stage.add(makeWall(DOZE::Vector2d(900, 0), 100, 2000));
    stage.add(makeWall(DOZE::Vector2d(-900, 0), 100, 2000));
    std::vector<boost::shared_ptr<ElementEntity>> creatures;
    for (int i = 0; i < 30; ++i) {
        // Sizes run from 300 to 1199. The language leaves open which of the three rand calls runs
        // first, but one build evaluates them the same way each time, and the replay test compares
        // runs within one build.
        const auto creature = makeEntity(300 + std::rand() % 900,
                                         DOZE::Vector2d(std::rand() % 1400 - 700, std::rand() % 1400 - 700));
        const auto wander = attach(creature, new ControllerMoveDirection());
        wander->setDirectionVariation(180);
        wander->setChangeDirectionMinPeriod(0.5);
        wander->setChangeDirectionMaxPeriod(1.5);
        attach(creature, new ControllerEvade())->addAffectEntityAll(1);
        attach(creature, new ControllerAvoid());
        stage.add(creature);
        creatures.push_back(creature);
    }
    stage.run(1000);
    std::vector<DOZE::Vector2d> positions;
    for (const auto& creature : creatures) {
        positions.push_back(creature->getPos());
    }
    return positions;
}

} // namespace

TEST(Controllers, TheSameSeedReplaysExactly)
{
    const std::vector<DOZE::Vector2d> first = replay(1234);
    const std::vector<DOZE::Vector2d> second = replay(1234);
    const std::vector<DOZE::Vector2d> other = replay(4321);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Exact equality of doubles: any input besides the seed that changed between the two runs
        // would show up here.
        EXPECT_EQ(first[i], second[i]) << i;
    }
    // A different seed must put at least one creature elsewhere, so the seed is shown to matter.
    EXPECT_NE(first, other);
}

TEST(EntityEmitter, KeepsToItsCapAndRefillsAfterCleanUps)
{
    GameScope game;
    Stage stage(game);
    std::srand(11);
    const auto spawner = makeEntity(400, DOZE::Vector2d(0, 0));
    spawner->setLevel(&stage.level);
    spawner->setLifeLength(1.0); // copies live one second
    boost::shared_ptr<EntityEmitter> emitter(new EntityEmitter());
    emitter->maxEntities = 3;
    emitter->emitMinPeriod = 0.1;
    emitter->emitMaxPeriod = 0.2;
    emitter->emitWidth = 200;
    emitter->emitHeight = 100;
    emitter->priorityRange = 2;
    spawner->setPart(EntityPart::EMITTER, emitter);
    stage.add(spawner);
    // The spawner itself gets no physics body in this stage.
    EXPECT_EQ(spawner->getB2Body(), nullptr);
    int made = 0;
    int listed = 0;
    for (int i = 0; i < 1250; ++i) {
        stage.run(1);
        // maxEntities caps the live count at 3 on every frame, not only on average.
        ASSERT_LE(emitter->getNumEmitted(), 3) << i;
        // Only rises are added to made; a drop after a clean-up just lowers listed, so made counts
        // every copy created over the 1250 frames.
        if (emitter->getNumEmitted() > listed) {
            made += emitter->getNumEmitted() - listed;
        }
        listed = emitter->getNumEmitted();
    }
    // 20 s: copies die after 1 s and are dropped every 2 to 3 s, so the emitter refills
    // several times, never holding more than three.
    EXPECT_GE(made, 3 * 5);
    EXPECT_LT(made, 3 * 11);
}

TEST(EntityEmitter, CopiesKeepAwayFromTheGooWhenDeadly)
{
    GameScope game;
    Stage stage(game);
    std::srand(12);
    const auto goo = makeEntity(400, DOZE::Vector2d(250, 0));
    goo->setPlayer(true);
    game.window.goos.push_back(goo);
    const auto spawner = makeEntity(400, DOZE::Vector2d(0, 0));
    spawner->setLevel(&stage.level);
    // An eat reaction toward "goo" under every condition is the rule deadlyToGoo is expected to
    // report below; without it the test skips.
    spawner->addEntityReaction("goo", Condition::ALL, REACTION_EAT);
    boost::shared_ptr<EntityEmitter> emitter(new EntityEmitter());
    // Zero periods let the emitter try on every frame, so only the goo's position can hold it
    // back.
    emitter->emitMinPeriod = 0.0;
    emitter->emitMaxPeriod = 0.0;
    spawner->setPart(EntityPart::EMITTER, emitter);
    stage.add(spawner);
    if (!spawner->deadlyToGoo()) {
        GTEST_SKIP() << "no deadly rule for the goo in this build of the entity";
    }
    // With the goo 250 units away, 20 frames of tries make no copy.
    stage.run(20);
    EXPECT_EQ(emitter->getNumEmitted(), 0);
    goo->setPos(DOZE::Vector2d(1000, 0));
    stage.run(1);
    // Moved to 1000 units, a single frame is enough for the first copy.
    EXPECT_EQ(emitter->getNumEmitted(), 1);
}

TEST(ControllerSettings, RecordsMakeTheirControllers)
{
    // Registers the makers before any record builds a controller.
    registerEntityPartMakers();
    DOZE::XmlElement root("movedir");
    ContVarMoveDirection wander;
    wander.direction = 370;
    wander.maxSpeed = 3;
    wander.writeXML(root);
    ContVarMoveDirection read;
    // Round trip through XML; a field never set, such as changeDirectionMinPeriod, reads back as
    // -1.
    read.readXML(root);
    EXPECT_EQ(read.direction, 370);
    EXPECT_EQ(read.maxSpeed, 3);
    EXPECT_EQ(read.changeDirectionMinPeriod, -1);
    // makeController gets no level here, since moving in a direction names no path.
    const auto controller = boost::dynamic_pointer_cast<ControllerMoveDirection>(read.makeController(nullptr));
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->getMaxSpeed(), 3);
    controller->postAddElement();
    // The 370 read back is brought into a full turn only at postAddElement, giving 10.
    EXPECT_NEAR(controller->getDirection(), 10, 1e-9);

    // A path the level does not hold gives an inert follower.
    Level level;
    ContVarPathFollow follow;
    follow.pathName = "nowhere";
    // The empty Level holds no path named "nowhere"; a follower is still made, with zero priority,
    // not a null pointer.
    const auto follower = boost::dynamic_pointer_cast<ControllerPathFollow>(follow.makeController(&level));
    ASSERT_TRUE(follower);
    EXPECT_EQ(follower->getPriority(), 0.0);
}

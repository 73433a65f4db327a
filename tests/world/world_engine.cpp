// The element engine: the per-frame update, the sweep, contacts, queries and look-ahead.
#include <limits>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "dozetimer.h"
#include "elementcontacts.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elementwall.h"
#include "layer.h"
#include "lookaheadsubject.h"
#include "options.h"
#include "physicsworld.h"
#include "quadtree.h"
#include "spritecamera.h"
#include "worldenginetestsupport.h"

using DOZE::Vector2d;
using namespace worldtest;

namespace {

// Sets the game time step for one test.
class TimeStep {
public:
    // Both the double and the float copy of the step are saved before they are overwritten, and
    // both are set to the same value so code reading either one sees it; the saved pair is what
    // the destructor puts back.
    explicit TimeStep(double seconds) : savedDt(DOZE::Timer::dt), savedFdt(DOZE::Timer::fdt)
    {
        DOZE::Timer::dt = seconds;
        DOZE::Timer::fdt = static_cast<float>(seconds);
    }
    // Restoring in the destructor means a test that leaves early through a failed ASSERT still
    // hands the next test the step it found, since these timer values are shared by every test in
    // the process.
    ~TimeStep()
    {
        DOZE::Timer::dt = savedDt;
        DOZE::Timer::fdt = savedFdt;
    }

private:
    double savedDt;
    float savedFdt;
};

// A play-mode engine with `layers` layers and an 800 x 600 game screen.
std::unique_ptr<ElementEngine> playEngine(int layers = 1)
{
    // The options object is one shared instance, so each engine built by this helper finds 800 x
    // 600 already set before it is created and its layers are added.
    Options::instance()->setGameWidth(800);
    Options::instance()->setGameHeight(600);
    std::unique_ptr<ElementEngine> engine(new ElementEngine(nullptr));
    // Layers are appended in order, so the tests address them by indexes 0 to layers − 1 when
    // adding elements.
    for (int i = 0; i < layers; ++i) {
        engine->addLayer();
    }
    return engine;
}

boost::shared_ptr<EngineTestEntity> bodyEntity(double x, double y, double size)
{
    // makeEntity gives an entity with no physics body, which the bodiless look-ahead case relies
    // on; setting withBody makes one, which the contact, collision and look-ahead tests need for
    // body positions and contacts.
    boost::shared_ptr<EngineTestEntity> e = makeEntity("body", x, y, size);
    e->withBody = true;
    return e;
}

} // namespace

TEST(ElementEngine, TheFirstUpdateSweepsThenEveryTenSeconds)
{
    // At 0.5 s a frame, 20 updates make the 10 s between sweeps, and 19 updates (9.5 s) must not
    // sweep yet.
    TimeStep step(0.5);
    std::unique_ptr<ElementEngine> engine = playEngine();
    // Both entities sit at the same far point, so removing them empties the quadtree nodes that
    // held them, which the pruning and isEmpty checks then look at.
    const auto flagged = makeEntity("a", 3000, 3000, 10);
    const auto kept = makeEntity("b", 3000, 3000, 10);
    flagged->removeMe = true;
    engine->addElement(flagged, 0);
    engine->addElement(kept, 0);

    // The very first update sweeps before it updates: the flagged entity is cleared once and
    // dropped without an update call, the kept one is updated, and the sweep timer starts again
    // from 0.
    engine->update(nullptr, 0);
    EXPECT_EQ(engine->getNumElements(), 1);
    EXPECT_EQ(flagged->clearCalls, 1);
    EXPECT_EQ(flagged->updateCalls, 0);
    EXPECT_EQ(kept->updateCalls, 1);
    EXPECT_EQ(engine->getSweepTimer(), 0.0);
    EXPECT_TRUE(engine->getLayer(0)->noEmptyLeafQuadtree()); // emptied nodes were pruned

    // Flagged now: no longer updated, but in place until the next sweep, 10 s later.
    kept->removeMe = true;
    // 19 frames of 0.5 s make 9.5 s since the last sweep: kept is skipped by every update, so
    // updateCalls stays 1, yet it is still counted as an element.
    for (int i = 0; i < 19; ++i) {
        engine->update(nullptr, 0);
    }
    EXPECT_EQ(kept->updateCalls, 1);
    EXPECT_EQ(engine->getNumElements(), 1);
    // The 20th frame brings the timer to 10 s, so this update sweeps kept out and the layer has
    // nothing left.
    engine->update(nullptr, 0);
    EXPECT_EQ(engine->getNumElements(), 0);
    EXPECT_TRUE(engine->getLayer(0)->isEmpty());
}

TEST(ElementEngine, VisibleUpdatesFollowTheCameras)
{
    // Two layers show that what a camera sees is decided per element on every layer: seen is on
    // layer 0, unseen and always on layer 1.
    std::unique_ptr<ElementEngine> engine = playEngine(2);
    const auto seen = makeEntity("seen", 100, 100, 10);
    const auto unseen = makeEntity("unseen", 5000, 5000, 10);
    const auto always = makeEntity("always", -5000, 5000, 10);
    // Only the static bodies wait for a camera: seen and unseen are updated only when a camera
    // covers them, while always, not static, is updated on every frame whatever the cameras.
    seen->staticBody = true;
    unseen->staticBody = true;
    engine->addElement(seen, 0);
    engine->addElement(unseen, 1);
    engine->addElement(always, 1);

    SpriteCamera first;
    SpriteCamera* one[] = {&first};
    // A default camera covers seen at (100, 100) but not unseen at (5000, 5000), so after one
    // frame the counts are 1, 0 and 1.
    engine->update(one, 1);
    EXPECT_EQ(seen->updateCalls, 1);
    EXPECT_EQ(unseen->updateCalls, 0);
    EXPECT_EQ(always->updateCalls, 1);

    // Two cameras that both see the same entity update it once.
    SpriteCamera second;
    // The second camera at (50, 50) also covers seen; its count rises by one, not two, because an
    // element seen by several cameras is updated once per frame.
    second.setPos(Vector2d(50, 50));
    SpriteCamera* two[] = {&first, &second};
    engine->update(two, 2);
    EXPECT_EQ(seen->updateCalls, 2);
    EXPECT_EQ(unseen->updateCalls, 0);

    // No camera: only the always-updated ones.
    engine->update(nullptr, 0);
    EXPECT_EQ(seen->updateCalls, 2);
    EXPECT_EQ(always->updateCalls, 3);
}

TEST(ElementEngine, ContactsQueuedDuringAStepTakeEffectAfterIt)
{
    // noCollision makes the rules let the pair overlap without the physics pushing them apart,
    // while the pair's effect still runs; rules.ran records each pair run.
    TestContactRules rules;
    rules.effect.noCollision = true;
    std::unique_ptr<ElementEngine> engine = playEngine();
    // Two 40-wide bodies 10 apart overlap from the start, so the first step finds a contact.
    const auto eater = bodyEntity(0, 0, 40);
    const auto meal = bodyEntity(10, 0, 40);
    engine->addElement(eater, 0);
    engine->addElement(meal, 0);

    PhysicsWorld& physics = engine->getPhysics();
    // Stepping the physics alone only queues the contact; no rule runs inside the step, only later
    // in runContacts.
    physics.step(0.016f);
    EXPECT_TRUE(rules.ran.empty());
    ASSERT_FALSE(physics.getContactListener().getQueue().empty());
    // runContacts drains the queue and runs each queued pair; the pair may come in either order,
    // so both orders are accepted.
    physics.runContacts();
    EXPECT_TRUE(physics.getContactListener().getQueue().empty());
    ASSERT_FALSE(rules.ran.empty());
    EXPECT_TRUE((rules.ran[0].first == eater.get() && rules.ran[0].second == meal.get()) ||
                (rules.ran[0].first == meal.get() && rules.ran[0].second == eater.get()));

    // Through the update: the pair overlaps without being pushed apart and its effect runs.
    rules.ran.clear();
    // Ten updates give ten runs and leave the queue empty, so each update runs what its step
    // queued; with noCollision the 10-unit gap stays as it was.
    for (int i = 0; i < 10; ++i) {
        engine->update(nullptr, 0);
    }
    EXPECT_EQ(rules.ran.size(), 10u);
    EXPECT_TRUE(physics.getContactListener().getQueue().empty());
    EXPECT_NEAR(meal->getBodyPos().x - eater->getBodyPos().x, 10.0, 1e-3);
}

TEST(ElementEngine, TheFilterDecidesWhoCollides)
{
    TestContactRules rules;
    std::unique_ptr<ElementEngine> engine = playEngine();
    // Both 40-wide bodies start 10 apart and overlap; solid by default, 30 updates push them to
    // more than 30 apart, and their pair still reaches the rules.
    const auto a = bodyEntity(0, 0, 40);
    const auto b = bodyEntity(10, 0, 40);
    engine->addElement(a, 0);
    engine->addElement(b, 0);

    // Solid pairs are pushed apart, and still queued.
    for (int i = 0; i < 30; ++i) {
        engine->update(nullptr, 0);
    }
    EXPECT_GT(b->getBodyPos().x - a->getBodyPos().x, 30.0);
    EXPECT_FALSE(rules.ran.empty());

    // A pair with no effect on each other never touches.
    rules.effect.noEffect = true;
    rules.ran.clear();
    const auto ghost = bodyEntity(a->getBodyPos().x, 0, 40);
    engine->addElement(ghost, 0);
    engine->update(nullptr, 0);
    for (const auto& pair : rules.ran) {
        EXPECT_TRUE(pair.first != ghost.get() && pair.second != ghost.get());
    }

    // A "goo_only" wall lets other entities through; their pair is queued without effect.
    rules.effect.noEffect = false;
    rules.ran.clear();
    // The goo_only wall at 600 and the walker at 610 overlap; the walker is not pushed and stays
    // at 610, and no rule runs with it.
    const auto wall = circleWall(600, 0, 40, ElementWall::GOO_ONLY);
    const auto walker = bodyEntity(610, 0, 40);
    engine->addElement(wall, 0);
    engine->addElement(walker, 0);
    engine->update(nullptr, 0);
    EXPECT_NEAR(walker->getBodyPos().x, 610.0, 1e-3);
    for (const auto& pair : rules.ran) {
        EXPECT_TRUE(pair.first != walker.get() && pair.second != walker.get());
    }
}

TEST(ElementEngine, RemovingTheWholeEngineAsksNoRulesAndFreesTheBodiesItHeld)
{
    TestContactRules rules;
    std::unique_ptr<ElementEngine> engine = playEngine();
    const auto a = bodyEntity(0, 0, 40);
    engine->addElement(a, 0);
    engine->addElement(bodyEntity(10, 0, 40), 0);
    // One update so the first two bodies form a touching pair and the rules have been asked at
    // least once.
    engine->update(nullptr, 0); // one touching pair
    // Added after the last step: pending in the broad-phase, overlapping the others.
    engine->addElement(bodyEntity(5, 5, 40), 0);
    engine->addElement(circleWall(0, 10, 40, ElementWall::EVERYTHING), 0);
    // The counts taken now must not move during destruction: tearing the engine down asks the
    // rules nothing and runs no pair.
    const int queries = rules.effectQueries;
    const std::size_t ran = rules.ran.size();
    ASSERT_GT(queries, 0);
    // The world is kept alive through its shared pointer so its bodies and contacts can be counted
    // after the engine is gone.
    const boost::shared_ptr<b2World> world = engine->getB2World();

    engine.reset();
    EXPECT_EQ(rules.effectQueries, queries);
    EXPECT_EQ(rules.ran.size(), ran);
    // Only the body of the entity still held outside is left, without contacts.
    EXPECT_EQ(world->GetBodyCount(), 1);
    EXPECT_EQ(world->GetContactCount(), 0);
    // a's body can still be read after the engine is gone and lies within 20 units of its starting
    // y of 0.
    EXPECT_NEAR(a->getBodyPos().y, 0.0, 20.0);
}

TEST(ElementContactListener, RepeatsAreQueuedOnlyBackToBack)
{
    TestContactRules rules;
    const auto a = makeEntity("a", 0, 0, 1);
    const auto b = makeEntity("b", 0, 0, 1);
    const auto c = makeEntity("c", 0, 0, 1);
    ElementContactListener listener;
    // Two adds of the same ordered pair in a row queue it once.
    listener.addContact(a, b);
    listener.addContact(a, b);
    EXPECT_EQ(listener.getQueue().size(), 1u);
    listener.addContact(b, a); // another order is another pair
    // Then a-c and a-b again: this a-b does not follow another a-b, so it is queued, making 4 with
    // b-a.
    listener.addContact(a, c);
    listener.addContact(a, b);
    EXPECT_EQ(listener.getQueue().size(), 4u);
    // A weak pointer whose entity dies at the end of the block: adding it queues nothing and the
    // count stays 4.
    boost::weak_ptr<Element> gone;
    {
        const auto temporary = makeEntity("t", 0, 0, 1);
        gone = temporary;
    }
    listener.addContact(a, gone);
    EXPECT_EQ(listener.getQueue().size(), 4u);

    // Running the queue runs every queued pair, all 4, and empties it.
    listener.runContacts();
    EXPECT_EQ(rules.ran.size(), 4u);
    EXPECT_TRUE(listener.getQueue().empty());
}

TEST(ElementEngine, LayersAndElements)
{
    std::unique_ptr<ElementEngine> engine = playEngine(3);
    const auto e = makeEntity("e", 10, 10, 5);
    // removeElement returns the index of the layer it took the element from; for an element no
    // layer holds it returns the layer count, here 3.
    EXPECT_EQ(engine->removeElement(e), 3); // held by no layer
    engine->addElement(e, 2);
    EXPECT_EQ(engine->findElementLayer(e.get()), 2);
    EXPECT_EQ(engine->removeElement(e), 2);
    // findElementLayer gives −1 once no layer holds the element.
    EXPECT_EQ(engine->findElementLayer(e.get()), -1);
    EXPECT_TRUE(engine->isEmpty());

    Layer* const middle = engine->getLayer(1);
    // removeLayer hands out by unique_ptr the very layer the engine held, and the engine shrinks
    // to 2; addLayer with an index puts it back at that position, here 0.
    std::unique_ptr<Layer> taken = engine->removeLayer(1);
    EXPECT_EQ(taken.get(), middle);
    EXPECT_EQ(engine->getNumLayers(), 2);
    engine->addLayer(0, std::move(taken));
    EXPECT_EQ(engine->getLayer(0), middle);
    // An index past the last layer gives null.
    EXPECT_EQ(engine->removeLayer(7), nullptr);
}

TEST(ElementEngine, TheTwoDrawGroupsDrawEveryLayerOnce)
{
    std::unique_ptr<ElementEngine> engine = playEngine(3);
    // Layer 1 draws above and layer 2 is unsorted; being unsorted does not move layer 2 into the
    // draw-above group.
    engine->getLayer(1)->setDrawAbove(true);
    engine->getLayer(2)->setSortedDraw(false);
    std::vector<boost::shared_ptr<EngineTestEntity>> shown;
    for (int i = 0; i < 3; ++i) {
        // The entities at x 0, 10 and 20, one per layer, all lie inside the 800 x 600 rectangle
        // passed to the draw calls.
        shown.push_back(makeEntity("e", 10.0 * i, 0, 5));
        engine->addElement(shown.back(), i);
    }
    SpriteCamera camera;
    // The first group draws layers 0 and 2; layer 1 waits for the draw-above call, after which
    // each entity has drawn exactly once.
    engine->drawDontDrawAboveLayers(&camera, 0, 0, 800, 600);
    EXPECT_EQ(shown[0]->draws, 1);
    EXPECT_EQ(shown[1]->draws, 0);
    EXPECT_EQ(shown[2]->draws, 1);
    engine->drawDrawAboveLayers(&camera, 0, 0, 800, 600);
    for (const auto& e : shown) {
        EXPECT_EQ(e->draws, 1);
    }
}

TEST(ElementEngine, DecorationsOfOneAnimationShareASprite)
{
    // These pictures supply the worldtest_swirl animation and the rock image the decorations name.
    installTestPictures();
    std::unique_ptr<ElementEngine> engine = playEngine();
    std::vector<boost::shared_ptr<ElementDecoration>> swirls;
    for (int i = 0; i < 3; ++i) {
        boost::shared_ptr<ElementDecoration> d(new ElementDecoration());
        d->setAnimationName("worldtest_swirl");
        d->setPos(Vector2d(100.0 * i, 0));
        engine->addElement(d, 0);
        swirls.push_back(d);
    }
    boost::shared_ptr<ElementDecoration> still(new ElementDecoration());
    still->setImageName("rock");
    engine->addElement(still, 0);
    // Before the post-load pass each decoration owns a sprite of its own.
    ASSERT_NE(swirls[0]->getSprite(), nullptr);
    ASSERT_NE(swirls[0]->getSprite(), swirls[1]->getSprite());

    // With false, initPostLoadVars gathers the three decorations playing one animation into a
    // single tile animation: they then share one sprite and are updated centrally, while the still
    // image is left as it was.
    engine->initPostLoadVars(false);
    EXPECT_EQ(engine->getNumTileAnimations(), 1);
    EXPECT_EQ(swirls[0]->getSprite(), swirls[1]->getSprite());
    EXPECT_EQ(swirls[1]->getSprite(), swirls[2]->getSprite());
    EXPECT_TRUE(swirls[0]->getCentralAnimUpdate());
    EXPECT_FALSE(still->getCentralAnimUpdate());
}

TEST(ElementEngine, ClosestEntitySearchesCarryTheBestAcrossLayers)
{
    std::unique_ptr<ElementEngine> engine = playEngine(3);
    const auto self = makeEntity("self", 0, 0, 20);
    const auto far = makeEntity("far", 180, 0, 20);  // edges 160 apart
    const auto near = makeEntity("near", 0, 90, 20); // edges 70 apart
    engine->addElement(self, 0);
    engine->addElement(far, 0);
    engine->addElement(near, 2);
    // Size 20 entities are measured edge to edge: far is 180 − 20 = 160 away and near 90 − 20 =
    // 70, so with a limit of 100 only near qualifies, although it is on layer 2 and self on layer
    // 0.
    EXPECT_EQ(engine->getClosestEntity(self.get(), nullptr, 100, false).get(), near.get());
    // A limit of 50 is below both 70 and 160, and a limit of 0 finds nothing either.
    EXPECT_EQ(engine->getClosestEntity(self.get(), nullptr, 50, false).get(), nullptr);
    EXPECT_EQ(engine->getClosestEntity(self.get(), nullptr, 0, false).get(), nullptr);

    // Area ratio x 100 + distance: "far" (ratio 1, distance 160) loses to a smaller, nearer
    // entity of a later layer only when its score is lower.
    self->area = 100;
    far->area = 100; // 260
    near->area = 50; // 200 + 70 = 270
    // The ratio is self's area over the other's, 100/100 = 1 for far; the lowest score wins, so
    // far's 260 beats near's 270 although near is closer.
    EXPECT_EQ(engine->getClosestEntityWithArea(self.get(), nullptr, 500, nullptr, 0, 1000).get(),
              far.get());
    near->area = 80; // 125 + 70 = 195
    // near at area 80 has ratio 100/80 = 1.25, giving 125 + 70 = 195, which now beats 260.
    EXPECT_EQ(engine->getClosestEntityWithArea(self.get(), nullptr, 500, nullptr, 0, 1000).get(),
              near.get());

    std::list<boost::shared_ptr<Element>> found;
    std::list<int> layers;
    // The last argument picks layers by index, here layer 2 only, so near is the one element found
    // and the parallel list gives its layer, 2.
    engine->getVisualIntersecting(200, 100, -100, -100, found, layers, {false, false, true});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().get(), near.get());
    EXPECT_EQ(layers, std::list<int>{2});
}

namespace {

// A look-ahead subject reporting fixed edges and the velocity the test sets; whether it has a body
// is read from the entity, which the bodiless case below depends on.
class TestLookAhead : public LookAheadSubject {
public:
    explicit TestLookAhead(EngineTestEntity* e) : entity(e) {}
    ElementEntityBase* getEntity() override { return entity; }
    bool affectElement(Element*) override { return true; }
    double getMaxSpeed() override { return 0.0; }
    bool hasBody() override { return entity->body != nullptr; }
    Vector2d getVelocity() override { return velocity; }
    bool getDirectedTravel() override { return false; }
    // The time argument is ignored: the sides stay at ±0.5 and only the front edge varies, through
    // frontEdge, which the last case sets to minus infinity.
    void getEdges(double, Vector2d& sideA, Vector2d& sideB, double& front) override
    {
        sideA = Vector2d(0, -0.5);
        sideB = Vector2d(0, 0.5);
        front = frontEdge;
    }

    EngineTestEntity* entity;
    Vector2d velocity;
    double frontEdge = 0.5;
};

} // namespace

TEST(ElementEngine, LookAheadFindsWhatLiesAheadButNeverItself)
{
    std::unique_ptr<ElementEngine> engine = playEngine();
    const auto mover = bodyEntity(0, 0, 40);
    // The wall's centre is at 300 and its diameter 100, so its near edge is at 250.
    const auto wall = circleWall(300, 0, 100, ElementWall::EVERYTHING);
    engine->addElement(mover, 0);
    engine->addElement(wall, 0);
    TestLookAhead subject(mover.get());
    subject.velocity = Vector2d(400, 0); // half of it, 200 a second, plus 20 of front

    boost::shared_ptr<Element> hit;
    Vector2d point(-1, -1);
    Vector2d normal(-1, -1);
    // A 1.5 s look: 1.5 × 200 = 300, plus 20 of front, reaches 320, past the edge at 250, so the
    // wall is hit at x 250 with its normal pointing back along −x.
    engine->intersectFuture(subject, 1.5, 0.0, hit, point, normal);
    ASSERT_EQ(hit.get(), wall.get());
    EXPECT_NEAR(point.x, 250.0, 0.5);
    EXPECT_NEAR(normal.x, -1.0, 1e-3);

    // Too short a look (120 units): nothing, and the outputs keep their values.
    point = Vector2d(-1, -1);
    // 0.5 s gives 100 + 20 = 120, short of 250; hit is cleared but point keeps the value it held.
    engine->intersectFuture(subject, 0.5, 0.0, hit, point, normal);
    EXPECT_EQ(hit.get(), nullptr);
    EXPECT_EQ(point, Vector2d(-1, -1));

    // Standing still it looks where it faces (angle 0), as far as the minimum distance.
    subject.velocity = Vector2d();
    // With zero velocity the 300 minimum distance is used, which reaches the edge at 250.
    engine->intersectFuture(subject, 1.0, 300.0, hit, point, normal);
    EXPECT_EQ(hit.get(), wall.get());

    // Without a body nothing is looked for.
    const auto bodiless = makeEntity("x", 0, 0, 40);
    TestLookAhead none(bodiless.get());
    hit = wall;
    point = Vector2d(7, 7);
    // hit was preset to the wall and point to (7, 7): with no body, hit is cleared and point is
    // left untouched.
    engine->intersectFuture(none, 1.0, 300.0, hit, point, normal);
    EXPECT_EQ(hit.get(), nullptr);
    EXPECT_EQ(point, Vector2d(7, 7));

    // A ray that does not end in the world finds nothing (Box2D would abort on it).
    subject.frontEdge = -std::numeric_limits<double>::infinity();
    hit = wall;
    engine->intersectFuture(subject, 1.0, 300.0, hit, point, normal);
    EXPECT_EQ(hit.get(), nullptr);
}

TEST(ElementEngine, BodiesWithUnusableValuesAreNotBuilt)
{
    std::unique_ptr<ElementEngine> engine = playEngine();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case gives a wall's centre and diameter and whether a body is expected: NaN, infinite
    // or 1e12 coordinates and a NaN diameter get none.
    const struct {
        double x, y, diameter;
        bool built;
    } cases[] = {
        {10, 10, 40, true},
        {nan, 0, 40, false},
        {0, std::numeric_limits<double>::infinity(), 40, false},
        {1e12, 0, 40, false},
        {0, 0, nan, false},
    };
    for (const auto& c : cases) {
        const auto wall = circleWall(c.x, c.y, c.diameter, ElementWall::EVERYTHING);
        engine->addElement(wall, 0);
        // The streamed values name the failing case in the test output.
        EXPECT_EQ(wall->getB2Body() != nullptr, c.built) << c.x << " " << c.y << " " << c.diameter;
    }
    // An update must still run with the bodiless walls in the layer.
    engine->update(nullptr, 0);
}

TEST(Layer, PrioritiesAtTheTopOfTheRangeDoNotOverflow)
{
    // INT_MAX is the top; in play the gap added is 1000, as low shows: −5 + 1000 = 995.
    const int top = std::numeric_limits<int>::max();
    std::unique_ptr<ElementEngine> engine = playEngine();
    Layer& played = *engine->getLayer(0);
    const auto high = makeEntity("high", 0, 0, 1);
    // top − 10 + 1000 would pass INT_MAX, so the priority is held at INT_MAX instead of wrapping.
    high->setDrawPriority(top - 10);
    played.addExtraPriorityGap(*high);
    EXPECT_EQ(high->getDrawPriority(), top);
    const auto low = makeEntity("low", 0, 0, 1);
    low->setDrawPriority(-5);
    played.addExtraPriorityGap(*low);
    EXPECT_EQ(low->getDrawPriority(), 995);

    // A separate editing engine: while editing, no gap is added.
    ElementEngine editor(nullptr);
    editor.setEditing(true);
    Layer& edited = *editor.addLayer();
    edited.addElement(high);
    EXPECT_EQ(edited.getElementWithPriority(top).get(), high.get());
    // Asked twice for a new front priority when INT_MAX is taken, the layer returns INT_MAX both
    // times rather than wrapping.
    EXPECT_EQ(edited.createNewFrontPriority(), top);
    EXPECT_EQ(edited.createNewFrontPriority(), top);
    edited.addExtraPriorityGap(*low);
    EXPECT_EQ(low->getDrawPriority(), 995); // no gap while editing
}

// An editing engine with five entities in a row on its last layer, priorities 0 to 4.
struct EditedRow {
    explicit EditedRow(int layers)
    {
        engine.setEditing(true);
        for (int i = 0; i < layers; ++i) {
            engine.addLayer();
        }
        for (int i = 0; i < 5; ++i) {
            all.push_back(makeEntity("e", 10.0 * i, 0, 4));
            all.back()->setDrawPriority(i);
            engine.addElement(all.back(), layers - 1);
        }
    }
    // The last layer's elements in the order the level files keep.
    std::vector<boost::shared_ptr<Element>> order() const
    {
        // getUnsortedElements gives the layer's elements in its stored order, which the tests
        // compare before and after their changes.
        std::vector<boost::shared_ptr<Element>> listed;
        engine.getLayer(engine.getNumLayers() - 1)
            ->getUnsortedElements(-1000, -1000, 1000, 1000, listed);
        return listed;
    }

    ElementEngine engine{nullptr};
    std::vector<boost::shared_ptr<Element>> all;
};

// What the editor's undo relies on: an element taken out and put back at its place leaves
// the layer listing its elements (the order the level files keep) as before.
TEST(ElementEngine, ElementsPutBackAtTheirPlaceKeepTheOrder)
{
    EditedRow row(1);
    ElementEngine& engine = row.engine;
    const std::vector<boost::shared_ptr<Element>>& all = row.all;
    const std::vector<boost::shared_ptr<Element>> before = row.order();
    // removeElementKeepPlace returns where the element was: its layer, and what restoreElement
    // needs to put it back at that spot.
    const ElementPlace second = engine.removeElementKeepPlace(all[1]);
    const ElementPlace fourth = engine.removeElementKeepPlace(all[3]);
    EXPECT_EQ(second.layer, 0);
    // Once taken out the element is in no layer and its priority slot, 1, is empty.
    EXPECT_EQ(engine.findElementLayer(all[1].get()), -1);
    EXPECT_EQ(engine.getLayer(0)->getElementWithPriority(1), nullptr);
    // Put back last-removed first; afterwards the listing equals the one taken before any removal
    // and slot 1 holds all[1] again.
    engine.restoreElement(all[3], fourth);
    engine.restoreElement(all[1], second);
    EXPECT_EQ(row.order(), before);
    EXPECT_EQ(engine.getLayer(0)->getElementWithPriority(1), all[1]);

    const auto loose = makeEntity("loose", 0, 0, 4);
    // An element no layer holds gives a place with layer −1.
    EXPECT_EQ(engine.removeElementKeepPlace(loose).layer, -1);
}

// The editor's change of an element for its edited copy, and back: the copy takes the
// element's priority entry, and the element comes back to its place in the node's order.
TEST(ElementEngine, ReplacingHandsThePriorityEntryOverAndBack)
{
    EditedRow row(2);
    ElementEngine& engine = row.engine;
    const std::vector<boost::shared_ptr<Element>>& all = row.all;
    const std::vector<boost::shared_ptr<Element>> before = row.order();
    const boost::shared_ptr<Element> copy = all[2]->clone();
    // The clone is moved to (500, 300), so it need not land in the quadtree node that held the
    // original.
    copy->setPos(DOZE::Vector2d(500, 300));
    int layer = -1;
    Quadtree* node = nullptr;
    // findElement gives the layer and the quadtree node that hold the element, and replaceElement
    // takes both.
    ASSERT_TRUE(engine.findElement(all[2].get(), layer, node));
    // The copy takes all[2]'s priority entry, 2, and the element count stays 5; the returned place
    // records the original's layer and neighbours.
    const ElementPlace place = engine.replaceElement(all[2], layer, node, copy);
    EXPECT_EQ(place.layer, 1);
    EXPECT_EQ(engine.findElementLayer(all[2].get()), -1);
    EXPECT_EQ(engine.findElementLayer(copy.get()), 1);
    EXPECT_EQ(engine.getLayer(1)->getElementWithPriority(2), copy);
    EXPECT_EQ(engine.getNumElements(), 5);

    ASSERT_TRUE(engine.findElement(copy.get(), layer, node));
    // Passing place.neighbours puts all[2] back between the same elements, so the listing equals
    // the one taken before.
    engine.replaceElement(copy, layer, node, all[2], place.neighbours);
    EXPECT_EQ(row.order(), before);
    EXPECT_EQ(engine.getLayer(1)->getElementWithPriority(2), all[2]);
    EXPECT_EQ(engine.findElementLayer(copy.get()), -1);

    // A copy of another priority leaves the old entry empty and takes its own.
    const boost::shared_ptr<Element> raised = all[4]->clone();
    // The raised copy has priority 7: entry 4 is left empty, 7 is filled, and the highest used
    // priority becomes 7.
    raised->setDrawPriority(7);
    ASSERT_TRUE(engine.findElement(all[4].get(), layer, node));
    engine.replaceElement(all[4], layer, node, raised);
    EXPECT_EQ(engine.getLayer(1)->getElementWithPriority(4), nullptr);
    EXPECT_EQ(engine.getLayer(1)->getElementWithPriority(7), raised);
    EXPECT_EQ(engine.getLayer(1)->getHighestUsedPriority(), 7);
    // A node that does not hold the element: it is removed wherever it is, the copy added.
    const boost::shared_ptr<Element> again = all[0]->clone();
    // The node comes from layer 0, which does not hold all[0]; the element is still removed and
    // the copy added to layer 1.
    engine.replaceElement(all[0], 1, engine.getLayer(0)->getUpdateRoot(all[0].get()), again);
    EXPECT_EQ(engine.findElementLayer(all[0].get()), -1);
    EXPECT_EQ(engine.findElementLayer(again.get()), 1);
}

// The layer finds an element's entry through the element's own record of it: after the
// entries moved, removing an element empties its entry and no other; an element that outlives
// its layer keeps no record of the layer's table and joins another table afresh.
TEST(Layer, ElementsRecordTheirPriorityEntryThroughMovesAndLayers)
{
    EditedRow row(1);
    ElementEngine& engine = row.engine;
    const std::vector<boost::shared_ptr<Element>>& all = row.all;
    Layer& layer = *engine.getLayer(0);
    // Moving all[0] from 0 to 4 shifts all[1] to all[4] down one, onto priorities 0 to 3, and
    // all[0] takes 4.
    layer.moveDrawPriority(all[0], 4);
    // all[2], now at priority 1, is removed from layer 0; its entry empties and the others stay
    // where the move left them.
    EXPECT_EQ(engine.removeElement(all[2]), 0);
    EXPECT_EQ(layer.getElementWithPriority(1), nullptr);
    const std::pair<int, std::size_t> kept[] = {{0, 1}, {2, 3}, {3, 4}, {4, 0}};
    for (const auto& [priority, index] : kept) {
        EXPECT_EQ(layer.getElementWithPriority(priority), all[index]) << priority;
    }
    // setPrioritySlots writes all[1] into 4 and all[0] into 0; removing all[1] then empties 4, so
    // its own record followed the write.
    layer.setPrioritySlots(0, 4, {{4, all[1]}, {0, all[0]}});
    EXPECT_EQ(engine.removeElement(all[1]), 0);
    EXPECT_EQ(layer.getElementWithPriority(4), nullptr);
    EXPECT_EQ(layer.getElementWithPriority(0), all[0]);

    const boost::shared_ptr<Element> survivor = all[0];
    ASSERT_NE(survivor->getPrioritySlot().table, nullptr);
    // The layer is destroyed while survivor is still held; survivor's record of the table is
    // cleared rather than left pointing at the destroyed table.
    engine.removeLayer(0).reset();
    EXPECT_EQ(survivor->getPrioritySlot().table, nullptr);
    ElementEngine other(nullptr);
    other.setEditing(true);
    other.addLayer();
    // survivor, at priority 0, joins the new layer's table afresh; removing it empties that entry
    // and clears its record again.
    other.addElement(survivor, 0);
    EXPECT_EQ(other.getLayer(0)->getElementWithPriority(0), survivor);
    EXPECT_EQ(other.removeElement(survivor), 0);
    EXPECT_EQ(other.getLayer(0)->getElementWithPriority(0), nullptr);
    EXPECT_EQ(survivor->getPrioritySlot().table, nullptr);
}

TEST(Layer, MovingADrawPriorityShiftsTheSlotsBetween)
{
    ElementEngine engine(nullptr);
    engine.setEditing(true);
    Layer& layer = *engine.addLayer();
    std::vector<boost::shared_ptr<Element>> slot;
    for (int i = 0; i < 5; ++i) {
        slot.push_back(makeEntity("e", 0, 0, 4));
        // Priorities 0, 1, 2, 3 and 6 leave slots 4 and 5 empty, so the lowest and highest used
        // are 0 and 6.
        slot.back()->setDrawPriority(i == 4 ? 6 : i); // slots 4 and 5 empty
        layer.addElement(slot.back());
    }
    EXPECT_EQ(layer.getLowestUsedPriority(), 0);
    EXPECT_EQ(layer.getHighestUsedPriority(), 6);
    // A snapshot of slots 0 to 6, empty ones included, which is put back at the end.
    const Layer::PrioritySlots kept = layer.getPrioritySlots(0, 6);
    // Moving slot[1] from 1 to 6 shifts slots 2 to 6 down one: 2 to 1, 3 to 2, the empty 4 and 5
    // to 3 and 4, and 6 to 5.
    layer.moveDrawPriority(slot[1], 6);
    // 2, 3 and the element at 6 move one down; the empty slots come along.
    const std::vector<int> up = {0, 6, 1, 2, 5};
    for (std::size_t i = 0; i < slot.size(); ++i) {
        EXPECT_EQ(slot[i]->getDrawPriority(), up[i]) << i;
        EXPECT_EQ(layer.getElementWithPriority(up[i]), slot[i]) << i;
    }
    // Moving it back to 0 shifts slots 0 to 5 up one: 0 to 1, 1 to 2, 2 to 3, the empty slots to 4
    // and 5, and 5 to 6.
    layer.moveDrawPriority(slot[1], 0);
    const std::vector<int> down = {1, 0, 2, 3, 6};
    for (std::size_t i = 0; i < slot.size(); ++i) {
        EXPECT_EQ(slot[i]->getDrawPriority(), down[i]) << i;
    }
    // Restoring the snapshot puts every element back at its first priority and leaves slot 4
    // empty.
    layer.setPrioritySlots(0, 6, kept);
    for (std::size_t i = 0; i < slot.size(); ++i) {
        EXPECT_EQ(slot[i]->getDrawPriority(), i == 4 ? 6 : static_cast<int>(i)) << i;
        EXPECT_EQ(layer.getElementWithPriority(slot[i]->getDrawPriority()), slot[i]) << i;
    }
    EXPECT_EQ(layer.getElementWithPriority(4), nullptr);
}

// Entity pictures: move-speed bounds and the speed multiplier, image cells and the
// small-size picture, animation sounds and drawing order, the goo's head and eyes, and the
// placement an entity gives its picture.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "dozeanimation.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozeimagemaps.h"
#include "dozetimer.h"
#include "entitytestsupport.h"
#include "visualrepanimations.h"
#include "visualrepgoo.h"
#include "visualrepimages.h"

using entitytest::GameScope;
using entitytest::makeEntity;

namespace {

// Records the multipliers that the base hands down.
class MultiplierProbe : public VisualRep {
public:
    VisualRep* clone() const override { return new MultiplierProbe(*this); }
    // Every multiplier is stored in call order, so the test can see both when one is passed down
    // and what it is.
    void setScaleMultiplier(double m) override { multipliers.push_back(m); }
    std::vector<double> multipliers;
};

// An animation definition of that name and priority, without frames.
std::string definitionWithPriority(int priority)
{
    // The name depends only on the priority, so cases that share a priority share one definition
    // in the global animation store.
    const std::string name = "test_priority_" + std::to_string(priority);
    DOZE::AnimationDefs::instance()->addAnimation(name);
    DOZE::AnimationDefs::get(name)->setPriority(priority);
    return name;
}

// Records the placements it receives and how often it is prepared after one.
class PlacementProbe : public VisualRep {
public:
    explicit PlacementProbe(bool readsEntity) : readsEntity(readsEntity) {}
    VisualRep* clone() const override { return new PlacementProbe(*this); }
    void setPos(const DOZE::Vector2d& pos) override
    {
        // Only setPos counts as a placement. The other setters just store what they receive, for
        // the checks that follow.
        ++placements;
        placed.pos = pos;
    }
    void setAngle(double degrees) override { placed.angle = degrees; }
    void setFlip(bool, bool y) override { placed.flipY = y; }
    void setScaleDraw(double scale) override { placed.drawScale = scale; }
    void setMiniVars(double size, bool keep) override
    {
        placed.miniSize = size;
        placed.miniKeep = keep;
    }
    // This counts each time the entity prepares the picture without advancing its animation.
    void updateDontAnim(ElementEntity*) override { ++prepared; }
    bool readsEntityBeyondPlacement() const override { return readsEntity; }

    bool readsEntity;
    int placements = 0;
    int prepared = 0;
    Placement placed;
};

// An entity showing the probe as its active picture.
boost::shared_ptr<ElementEntity> entityShowing(PlacementProbe* probe)
{
    boost::shared_ptr<ElementEntity> entity = makeEntity(400.0, DOZE::Vector2d(10.0, 20.0));
    entity->addVisualRep(probe);
    // calcOtherVars runs before the tests place the picture, so they see the entity's derived
    // size.
    entity->calcOtherVars();
    return entity;
}

std::vector<int> priorities(const VisualRepAnimations& picture)
{
    std::vector<int> result;
    for (int i = 0; i < picture.getNumSprites(); ++i) {
        result.push_back(picture.getSprite(i)->getPriority());
    }
    return result;
}

} // namespace

TEST(EntityPictures, MoveSpeedBoundsIncludeBothEnds)
{
    MultiplierProbe picture;
    picture.setMoveSpeedBounds(0.0, 50.0);
    // Both ends are inside the bounds; anything past them by 0.0001 is not.
    EXPECT_TRUE(picture.inMoveSpeedBounds(0.0));
    EXPECT_TRUE(picture.inMoveSpeedBounds(50.0));
    EXPECT_FALSE(picture.inMoveSpeedBounds(50.0001));
    EXPECT_FALSE(picture.inMoveSpeedBounds(-0.0001));
    // init resets the bounds to 0 through 1e8, again with both ends included.
    picture.init();
    EXPECT_TRUE(picture.inMoveSpeedBounds(1e8));
    EXPECT_FALSE(picture.inMoveSpeedBounds(1.0001e8));
}

TEST(EntityPictures, MoveSpeedGivesAClampedMultiplierOnlyWhenAsked)
{
    MultiplierProbe picture;
    picture.setMoveSpeed(20.0);
    // Without scale-to-move-speed turned on, setMoveSpeed passes no multiplier at all.
    EXPECT_TRUE(picture.multipliers.empty());
    picture.setScaleToMoveSpeed(true, 100.0, 0.5, 2.0);
    for (double speed : {20.0, 150.0, 1000.0}) {
        picture.setMoveSpeed(speed);
    }
    ASSERT_EQ(picture.multipliers.size(), 3u);
    // The multiplier is speed / 100, clamped to [0.5, 2]: 20 gives 0.2, raised to 0.5; 150 gives
    // 1.5; 1000 gives 10, cut to 2.
    EXPECT_DOUBLE_EQ(picture.multipliers[0], 0.5);
    EXPECT_DOUBLE_EQ(picture.multipliers[1], 1.5);
    EXPECT_DOUBLE_EQ(picture.multipliers[2], 2.0);
}

TEST(EntityPictures, ImageCellsMeasureAndChooseTheSmallPicture)
{
    VisualRepImages empty;
    // With no images, the extents start reversed at ±10000, so the first image sets them.
    EXPECT_EQ(empty.getNaturalExtentX1(), 10000);
    EXPECT_EQ(empty.getNaturalExtentX2(), -10000);
    EXPECT_EQ(empty.getNaturalExtentY1(), 10000);
    EXPECT_EQ(empty.getNaturalExtentY2(), -10000);
    EXPECT_EQ(empty.getLargestSourceWidth(), 0.0);
    EXPECT_EQ(empty.getLargestSourceHeight(), 0.0);

    VisualRepImages picture;
    picture.addImage("no such cell");
    // A cell name that is not found adds no sprite.
    EXPECT_EQ(picture.getNumSprites(), 0);
    picture.addImage("goopupils"); // 12 x 12 in the demo data
    picture.addImage("goohead");   // 96 x 96
    ASSERT_EQ(picture.getNumSprites(), 2);
    // The extents come from the largest image, centred: 96 wide gives -48 to 48.
    EXPECT_EQ(picture.getNaturalExtentX1(), -48);
    EXPECT_EQ(picture.getNaturalExtentX2(), 48);
    EXPECT_EQ(picture.getNaturalExtentY2(), 48);
    EXPECT_EQ(picture.getLargestSourceWidth(), 96.0);

    picture.setMiniVars(10.0, false);
    // setMiniVars switches to the small picture only if one has been set.
    EXPECT_FALSE(picture.isShowingMini()) << "no small-size sprite yet";
    picture.setMiniImage(10.0, "gooeyes");
    picture.setMiniVars(10.0, false);
    EXPECT_TRUE(picture.isShowingMini());
    // A size of 10.01 is over the threshold of 10; the small picture stays only while keep is
    // true.
    picture.setMiniVars(10.01, true);
    EXPECT_TRUE(picture.isShowingMini()) << "kept while being eaten";
    picture.setMiniVars(10.01, false);
    EXPECT_FALSE(picture.isShowingMini());
}

TEST(EntityPictures, LockedColourFollowsOnlyTheAlpha)
{
    VisualRepImages picture;
    picture.addImage("goohead");
    picture.addImageLockColour("goohead", DOZE::Colour(0.2f, 0.4f, 0.6f, 1.0f));
    picture.setBlitColour(1.0f, 0.0f, 0.0f, 0.5f);
    float r = 0, g = 0, b = 0, a = 0;
    picture.getSprite(0)->getBlitColour(r, g, b, a);
    EXPECT_EQ(std::vector<float>({r, g, b, a}), std::vector<float>({1.0f, 0.0f, 0.0f, 0.5f}));
    picture.getSprite(1)->getBlitColour(r, g, b, a);
    // The locked sprite keeps its own red, green and blue and takes only the blit alpha, 0.5.
    EXPECT_EQ(std::vector<float>({r, g, b, a}), std::vector<float>({0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST(EntityPictures, TimedSoundsPlayWhenTheAnimationPassesThem)
{
    struct Case {
        double prev, now, t;
        bool plays;
    };
    // The cases show a sound plays when its time falls in [prev, now). When the animation wraps
    // (now < prev), it plays for times at or after prev, or before now. When prev equals now,
    // nothing plays.
    const Case cases[] = {
        {0.2, 0.5, 0.2, true},   {0.2, 0.5, 0.49, true},  {0.2, 0.5, 0.5, false},
        {0.2, 0.5, 0.1, false},  {0.9, 0.1, 0.95, true},  {0.9, 0.1, 0.05, true},
        {0.9, 0.1, 0.5, false},  {0.9, 0.1, 0.9, true},   {0.9, 0.1, 0.1, false},
        {0.3, 0.3, 0.3, false},  {0.0, 0.0, 0.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisualRepAnimations::soundDue(c.prev, c.now, c.t), c.plays)
            << "prev " << c.prev << " now " << c.now << " sound at " << c.t;
    }
}

TEST(EntityPictures, SpritesAreSortedOnlyWhenAPriorityFalls)
{
    struct Case {
        std::vector<int> given;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {{0, 0, 2}, {0, 0, 2}},
        {{3, 1}, {1, 3}},
        {{-5}, {-5}},
        {{2, 5, 1, 4}, {1, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        VisualRepAnimations picture;
        for (int priority : c.given) {
            // Sprites are added in the given order; sortSprites then puts them in ascending
            // priority.
            picture.addAnimation(definitionWithPriority(priority));
        }
        picture.sortSprites();
        EXPECT_EQ(priorities(picture), c.drawn);
    }
    VisualRepAnimations none;
    none.addAnimation("no such animation");
    EXPECT_EQ(none.getNumSprites(), 0);
    // An animation name that is not found adds no sprite, and a picture with no sprites reports
    // itself done.
    EXPECT_TRUE(none.doneAnimation());
}

TEST(EntityPictures, ScaleToMoveSpeedReachesEveryAnimationAndACopyPlaysItsOwn)
{
    VisualRepAnimations picture;
    picture.addAnimation("goo");
    picture.setMiniAnimation(5.0, "eyelid");
    picture.setScaleToMoveSpeed(true, 2.0, 0.1, 10.0);
    // A move speed of 4 with a base of 2 gives a multiplier of 2, inside [0.1, 10]. It reaches the
    // main animation and the small-size one.
    picture.setMoveSpeed(4.0);
    EXPECT_DOUBLE_EQ(picture.getSprite(0)->getAnimation()->getSpeedMult(), 2.0);
    EXPECT_DOUBLE_EQ(picture.getMiniSprite()->getAnimation()->getSpeedMult(), 2.0);

    std::unique_ptr<VisualRep> copy(picture.clone());
    auto* copied = dynamic_cast<VisualRepAnimations*>(copy.get());
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->getNumSprites(), 1);
    // The copy has an animation object of its own, which still uses the same shared definition.
    EXPECT_NE(copied->getSprite(0)->getAnimation(), picture.getSprite(0)->getAnimation());
    EXPECT_EQ(copied->getSprite(0)->getAnimation()->getAnimationDef(), DOZE::AnimationDefs::get("goo"));
}

TEST(GooPicture, HeadNeverTurnsFasterThanItsLimitAndStaysInOneTurn)
{
    double angle = 0.0, velocity = 0.0;
    double fastest = 0.0;
    // Long chases of a target that jumps around, with a large and a normal frame step.
    const double targets[] = {179.0, 181.0, 10.0, 350.0, 90.0, 270.0};
    for (double dt : {0.016, 0.1}) {
        for (double target : targets) {
            for (int frame = 0; frame < 200; ++frame) {
                VisualRepGoo::turnHead(angle, velocity, target, dt);
                fastest = std::max(fastest, std::fabs(velocity));
                // turnHead keeps the angle inside [0, 360) on every frame, even with the large
                // step of 0.1.
                ASSERT_GE(angle, 0.0);
                ASSERT_LT(angle, 360.0);
            }
        }
    }
    // Across all frames the speed reaches exactly the limit and never goes past it.
    EXPECT_DOUBLE_EQ(fastest, VisualRepGoo::HEAD_MAX_SPEED);

    // At rest on its target the head is first pushed the positive way, then brakes back:
    // it ends the frame a little past the target, never before it.
    angle = 45.0;
    velocity = 0.0;
    VisualRepGoo::turnHead(angle, velocity, 45.0, 0.016);
    EXPECT_GT(angle, 45.0);
    EXPECT_LT(angle, 45.01);

    // Settles on its target.
    angle = 0.0;
    velocity = 0.0;
    for (int frame = 0; frame < 500; ++frame) {
        VisualRepGoo::turnHead(angle, velocity, 120.0, 0.016);
    }
    // 500 frames of 0.016 s is 8 seconds, enough for the head to settle within a degree.
    EXPECT_NEAR(angle, 120.0, 1.0);
}

TEST(GooPicture, EyesLookTogetherWithinAQuarterTurnOfTheHead)
{
    struct Case {
        double look1, look2;
        double clamped1, clamped2;
    };
    // A single look past ±90 is clamped on its own, and exactly ±90 is left alone. In the cases
    // where both looks pass the limit on opposite sides, both end on the first one's side.
    const Case cases[] = {
        {-120, 100, -90, -90}, {100, -100, 90, 90}, {30, 120, 30, 90},   {30, -120, 30, -90},
        {-100, 50, -90, 50},   {95, 80, 90, 80},    {-90, 90, -90, 90},  {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double a = c.look1, b = c.look2;
        VisualRepGoo::clampLookPair(a, b);
        EXPECT_EQ(a, c.clamped1) << c.look1 << ", " << c.look2;
        EXPECT_EQ(b, c.clamped2) << c.look1 << ", " << c.look2;
    }
    // 600 degrees per second: 9.6 per frame, stopping exactly on the target.
    EXPECT_DOUBLE_EQ(VisualRepGoo::approach(0.0, 30.0, 9.6), 9.6);
    // approach moves by at most the step and stops on the target instead of passing it.
    EXPECT_DOUBLE_EQ(VisualRepGoo::approach(28.0, 30.0, 9.6), 30.0);
    EXPECT_DOUBLE_EQ(VisualRepGoo::approach(0.0, -5.0, 9.6), -5.0);
}

TEST(GooPicture, TheHeadFollowsTravelAndThePupilsTheHelperTarget)
{
    GameScope game;
    boost::shared_ptr<b2World> world = entitytest::makeWorld();
    boost::shared_ptr<ElementEntity> goo = makeEntity(5000.0);
    entitytest::addBody(goo, world);
    VisualRepGoo picture;
    picture.setPos(goo->getPos());

    // Slower than 5 pixels per second: no direction is kept.
    goo->getB2Body()->SetLinearVelocity(b2Vec2(0.1f, 0.0f)); // 3.3 pixels per second
    picture.update(goo.get());
    EXPECT_EQ(picture.getNumRecentDirections(), 0u);

    // Travelling straight up (y grows downward): the head heads for 90 degrees.
    goo->getB2Body()->SetLinearVelocity(b2Vec2(0.0f, -3.0f));
    // 15 updates at 100 game units per second upward; the list of recent directions holds at most
    // 10.
    for (int frame = 0; frame < 15; ++frame) {
        picture.update(goo.get());
    }
    EXPECT_EQ(picture.getNumRecentDirections(), 10u);
    EXPECT_NEAR(picture.getTargetHeadAngle(), 90.0, 1e-6);

    // Without a helper arrow the look angles stay; with one they turn toward its target.
    EXPECT_EQ(picture.getEyeLookAngle(0), 0.0);
    const DOZE::Vector2d pupilBefore = picture.getPupilSprite(0).getPos();
    game.window.hasEyeBallTarget = true;
    // The helper target is 1000 units to the left. The eye turns toward it, but only as far as the
    // ±90 clamp allows.
    game.window.eyeBallTarget = goo->getPos() + DOZE::Vector2d(-1000.0, 0.0);
    picture.update(goo.get());
    EXPECT_NE(picture.getEyeLookAngle(0), 0.0);
    EXPECT_LE(std::fabs(picture.getEyeLookAngle(0)), 90.0);
    EXPECT_FALSE(picture.getPupilSprite(0).getPos().roughlyEqual(pupilBefore, 0.01));
}

TEST(GooPicture, CloneIsFreshAndCopyIntoCarriesTheLook)
{
    VisualRepGoo source;
    source.setOneEye();
    std::unique_ptr<VisualRep> clone(source.clone());
    auto* cloned = dynamic_cast<VisualRepGoo*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    // A clone starts fresh: the one-eye setting of its source is not carried over.
    EXPECT_FALSE(cloned->getOneEye());
    EXPECT_TRUE(cloned->isGooRep());
    EXPECT_EQ(cloned->getVisualRepType(), VisualRep::KIND_GOO);

    // copyInto copies from its argument into the caller: the one-eye setting and the head, body
    // and target angles.
    cloned->copyInto(&source);
    EXPECT_TRUE(cloned->getOneEye());
    EXPECT_EQ(cloned->getHeadAngle(), source.getHeadAngle());
    EXPECT_EQ(cloned->getBodyAngle(), source.getBodyAngle());
    EXPECT_EQ(cloned->getTargetHeadAngle(), source.getTargetHeadAngle());
}

TEST(EntityPictures, AnUnchangedEntityIsNotPlacedAgainAndEveryChangePlacesItAgain)
{
    // For each change, the picture is first placed on an unchanged entity, then placed again after
    // the change.
    const struct {
        const char* change;
        std::function<void(ElementEntity&)> apply;
        bool noSmallPicture;
    } changes[] = {
        {"moved", [](ElementEntity& e) { e.setPos(DOZE::Vector2d(11.0, 20.0)); }, false},
        {"turned", [](ElementEntity& e) { e.setAngle(30.0); }, false},
        {"flipped", [](ElementEntity& e) { e.setFlipY(true); }, false},
        {"resized", [](ElementEntity& e) { e.setWidth(e.getWidth() * 2.0); }, false},
        {"no small-size picture", [](ElementEntity& e) { e.setDontUseMini(true); }, true},
        {"updated", [](ElementEntity& e) { e.updateActiveVisualRep(0.0); }, false},
    };
    for (const auto& c : changes) {
        auto* probe = new PlacementProbe(false);
        const boost::shared_ptr<ElementEntity> entity = entityShowing(probe);
        entity->initActiveVisualRep();
        entity->initActiveVisualRep();
        // A second initActiveVisualRep with nothing changed neither places nor prepares the
        // picture again.
        EXPECT_EQ(probe->placements, 1) << c.change << ": placed again unchanged";
        EXPECT_EQ(probe->prepared, 1) << c.change;

        c.apply(*entity);
        entity->initActiveVisualRep();
        // At least 2, not exactly 2, because the update case may place the picture on its own
        // before initActiveVisualRep runs.
        EXPECT_GE(probe->placements, 2) << c.change;
        EXPECT_GE(probe->prepared, 2) << c.change;
        EXPECT_EQ(probe->placed.pos, entity->getPos()) << c.change;
        // A flipped entity places its picture at the negated angle.
        EXPECT_EQ(probe->placed.angle,
                  entity->getFlipY() ? -entity->getAngle() : entity->getAngle())
            << c.change;
        EXPECT_EQ(probe->placed.flipY, entity->getFlipY()) << c.change;
        // With the small-size picture turned off, the size passed down is 1000 instead of the
        // entity's width.
        EXPECT_EQ(probe->placed.miniSize, c.noSmallPicture ? 1000.0 : entity->getWidth())
            << c.change;
    }
}

TEST(EntityPictures, APictureThatReadsTheEntityIsPlacedAndPreparedEveryTime)
{
    auto* probe = new PlacementProbe(true);
    const boost::shared_ptr<ElementEntity> entity = entityShowing(probe);
    entity->initActiveVisualRep();
    entity->initActiveVisualRep();
    // A picture that reads the entity beyond its placement is placed and prepared on every call,
    // changed or not.
    EXPECT_EQ(probe->placements, 2);
    EXPECT_EQ(probe->prepared, 2);
}

TEST(EntityPictures, SpritesAddedAfterAPlacementArePlacedAtTheNext)
{
    auto* picture = new VisualRepImages();
    picture->addImage("goohead");
    boost::shared_ptr<ElementEntity> entity = makeEntity(400.0, DOZE::Vector2d(10.0, 20.0));
    entity->addVisualRep(picture);
    entity->calcOtherVars();
    entity->initActiveVisualRep();
    picture->addImage("goopupils");
    ASSERT_EQ(picture->getNumSprites(), 2);
    entity->initActiveVisualRep();
    // The entity has not changed, yet the sprite added after the first placement still gets placed
    // at the second.
    EXPECT_EQ(picture->getSprite(1)->getPos(), entity->getPos());
}

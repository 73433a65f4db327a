// One update and one draw of an entity: emitters, controllers made from the level record,
// the first motion after being added, and the drawing order.
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "dozetimer.h"
#include "entitycontroller.h"
#include "entitytestsupport.h"
#include "options.h"
#include "spritetoscreen.h"
#include "visualrep.h"

using entitytest::GameScope;
using entitytest::addBody;
using entitytest::makeEntity;
using entitytest::makeWorld;

namespace {

// A picture that writes its name into a shared log when drawn.
class LoggingPicture : public VisualRep {
public:
    // Holds the log by reference, so the log must outlive this picture and every clone of it.
    LoggingPicture(std::vector<std::string>& drawLog, const std::string& pictureName)
        : log(drawLog), name(pictureName)
    {
    }
    // The copy keeps the same log reference, so clones write into the same vector as the original.
    VisualRep* clone() const override { return new LoggingPicture(*this); }
    void draw(SpriteToScreen*) override { log.push_back(name); }
    // The " shadow" suffix lets the draw test tell the shadow pass from the normal draw of the
    // same picture.
    void drawForceAllColour(SpriteToScreen*, const DOZE::Colour&, const DOZE::Vector2d&) override
    {
        log.push_back(name + " shadow");
    }
    std::vector<std::string>& log;
    std::string name;
};

// An emitter part that counts its frames; a controller-settings part that makes a
// controller of a given priority.
class CountingEmitter : public EntityPart {
public:
    // A clone starts with the frame count of its source at the time of cloning and then counts on
    // its own.
    boost::shared_ptr<EntityPart> clone() const override { return boost::shared_ptr<EntityPart>(new CountingEmitter(*this)); }
    // Reading and writing do nothing, so the part carries no saved data.
    void readBinary(DOZE::BinaryFile&, int) override {}
    void writeBinary(DOZE::BinaryFile&, int) const override {}
    void readXML(DOZE::XmlElement&) override {}
    void writeXML(DOZE::XmlElement&) const override {}
    // Counts every update call; AnEmitterOnlyEmits expects 2 after two entity updates.
    void update() override { ++frames; }
    int frames = 0;
};

// Inherits the empty read and write overrides and the frame counter, and adds the priority passed
// to each controller it makes.
class PrioritySettings : public CountingEmitter {
public:
    explicit PrioritySettings(double p) : priority(p) {}
    boost::shared_ptr<EntityPart> clone() const override { return boost::shared_ptr<EntityPart>(new PrioritySettings(*this)); }
    boost::shared_ptr<EntityController> makeController(Level*) const override;
    double priority;
};

// Reports a fixed priority and counts its initPostLoadVars calls, so a test can check that each
// controller was set up exactly once.
class FixedController : public EntityController {
public:
    explicit FixedController(double p) : priority(p) {}
    boost::shared_ptr<EntityController> clone() const override
    {
        return boost::shared_ptr<EntityController>(new FixedController(*this));
    }
    double getPriority() override { return priority; }
    // The flag is ignored; every call counts.
    void initPostLoadVars(bool) override { ++initialised; }
    double priority;
    int initialised = 0;
};

// Each call makes a new controller with this part's priority; the level argument is not used.
boost::shared_ptr<EntityController> PrioritySettings::makeController(Level*) const
{
    return boost::shared_ptr<EntityController>(new FixedController(priority));
}

} // namespace

TEST(EntityUpdate, AnEmitterOnlyEmits)
{
    GameScope game;
    const boost::shared_ptr<b2World> world = makeWorld();
    std::vector<std::string> log;
    boost::shared_ptr<ElementEntity> spout = makeEntity(100);
    boost::shared_ptr<CountingEmitter> emitter(new CountingEmitter());
    spout->setPart(EntityPart::EMITTER, emitter);
    spout->addVisualRep(new LoggingPicture(log, "spout"));
    spout->calcOtherVars();
    addBody(spout, world);
    // An entity with an emitter part gets no Box2D body even after addBody.
    EXPECT_EQ(spout->getB2Body(), nullptr);
    boost::shared_ptr<FixedController> controller(new FixedController(1.0));
    spout->addController(controller);
    spout->update();
    spout->update();
    EXPECT_EQ(emitter->frames, 2);
    // Two updates leave the lived-for time at zero and leave the added controller inactive.
    EXPECT_DOUBLE_EQ(spout->getLivedFor(), 0.0);
    EXPECT_FALSE(spout->getActiveController());
    SpriteToScreen view;
    spout->draw(&view);
    spout->drawNormal1(&view);
    // Neither draw nor drawNormal1 reaches the picture of an emitter.
    EXPECT_TRUE(log.empty());
}

TEST(EntityUpdate, ControllersFromTheLevelRecordFollowTheDefinitions)
{
    GameScope game;
    boost::shared_ptr<ElementEntity> entity = makeEntity(100);
    boost::shared_ptr<FixedController> own(new FixedController(0.3));
    entity->addController(own);
    entity->setPart(EntityPart::MOVE_DIRECTION, boost::shared_ptr<EntityPart>(new PrioritySettings(0.2)));
    entity->setPart(EntityPart::PATH_FOLLOW, boost::shared_ptr<EntityPart>(new PrioritySettings(0.1)));
    // With editing set, no controllers are made from the parts, and the test expects the one added
    // directly not to be initialised either.
    entity->initPostLoadVars(true); // editing: nothing
    EXPECT_EQ(entity->getNumControllers(), 1);
    entity->initPostLoadVars(false);
    ASSERT_EQ(entity->getNumControllers(), 3);
    EXPECT_EQ(entity->getController(0), own);
    // Path-follow (0.1) comes before move-direction (0.2) although it was set second, so the order
    // is fixed by the part kind, not by setPart order.
    const double expected[] = {0.3, 0.1, 0.2}; // the definition's, path-follow, move-direction
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(entity->getController(i)->getPriority(), expected[i]);
        // After both calls each controller, the directly added one included, has been initialised
        // exactly once.
        EXPECT_EQ(static_cast<FixedController*>(entity->getController(i).get())->initialised, 1);
    }
}

TEST(EntityUpdate, AddedEntityStartsWithItsInitialVelocity)
{
    GameScope game;
    const boost::shared_ptr<b2World> world = makeWorld();
    boost::shared_ptr<ElementEntity> thrown = makeEntity(1000);
    thrown->setInitialVelX(2.0);
    thrown->setInitialVelY(-1.0);
    thrown->setInitialAngularVel(90.0);
    addBody(thrown, world);
    thrown->postAddElement();
    EXPECT_TRUE(thrown->getJustAdded());
    // Initial velocities are taken in widths per second: 2.0 and -1.0 become 2 and -1 times the
    // width, while the angular velocity stays 90.
    EXPECT_NEAR(thrown->getVel().x, 2.0 * thrown->getWidth(), 1e-3);
    EXPECT_NEAR(thrown->getVel().y, -1.0 * thrown->getWidth(), 1e-3);
    EXPECT_NEAR(thrown->getAngularVel(), 90.0, 1e-3);
    thrown->update();
    // The just-added flag lasts until the first update.
    EXPECT_FALSE(thrown->getJustAdded());
}

TEST(EntityDraw, MealsUnderTheEaterAndShadowsByDetail)
{
    GameScope game;
    // Low detail makes the shadow depend on size; the instance is deleted at the end so the
    // setting does not reach other tests.
    Options::instance()->setHighDetail(false);
    std::vector<std::string> log;
    struct Case {
        double area; // width sqrt(area / 0.6)
        bool shadow;
    };
    // 240 / 0.6 = 400, width 20, no shadow; 540 / 0.6 = 900, width 30, shadow first. Either way
    // the eaten meal is drawn before the eater.
    const Case cases[] = {{240.0, false}, {540.0, true}}; // 20 and 30 units wide
    for (const Case& c : cases) {
        // The log is shared by both cases, so it is emptied before each one.
        log.clear();
        boost::shared_ptr<ElementEntity> eater = makeEntity(c.area);
        eater->setShadowType(EntityLook::SHADOW_SELF);
        eater->addVisualRep(new LoggingPicture(log, "eater"));
        eater->calcOtherVars();
        boost::shared_ptr<ElementEntity> meal = makeEntity(10);
        meal->addVisualRep(new LoggingPicture(log, "meal"));
        meal->calcOtherVars();
        eater->eatEntity(meal, eater);
        SpriteToScreen view;
        eater->draw(&view);
        const std::vector<std::string> expected = c.shadow
            ? std::vector<std::string>{"eater shadow", "meal", "eater"}
            : std::vector<std::string>{"meal", "eater"};
        EXPECT_EQ(log, expected) << c.area;
    }
    Options::deleteInstance();
}

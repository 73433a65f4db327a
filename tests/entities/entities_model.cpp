// The entity's data model: defaults, the copy rule, controllers, pictures and loop sounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "debuglogtest.h"
#include "dozenamelookups.h"
#include "dozestringtable.h"
#include "dozetimer.h"
#include "entitycontroller.h"
#include "entitytestsupport.h"
#include "settings/soundrecorder.h"
#include "shapedefcircle.h"
#include "shapedefs.h"
#include "soundcontext.h"
#include "soundeffectloop.h"
#include "soundsampleloop.h"
#include "visualrep.h"

using entitytest::makeEntity;

namespace {

// A controller with a fixed priority that counts what the entity asks of it.
class TestController : public EntityController {
public:
    TestController(double priority, bool first) : priority(priority), first(first) {}
    boost::shared_ptr<EntityController> clone() const override
    {
        // The clone copies the priority, the first flag and the counters as they stand.
        return boost::shared_ptr<EntityController>(new TestController(*this));
    }
    double getPriority() override { return priority; }
    bool isFirst() const override { return first; }
    // Counts every update call, so a test can check that each controller is updated once per frame
    // whether or not it is active.
    void update(bool, const boost::shared_ptr<EntityController>&) override { ++updates; }
    // Counts control calls, so a test can see which controller was made to act.
    void doControl() override { ++controls; }
    double priority;
    bool first;
    int updates = 0;
    int controls = 0;
};

// A picture with move-speed bounds whose animation ends when told.
class TestPicture : public VisualRep {
public:
    TestPicture(int type, double low, double high)
    {
        setType(type);
        setMoveSpeedBounds(low, high);
    }
    VisualRep* clone() const override { return new TestPicture(*this); }
    // done starts true; resetAnimation clears it, so once the entity restarts this picture the
    // animation counts as running until the test sets done again.
    bool doneAnimation() const override { return done; }
    void resetAnimation() override { done = false; }
    void randomizeAnimPos() override { ++randomized; }
    bool done = true;
    int randomized = 0;
};

// A colour modifier with state, to tell a fresh one from a copy.
class StatefulModifier : public EntityComponent {
public:
    // The meal counter tells a freshly made component, at zero, from one copied from a prototype
    // that has eaten.
    StatefulModifier() : EntityComponent(COLOUR_MODIFIER) {}
    void notifyEntityEaten(ElementEntity&, ElementEntity&) override { ++meals; }
    int meals = 0;
};

} // namespace

TEST(EntityModel, Defaults)
{
    ElementEntity e;
    EXPECT_EQ(e.getAICategory(), -1);
    EXPECT_EQ(e.getEatenEntityIndex(), -1);
    EXPECT_EQ(e.getActiveVisualRepIndex(), -1);
    EXPECT_DOUBLE_EQ(e.getWidth(), 50.0);
    EXPECT_DOUBLE_EQ(e.getAreaCoverage(), 0.6);
    EXPECT_DOUBLE_EQ(e.getActualArea(), 10.0);
    EXPECT_DOUBLE_EQ(e.getInitialArea(), -1.0);
    EXPECT_DOUBLE_EQ(e.getShadowOpacity(), 0.3);
    EXPECT_EQ(e.getTransferLevels(), 1);
    EXPECT_DOUBLE_EQ(e.getTurnRadius(), 1.5);
    EXPECT_DOUBLE_EQ(e.getMaxAngularVel(), 360.0);
    EXPECT_DOUBLE_EQ(e.getAngularAccel(), 1000.0);
    EXPECT_TRUE(e.getSmoothTurn());
    EXPECT_TRUE(e.getGoThroughEdge());
    EXPECT_DOUBLE_EQ(e.getIgnoreIfBiggerArea(), 8.0);
    EXPECT_DOUBLE_EQ(e.getDamageCooldown(), 1000.0);
    // By default no fraction of damage is taken, whatever the amount.
    EXPECT_DOUBLE_EQ(e.getFracDamage(10.0), 0.0);
    EXPECT_TRUE(e.getShapes());
    EXPECT_EQ(e.getUpdateType(), Element::UPDATE_ALWAYS);
}

TEST(EntityModel, CopyRule)
{
    // The maker is replaced for this test and cleared at its end, so other tests do not get this
    // modifier.
    EntityComponent::setMaker(EntityComponent::COLOUR_MODIFIER,
                              [] { return std::unique_ptr<EntityComponent>(new StatefulModifier()); });
    ElementEntity prototype;
    prototype.setName("prototype_copytest", true);
    prototype.setCustomAreaCoverage(0.8);
    prototype.setAreaCoverage(0.3); // ignored: the coverage is custom
    prototype.createEntityColourModifier();
    prototype.createEntityTracker();
    prototype.addEntityReaction("X", Condition::SMALLER, REACTION_EAT);
    prototype.addController(boost::shared_ptr<EntityController>(new TestController(0.5, false)));
    prototype.addController(boost::shared_ptr<EntityController>(new TestController(0.7, true)));
    prototype.addVisualRep(new TestPicture(VisualRep::NORMAL, 0, 10));
    ElementEntity eaten;
    // One meal on the prototype's modifier; a copied modifier would carry meals equal to 1.
    prototype.getComponent(EntityComponent::COLOUR_MODIFIER)->notifyEntityEaten(prototype, eaten);

    ElementEntity copy(prototype);
    EXPECT_EQ(copy.getName(), "prototype_copytest");
    EXPECT_EQ(copy.getAICategory(), prototype.getAICategory());
    EXPECT_DOUBLE_EQ(copy.getAreaCoverage(), 0.8);
    copy.setAreaCoverage(0.4); // the copy is not marked custom
    EXPECT_DOUBLE_EQ(copy.getAreaCoverage(), 0.4);
    const StatefulModifier* modifier =
        dynamic_cast<const StatefulModifier*>(copy.getComponent(EntityComponent::COLOUR_MODIFIER));
    ASSERT_NE(modifier, nullptr);
    EXPECT_EQ(modifier->meals, 0); // fresh, not a copy of the prototype's
    EXPECT_NE(copy.getComponent(EntityComponent::TRACKER), nullptr);
    EXPECT_EQ(copy.getComponent(EntityComponent::PINNED_DOWN), nullptr);
    // Both point to one shape set, so the circle added through the copy shows in the prototype's
    // set.
    EXPECT_EQ(copy.getShapes(), prototype.getShapes()); // shared
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    copy.getShapes()->addShape(circle);
    EXPECT_EQ(prototype.getShapes()->getShapes().size(), 1u);
    EXPECT_EQ(copy.getEntityReactions().getNumReactions(), 1);
    ASSERT_EQ(copy.getNumControllers(), 2);
    // Controllers are cloned rather than shared, and each clone is pointed at the copy.
    EXPECT_NE(copy.getController(1), prototype.getController(1));
    // The second controller, which is first and has the higher priority, is active in the copy as
    // in the prototype.
    EXPECT_EQ(copy.getActiveController(), copy.getController(1));
    EXPECT_EQ(copy.getController(0)->getEntity(), &copy);
    EXPECT_EQ(copy.getNumVisualReps(), 1);
    // Pictures are cloned, so changing the copy's picture leaves the prototype's alone.
    EXPECT_NE(copy.getVisualRep(0), prototype.getVisualRep(0));
    // No physics body is carried over by the copy.
    EXPECT_EQ(copy.getB2Body(), nullptr);
    EntityComponent::setMaker(EntityComponent::COLOUR_MODIFIER, nullptr);
}

// A display name from the string table is looked up when first asked, in a copy as in its
// prototype: a definition whose name is never shown costs no lookup, and a missing key is
// logged only then.
TEST(EntityModel, DisplayNamesFromTheTableAreLookedUpWhenFirstAsked)
{
    // The file goes under HOME, or /tmp when HOME is unset, so the test has a folder it can write.
    const char* home = std::getenv("HOME");
    const std::filesystem::path folder =
        std::filesystem::path(home ? home : "/tmp") / "entities_model";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "strings.xml").string();
    // A one-row workbook maps the key crab_disp to the text Crab.
    std::ofstream(path) << "<Workbook><Worksheet><Table><Row><Cell><Data>crab_disp</Data></Cell>"
                           "<Cell><Data>Crab</Data></Cell></Row></Table></Worksheet></Workbook>\n";
    DOZE::StringTable::instance()->setPath(path);
    DOZE::StringTable::instance()->reload();
    std::vector<std::string> lookups;
    // Only string-table lookups are recorded; other kinds of name lookup are ignored.
    DOZE::NameLookups::setListener(
        [&lookups](DOZE::NameLookups::Kind kind, const std::string& name, bool) {
            if (kind == DOZE::NameLookups::STRING)
                lookups.push_back(name);
        });
    const auto missingLines = [] {
        return debuglogtest::countLines("##### nosuch_disp not found in string table.");
    };
    const int missingBefore = missingLines();

    ElementEntity prototype, missing, renamed;
    prototype.setDisplayNameFromTable("crab_disp");
    missing.setDisplayNameFromTable("nosuch_disp");
    renamed.setDisplayNameFromTable("crab_disp");
    renamed.setDisplayName("Named");
    const ElementEntity copy(prototype);
    // Setting keys and copying made no lookup and logged nothing.
    EXPECT_TRUE(lookups.empty());
    EXPECT_EQ(missingLines(), missingBefore);

    EXPECT_EQ(prototype.getDisplayName(), "Crab");
    EXPECT_EQ(prototype.getDisplayName(), "Crab");
    // The second call reuses the stored text without a second lookup.
    EXPECT_EQ(lookups, std::vector<std::string>{"crab_disp"}) << "looked up once";
    EXPECT_EQ(copy.getDisplayName(), "Crab");
    EXPECT_EQ(renamed.getDisplayName(), "Named");
    EXPECT_EQ(missing.getDisplayName(), DOZE::StringTable::MISSING_TEXT);
    EXPECT_EQ(missingLines(), missingBefore + 1);
    // The copy does its own lookup, adding a second crab_disp, and renamed adds none because its
    // set name replaces the key.
    EXPECT_EQ(lookups, (std::vector<std::string>{"crab_disp", "crab_disp", "nosuch_disp"}));

    // The listener, table and file are removed so later tests start without them.
    DOZE::NameLookups::setListener(nullptr);
    DOZE::StringTable::deleteInstance();
    std::remove(path.c_str());
}

TEST(EntityModel, WordsAnglesAndDiameter)
{
    // Matching is case-sensitive: "Self" is not known and gives 0.
    EXPECT_EQ(ElementEntity::shadowTypeStringToInt("self"), 2);
    EXPECT_EQ(ElementEntity::shadowTypeStringToInt("shape"), 1);
    EXPECT_EQ(ElementEntity::shadowTypeStringToInt("Self"), 0);
    EXPECT_EQ(ElementEntity::shadowTypeIntToString(7), "none");
    // Angles snap to the nearest step and wrap into 0 to 360: -50 goes to -90, which wraps to 270;
    // 358 goes to 360, which wraps to 0.
    EXPECT_DOUBLE_EQ(ElementEntity::lockAngleToIncrement(-50.0, 90.0), 270.0);
    EXPECT_DOUBLE_EQ(ElementEntity::lockAngleToIncrement(50.0, 90.0), 90.0);
    EXPECT_DOUBLE_EQ(ElementEntity::lockAngleToIncrement(358.0, 90.0), 0.0);
    ElementEntity e;
    e.setNaturalWidth(30);
    e.setNaturalHeight(40);
    e.calcDiameter();
    // The diagonal of a 30 by 40 box: sqrt(900 + 1600) = 50.
    EXPECT_DOUBLE_EQ(e.getNaturalDiameter(), 50.0);
    e.setShadowType(EntityLook::SHADOW_SELF);
    e.setShadowOffsetEnt(DOZE::Vector2d(1.0, 0.0)); // 30 units to the side
    e.calcDiameter();
    // The radius of 25 plus the shadow's 30-unit offset, doubled, gives 110.
    EXPECT_NEAR(e.getNaturalDiameter(), 2 * (25.0 + 30.0), 0.01);
}

TEST(EntityModel, ChoosingTheActiveController)
{
    DOZE::Timer::dt = 0.016;
    struct Case {
        double first, second;
        int active; // -1 none
    };
    // Both priorities at zero leave no controller active; on a tie at 0.5 the one added first
    // wins; otherwise the higher priority wins.
    const Case cases[] = {{0.0, 0.0, -1}, {0.5, 0.5, 0}, {0.2, 0.6, 1}, {0.9, 0.6, 0}};
    for (const Case& c : cases) {
        boost::shared_ptr<ElementEntity> entity = makeEntity(100);
        boost::shared_ptr<TestController> a(new TestController(c.first, false));
        boost::shared_ptr<TestController> b(new TestController(c.second, true));
        entity->addController(a);
        entity->addController(b);
        entity->update();
        EXPECT_EQ(a->updates, 1);
        EXPECT_EQ(b->updates, 1);
        const TestController* expected = c.active == 0 ? a.get() : c.active == 1 ? b.get() : nullptr;
        EXPECT_EQ(entity->getActiveController().get(), expected) << c.first << " " << c.second;
        // Only the active controller is made to act, once; with none active no control is called.
        EXPECT_EQ(a->controls + b->controls, expected ? 1 : 0);
        EXPECT_EQ(entity->getActiveIsFirst(), expected == b.get());
    }
}

TEST(EntityModel, ChoosingThePicture)
{
    DOZE::Timer::dt = 0.016;
    boost::shared_ptr<ElementEntity> entity = makeEntity(100);
    TestPicture* still = new TestPicture(VisualRep::NORMAL, 0.0, 0.5);
    TestPicture* attack = new TestPicture(VisualRep::ATTACK, 0.0, 1e8);
    entity->addVisualRep(still);
    entity->addVisualRep(attack);
    // The still picture is chosen before any update, since its speed bounds fit an entity at rest.
    entity->calcOtherVars();
    EXPECT_EQ(entity->getActiveVisualRepIndex(), 0);
    entity->postAddElement();
    entity->update();
    entity->update();
    // The animation position is randomized on the first update after postAddElement only, not on
    // later ones.
    EXPECT_EQ(still->randomized, 1); // only the first update after being added
    entity->playAttackAnimation();
    EXPECT_EQ(entity->getActiveVisualRepIndex(), 1);
    entity->update();
    // The attack animation was restarted, so done is false and the picture is kept.
    EXPECT_EQ(entity->getActiveVisualRepIndex(), 1); // stays while its animation runs
    attack->done = true;
    entity->update();
    // Once the attack animation reports done, the still picture returns.
    EXPECT_EQ(entity->getActiveVisualRepIndex(), 0);
}

TEST(EntityModel, StoppingALoopTakenOverSilencesNoOtherEntity)
{
    SoundRecorder recorder;
    // The path is listed as present so the loop's only sample loads.
    recorder.files.insert("/sounds/hum.wav");
    SoundContext context{recorder, "/sounds/"};
    SoundEffectLoop loop(context, "hum", 1, 1.0f);
    loop.loadSamples();
    // Loop volumes by size: area 10000 asks for 0.375, area 22500 for 1.0.
    boost::shared_ptr<ElementEntity> quiet = makeEntity(10000);
    boost::shared_ptr<ElementEntity> loud = makeEntity(22500);
    quiet->setLoopSoundEffect(&loop);
    loud->setLoopSoundEffect(&loop);
    quiet->update();
    ASSERT_EQ(loop.getChannel(0).getEntity(), quiet.get());
    // The louder entity takes over the loop's only channel.
    loud->update();
    ASSERT_EQ(loop.getChannel(0).getEntity(), loud.get());
    // The channel now belongs to loud, so quiet stopping its loops must leave it playing.
    quiet->stopLoopSounds();
    EXPECT_TRUE(loop.getChannel(0).isPlaying());
    EXPECT_EQ(loop.getChannel(0).getEntity(), loud.get());
    quiet.reset(); // its destructor stops its loops too
    EXPECT_TRUE(loop.getChannel(0).isPlaying());
    loud->stopLoopSounds();
    EXPECT_FALSE(loop.getChannel(0).isPlaying());
    loud->setDead(true);
    loud->update(); // a dead entity starts no loop
    EXPECT_FALSE(loop.getChannel(0).isPlaying());
}

// The script form of the definition builder: its functions in a bare state of their own,
// their argument lists, the current objects they share, and the main state's subset.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "controllerattack.h"
#include "controllerevade.h"
#include "dozeanimationdefs.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozesprite.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityaicategories.h"
#include "entitydefinitionluabuilder.h"
#include "scriptmanager.h"
#include "scripttestsupport.h"
#include "soundeffectsystem.h"
#include "visualrepanimations.h"
#include "visualrepimages.h"

namespace {

// Fixture that loads each script through EntityDefinitionLuaBuilder into the ElementEntityDefs
// singleton. Every test starts and ends with the builder's current objects released and the
// definition, eaten-entity and AI-category singletons deleted, so nothing one test builds is
// visible to the next.
class DefinitionScript : public ::testing::Test {
protected:
    // Runs once for the whole suite. It registers an image map holding two named images at indices
    // 0 and 1, plus two named animations. These are the names the scripts pass to
    // visRepImagesAddImage, visRepImagesSetMiniImage and the visRepAn functions. reset never
    // touches these registries, so they stay in place for every test.
    static void SetUpTestSuite()
    {
        DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
        maps->addImageMap(std::make_unique<DOZE::ImageMap>("scriptfixture"));
        maps->addPair("mouse_body", DOZE::ImageMaps::get("scriptfixture"), 0);
        maps->addPair("mouse_small", DOZE::ImageMaps::get("scriptfixture"), 1);
        for (const char* name : {"mouse_walk_body", "mouse_walk_tail"})
            DOZE::AnimationDefs::instance()->addAnimation(name);
    }

    void SetUp() override
    {
        // reset runs before the folder is made, so a test never starts with objects that an
        // earlier test in the same process left behind.
        reset();
        folder = scripttest::makeFolder();
    }
    void TearDown() override { reset(); }

    static void reset()
    {
        // The builder keeps its current definition, picture sets and controllers between calls, as
        // CurrentObjectsAreSharedUntilReplaced shows. Releasing them first keeps a left-over
        // current object from reaching the freshly deleted singletons or the next test.
        EntityDefinitionLuaBuilder::releaseCurrentObjects();
        ElementEntityDefs::deleteInstance();
        EatenEntityDefs::deleteInstance();
        EntityAICategories::deleteInstance();
        ElementEntityDefs::setTables({});
    }

    // Runs the script in the builder's own state; gives what it wrote to the debug output.
    std::string run(const std::string& script)
    {
        // The script is saved under the builder's own file name inside the per-test folder.
        // AMissingOrBrokenScriptChangesNothing expects that file name to appear in the log of a
        // syntax error.
        const std::string path = folder + EntityDefinitionLuaBuilder::SCRIPT_NAME;
        scripttest::writeFile(path, script);
        // Load errors are written to standard error with the prefix "Lua error: ". The tests
        // therefore judge a run by the captured text, since there is no return value to check.
        testing::internal::CaptureStderr();
        EntityDefinitionLuaBuilder::loadElementEntityDefs(ElementEntityDefs::instance(), path);
        return testing::internal::GetCapturedStderr();
    }

    // Returns nullptr for a key that was never registered. The tests use this to check which
    // definitions a script left behind.
    static ElementEntity* def(const std::string& key)
    {
        return ElementEntityDefs::instance()->getDefRawPointer(key);
    }

    std::string folder;
};

// Compares the three channels with single-precision tolerance and requires alpha to be exactly 1.
// A colour parsed from six hex digits or from three numbers is therefore expected to come out
// opaque.
void expectColour(const DOZE::Colour& actual, float r, float g, float b)
{
    EXPECT_FLOAT_EQ(actual.r, r);
    EXPECT_FLOAT_EQ(actual.g, g);
    EXPECT_FLOAT_EQ(actual.b, b);
    EXPECT_FLOAT_EQ(actual.a, 1.0f);
}

} // namespace

TEST_F(DefinitionScript, BuildsAndRegistersACreatureLikeTheRecipe)
{
    // The script follows the order a full definition needs: start it, set its fields, build and
    // attach each picture set and controller, create the sprite and initial values, then add the
    // eaten row, register the definition and resolve the eaten rows.
    const std::string log = run(R"(
        entDefNew()
        entDefSetName("mouse_base")
        entDefSetEatenSound("mouse")
        entDefSetDirectedTravel(true)
        entDefSetMaxAngularVel(150)
        entDefSetAngularAccel(600)
        entDefSetAnimFeetDistFromCenter(0.3)
        entDefSetFracDamage(0.025)
        entDefSetTransferLevels(2.6)
        entDefSetEffectColour("ff8000")
        entDefAddEntityReaction("goo", 2, 3, true)
        entDefAddEntityReactionAllEntities(1, 0)
        visRepAnNew()
        visRepAnSetScaleToMoveSpeed(true, 0.3, 0.1, 5.0)
        visRepAnSetMoveSpeedBounds(0.005, 1000000)
        visRepAnAddAnimation("mouse_walk_body")
        visRepAnAddAnimationStartColour("mouse_walk_tail", 0.5, 0.25, 1)
        visRepAnAddSound("mouse", 0.5)
        entDefAddVisualRepAn()
        visRepImagesNew()
        visRepImagesAddImage("mouse_body")
        visRepImagesSetMiniImage(20, "mouse_small")
        entDefAddVisualRepIm()
        conEvadeNew()
        conEvadeAddAffectEntity("goo", 4)
        conEvadeSetMaxSpeed(1.6)
        entDefAddConEvade()
        conAttackNew()
        conAttackAddAffectEntity("cheese")
        conAttackSetShot("laserbolt_base")
        conAttackSetShotPos(0.5, -0.25)
        entDefAddConAttack()
        entDefCreateSpriteFromVars()
        entDefComputeInitialVars()
        eatenEntityDefsAddAndSetEaten()
        elementEntityDefsAddDef()
        eatenEntityDefsInitDefs()
    )");
    EXPECT_EQ(log.find("Lua error"), std::string::npos) << log;
    ElementEntity* mouse = def("mouse_base");
    ASSERT_NE(mouse, nullptr);
    // Naming a definition with a single argument creates an AI category of the same name. Looking
    // that name up must therefore give the definition's own category, not -1.
    EXPECT_EQ(mouse->getAICategory(),
              EntityAICategories::instance()->getCategoryFromName("mouse_base"));
    EXPECT_NE(mouse->getAICategory(), -1);
    EXPECT_EQ(mouse->getEatenSound(), SoundEffectSystem::instance()->getSoundEffect("mouse"));
    EXPECT_NE(mouse->getEatenSound(), nullptr);
    EXPECT_TRUE(mouse->getDirectedTravel());
    EXPECT_DOUBLE_EQ(mouse->getMaxAngularVel(), 150.0);
    EXPECT_DOUBLE_EQ(mouse->getAngularAccel(), 600.0);
    EXPECT_DOUBLE_EQ(mouse->getAnimFeetDistFromCenter(), 0.3);
    // Asked at 1.0, getFracDamage is expected to return exactly the 0.025 passed to
    // entDefSetFracDamage.
    EXPECT_DOUBLE_EQ(mouse->getFracDamage(1.0), 0.025);
    EXPECT_EQ(mouse->getTransferLevels(), 3); // whole numbers round half up
    // Each pair of hex digits gives one channel over 255: ff gives 1, 80 gives 128/255 and 00
    // gives 0.
    expectColour(mouse->getEffectColour(), 1.0f, 128 / 255.0f, 0.0f);
    // The first row added to the eaten-entity definitions gets index 0, and this definition is
    // linked to that row.
    EXPECT_EQ(mouse->getEatenEntityIndex(), 0);

    const EntityReactions& reactions = mouse->getEntityReactions();
    // There is one reaction per call, in script order. First comes the named "goo" reaction, whose
    // trailing true sets eatWhenDeadly. Second comes the all-entities reaction.
    ASSERT_EQ(reactions.getNumReactions(), 2);
    EXPECT_EQ(reactions.getReaction(0).aiCategoryName, "goo");
    EXPECT_TRUE(reactions.getReaction(0).eatWhenDeadly);
    EXPECT_TRUE(reactions.getReaction(1).allEntities);

    // Visual reps keep the order in which they were attached: the animation set at index 0 and the
    // image set at index 1.
    ASSERT_EQ(mouse->getNumVisualReps(), 2);
    const auto* walk = dynamic_cast<const VisualRepAnimations*>(mouse->getVisualRep(0));
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->getScaleToMoveSpeed());
    // The normal speed is the second argument of visRepAnSetScaleToMoveSpeed (0.3). The low speed
    // is the first argument of visRepAnSetMoveSpeedBounds (0.005).
    EXPECT_DOUBLE_EQ(walk->getNormalMoveSpeed(), 0.3);
    EXPECT_DOUBLE_EQ(walk->getLowMoveSpeed(), 0.005);
    // visRepAnAddAnimation and visRepAnAddAnimationStartColour each add one sprite, which gives
    // two.
    EXPECT_EQ(walk->getNumSprites(), 2);
    EXPECT_EQ(walk->getNumSounds(), 1);
    EXPECT_DOUBLE_EQ(walk->getSoundTime(0), 0.5);
    const auto* still = dynamic_cast<const VisualRepImages*>(mouse->getVisualRep(1));
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->getNumSprites(), 1);
    EXPECT_NE(still->getMiniSprite(), nullptr);

    // Controllers also keep their attach order: evade at index 0, attack at index 1.
    ASSERT_EQ(mouse->getNumControllers(), 2);
    auto* evade = dynamic_cast<ControllerEvade*>(mouse->getController(0).get());
    ASSERT_NE(evade, nullptr);
    EXPECT_DOUBLE_EQ(evade->getMaxSpeed(), 1.6);
    EXPECT_EQ(evade->getNumAffectEntities(), 1);
    auto* attack = dynamic_cast<ControllerAttack*>(mouse->getController(1).get());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->getNumAffectEntities(), 1);
    // The attack controller is expected to point back at the registered definition itself.
    EXPECT_EQ(attack->getEntity(), mouse);
}

TEST_F(DefinitionScript, ArgumentListsAreCountedAndOtherCountsDoNothing)
{
    run(R"(
        entDefNew()
        entDefSetName("one")
        entDefSetColour(0.5, 0.25)
        entDefSetColour(0.5, 0.25, 0.75, 0.1)
        elementEntityDefsAddDef()

        entDefNew()
        entDefSetName("two", false)
        entDefSetColour(0.5, 0.25, 0.75)
        visRepAnNew()
        visRepAnSetScaleToMoveSpeed(true)
        visRepAnAddAnimationLockColour("mouse_walk_body")
        visRepAnAddAnimationLockColour("mouse_walk_tail", "00ff00", 3)
        entDefAddVisualRepAn()
        elementEntityDefsAddDef()

        entDefCreateStaticEntity("rock", "rock_disp", "mouse_body", "808080")
        entDefCreateStaticEntity("rock", "rock_disp", "mouse_body", "808080", "stonea", true, 1)
        entDefCreateStaticEntity("stone", "stone_disp", "mouse_body", "808080", "stonea")
        entDefCreateStaticEntity("wall", "wall_disp", "mouse_body", "808080", "", true)
    )");
    // The one-argument name gives a new category, the false form none.
    ASSERT_NE(def("one"), nullptr);
    // After reset no category exists yet, so the category created for "one" is numbered 0.
    EXPECT_EQ(def("one")->getAICategory(), 0);
    ASSERT_NE(def("two"), nullptr);
    EXPECT_EQ(def("two")->getAICategory(), -1);
    // Neither the two-argument nor the four-argument entDefSetColour call changes "one", which
    // stays opaque white. Only the three-argument call on "two" takes effect.
    expectColour(def("one")->getColour(), 1.0f, 1.0f, 1.0f);
    expectColour(def("two")->getColour(), 0.5f, 0.25f, 0.75f);

    const auto* picture = dynamic_cast<const VisualRepAnimations*>(def("two")->getVisualRep(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->getScaleToMoveSpeed());
    // Given only the flag, visRepAnSetScaleToMoveSpeed leaves the normal speed at 1.0 and the
    // multipliers at 0.01 and 100.
    EXPECT_DOUBLE_EQ(picture->getNormalMoveSpeed(), 1.0);
    EXPECT_DOUBLE_EQ(picture->getSmallestMultiplier(), 0.01);
    EXPECT_DOUBLE_EQ(picture->getLargestMultiplier(), 100.0);
    // Only the name: locked to opaque white; three arguments: nothing.
    ASSERT_EQ(picture->getNumSprites(), 1);
    EXPECT_TRUE(picture->getSprite(0)->getLockColour());
    float r, g, b, a;
    picture->getSprite(0)->getBlitColour(r, g, b, a);
    expectColour(DOZE::Colour(r, g, b, a), 1.0f, 1.0f, 1.0f);

    // Neither "rock" call registers anything: one has four arguments and the other seven.
    EXPECT_EQ(def("rock"), nullptr);
    ASSERT_NE(def("stone"), nullptr);
    // Five arguments give a static body with no reactions. In "wall" the sixth argument, true,
    // adds one reaction, and the empty fifth argument leaves it with no eaten sound.
    EXPECT_TRUE(def("stone")->getStaticBody());
    EXPECT_EQ(def("stone")->getEntityReactions().getNumReactions(), 0);
    ASSERT_NE(def("wall"), nullptr);
    EXPECT_EQ(def("wall")->getEntityReactions().getNumReactions(), 1);
    EXPECT_EQ(def("wall")->getEatenSound(), nullptr);
}

TEST_F(DefinitionScript, CurrentObjectsAreSharedUntilReplaced)
{
    // A registered definition stays reachable by name. entDefSetEntityDef makes "first" current
    // again, so the setters after it change the registered object in place.
    run(R"(
        entDefNew() entDefSetName("first") elementEntityDefsAddDef()
        entDefSetEntityDef("first")
        entDefSetIgnoreIfBiggerArea(3)
        entDefSetLifeLength(7)

        conEvadeNew()
        conEvadeSetAffectDist(123)
        entDefAddConEvade()
        entDefNew() entDefSetName("second")
        entDefAddConEvade()
        elementEntityDefsAddDef()

        entDefSetEntityDef("nobody")
        entDefSetPlayer(true)
        elementEntityDefsAddDef()
    )");
    // Changed in place, without adding it again; the two setters set two values.
    EXPECT_DOUBLE_EQ(def("first")->getIgnoreIfBiggerArea(), 3.0);
    ASSERT_EQ(def("first")->getNumControllers(), 1);
    ASSERT_EQ(def("second")->getNumControllers(), 1);
    // One controller attached to two definitions is held as the same object by both.
    EXPECT_EQ(def("first")->getController(0), def("second")->getController(0));
    // Neither selecting "first" again nor the add after the failed entDefSetEntityDef("nobody")
    // creates a third entry.
    EXPECT_EQ(ElementEntityDefs::instance()->getDefs().size(), 2u);
    // entDefSetPlayer, called after selecting an unknown name, does not reach "first".
    EXPECT_FALSE(def("first")->isPlayer());
}

TEST_F(DefinitionScript, APictureSetGoesToOneDefinitionOnly)
{
    run(R"(
        entDefNew() entDefSetName("a")
        visRepImagesNew() visRepImagesAddImage("mouse_body")
        entDefAddVisualRepIm()
        entDefAddVisualRepIm()
        visRepImagesAddImage("mouse_small")
        elementEntityDefsAddDef()
        entDefNew() entDefSetName("b")
        entDefAddVisualRepIm()
        elementEntityDefsAddDef()
    )");
    // The second attach and the image added after attaching leave "a" with one set of one sprite.
    // The attach after starting "b" gives "b" nothing, so once a set is attached these calls no
    // longer reach it.
    ASSERT_EQ(def("a")->getNumVisualReps(), 1);
    EXPECT_EQ(static_cast<const VisualRepImages*>(def("a")->getVisualRep(0))->getNumSprites(), 1);
    EXPECT_EQ(def("b")->getNumVisualReps(), 0);
}

TEST_F(DefinitionScript, FunctionsWithoutTheirObjectDoNothing)
{
    // Each call here lacks its object: no definition was started and no animation set or attack
    // controller was made. entDefNewCopy and createFuturePerson1 name a definition that does not
    // exist. The test expects no registration and no Lua error.
    const std::string log = run(R"(
        entDefSetName("ghost")
        elementEntityDefsAddDef()
        visRepAnAddAnimation("mouse_walk_body")
        conAttackSetShot("x")
        entDefAddConAttack()
        entDefNewCopy("nothing")
        entDefSetName("copy")
        elementEntityDefsAddDef()
        createFuturePerson1("nothing", "person")
        eatenEntityDefsAddAndSetEaten()
    )");
    EXPECT_TRUE(ElementEntityDefs::instance()->getDefs().empty());
    EXPECT_EQ(log.find("Lua error"), std::string::npos) << log;
}

TEST_F(DefinitionScript, TheStateIsBareAndAFailingScriptKeepsWhatItBuilt)
{
    // The first if adds "bare" only when the standard globals are all nil. The second adds
    // "options" only when the builder's own helper functions exist, with the first of them
    // returning false here.
    const std::string log = run(R"(
        entDefNew() entDefSetName("kept") elementEntityDefsAddDef()
        if print == nil and type == nil and string == nil and os == nil and require == nil then
            entDefNew() entDefSetName("bare") elementEntityDefsAddDef()
        end
        if isIOS() == false and isDownloadable() ~= nil and BrambleAlert ~= nil then
            entDefNew() entDefSetName("options") elementEntityDefsAddDef()
        end
        entDefNew() entDefSetName("lost")
        print("no library")
        elementEntityDefsAddDef()
    )");
    // Calling the missing print raises an error that ends the script. The log starts with the
    // prefix and names print. Definitions added earlier stay, while "lost", whose add comes later,
    // is never registered.
    EXPECT_EQ(log.rfind("Lua error: ", 0), 0u) << log;
    EXPECT_NE(log.find("print"), std::string::npos) << log;
    EXPECT_NE(def("kept"), nullptr);
    EXPECT_NE(def("bare"), nullptr);
    EXPECT_NE(def("options"), nullptr);
    EXPECT_EQ(def("lost"), nullptr);
}

TEST_F(DefinitionScript, AMissingOrBrokenScriptChangesNothing)
{
    testing::internal::CaptureStderr();
    // A file that does not exist is skipped with no output at all.
    EntityDefinitionLuaBuilder::loadElementEntityDefs(ElementEntityDefs::instance(),
                                                      folder + "absent.lua");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A syntax error stops the whole script before any of it runs, so "x" is not registered even
    // though its calls come first. The log names the script file.
    const std::string log = run("entDefNew() entDefSetName('x') elementEntityDefsAddDef() if then");
    EXPECT_NE(log.find(EntityDefinitionLuaBuilder::SCRIPT_NAME), std::string::npos) << log;
    EXPECT_TRUE(ElementEntityDefs::instance()->getDefs().empty());
}

TEST_F(DefinitionScript, AlertLogsTheMessage)
{
    // BrambleAlert writes its message with the same prefix the loader uses for errors, followed by
    // one newline.
    const std::string log = run("BrambleAlert('something broke')");
    EXPECT_EQ(log, "Lua error: something broke\n");
}

TEST_F(DefinitionScript, TheMainStateGetsTheBasicSet)
{
    ScriptManager manager(folder);
    EntityDefinitionLuaBuilder builder(ElementEntityDefs::instance());
    // setElementEntityDefs installs the builder's functions in the manager's main state. The test
    // expects entDefNewCopy to be left out of that set, while the calls needed for a basic
    // definition are present.
    builder.setElementEntityDefs(manager);
    lua_State* state = manager.getScript();
    EXPECT_EQ(scripttest::evaluate(state, "return entDefNewCopy == nil"), "true");
    scripttest::evaluate(
        state,
        "entDefNew() entDefSetName('basic') visRepAnNew() visRepAnAddAnimation('mouse_walk_body') "
        "entDefAddVisualRepAn() eatenEntityDefsAddAndSetEaten() elementEntityDefsAddDef()");
    ASSERT_NE(def("basic"), nullptr);
    EXPECT_EQ(def("basic")->getNumVisualReps(), 1);

    // withdrawFrom removes the functions again, so entDefNew reads as nil afterwards.
    builder.withdrawFrom(manager);
    EXPECT_EQ(scripttest::evaluate(state, "return entDefNew == nil"), "true");
}

TEST_F(DefinitionScript, PersonsTalliesAndTheEndOfTheBuild)
{
    const std::string log = run(R"(
        entDefNewFuturePersonBase("person_base", "e9bb93", "8b92ab")
        eatenEntityDefsAddAndSetEatenName("people")
        elementEntityDefsAddDef()
        createFuturePerson1("person_base", "person_future1")
        entDefNew() entDefSetName("goo") elementEntityDefsAddDef()
        entDefNew() entDefSetName("laserbolt_tank1")
        eatenEntityDefsSetEatenName("people")
        elementEntityDefsAddDef()
        eatenEntityDefsInitDefs()
        setAICategoriesFromStrings()
    )");
    EXPECT_EQ(log.find("Lua error"), std::string::npos) << log;
    ElementEntity* base = def("person_base");
    ASSERT_NE(base, nullptr);
    // The base gets two visual reps from entDefNewFuturePersonBase alone, since the script
    // attaches none.
    EXPECT_EQ(base->getNumVisualReps(), 2);
    // The second colour argument becomes the effect colour, each hex pair read over 255.
    expectColour(base->getEffectColour(), 0x8b / 255.0f, 0x92 / 255.0f, 0xab / 255.0f);
    ElementEntity* person = def("person_future1");
    ASSERT_NE(person, nullptr);
    // createFuturePerson1 builds "person_future1" from the registered base. The person shares the
    // base's AI category and has two controllers.
    EXPECT_EQ(person->getAICategory(), base->getAICategory());
    EXPECT_EQ(person->getNumControllers(), 2);

    // The row of the group name, joined by the link; the future person's own link names
    // "future_person", which no row has.
    EXPECT_EQ(EatenEntityDefs::instance()->getNumDefs(), 1);
    // eatenEntityDefsAddAndSetEatenName adds the "people" row and links the base to it.
    // eatenEntityDefsSetEatenName only links the laser bolt by name, without a new row, so both
    // resolve to index 0.
    EXPECT_EQ(base->getEatenEntityIndex(), 0);
    EXPECT_EQ(def("laserbolt_tank1")->getEatenEntityIndex(), 0);
    EXPECT_EQ(person->getEatenEntityIndex(), -1);
    // Names resolved at the end: the person's reaction toward the goo.
    const EntityReactions& reactions = person->getEntityReactions();
    bool gooResolved = false;
    // The person has a reaction naming "goo". setAICategoriesFromStrings runs after "goo" is
    // registered and replaces that name with goo's category number.
    for (int i = 0; i < reactions.getNumReactions(); ++i) {
        if (reactions.getReaction(i).aiCategoryName == "goo")
            gooResolved = reactions.getReaction(i).aiCategory == def("goo")->getAICategory();
    }
    EXPECT_TRUE(gooResolved);
    // The same pass also stores goo's category in the static ElementEntityDefs::gooAIcategory.
    EXPECT_EQ(ElementEntityDefs::gooAIcategory, def("goo")->getAICategory());
}

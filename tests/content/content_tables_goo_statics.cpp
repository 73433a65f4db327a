// The fifth definition table: the goo, its base prototypes, the static objects with their
// adjustments, and the reading of the intersections file between them and the variants.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content_table5_support.h"
#include "controllergreygoo.h"
#include "dozecolour.h"
#include "dozesprite.h"
#include "eatenentitydef.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "entityaicategories.h"
#include "entitycomponent.h"
#include "entitycontroller.h"
#include "shapedefcircle.h"
#include "shapedefs.h"
#include "soundeffectsystem.h"
#include "visualrepanimations.h"
#include "visualrepgoo.h"
#include "visualrepsprites.h"

using namespace table5test;

using TableFive = TableRegistryTest;

TEST_F(TableFive, TheGooIsThePlayerWithItsPartsPictureAndNoTally)
{
    // built() gives the whole fifth-table state, with tally rows made and category names resolved,
    // before anything is read.
    built();
    ElementEntity& goo = def("goo");
    EXPECT_TRUE(goo.isPlayer());
    EXPECT_FALSE(goo.getGoThroughEdge());
    // Non-negative means the goo's category name was resolved by built().
    EXPECT_GE(goo.getAICategory(), 0);
    EXPECT_EQ(goo.getAICategory(), category("goo"));
    // SetUp resets this static to -1, so a match here shows that this build set it.
    EXPECT_EQ(ElementEntityDefs::gooAIcategory, goo.getAICategory());
    EXPECT_EQ(goo.getDisplayName(), "") << "no display key";
    EXPECT_EQ(goo.getEatenEntityIndex(), -1) << "never counted";
    // Neither a tally row nor a pending tally entry exists for the goo.
    EXPECT_FALSE(EatenEntityDefs::instance()->nameAlreadyInAddAndSetList("goo"));
    EXPECT_EQ(deathSound(goo), "explosion");
    EXPECT_EQ(eatenSound(goo), "");
    // Pulled down with 3500 above the water line, not pushed up below it; its travel is not
    // damped, its turning is.
    ASSERT_EQ(goo.getNumGravBuoyPoints(), 1);
    EXPECT_TRUE(goo.getGravBuoyPoint(0).isAtCentre());
    EXPECT_DOUBLE_EQ(goo.getGravBuoyPoint(0).getGravity(), 3500.0);
    EXPECT_DOUBLE_EQ(goo.getGravBuoyPoint(0).getBuoyancy(), 0.0);
    EXPECT_DOUBLE_EQ(goo.getLinearDamping(), 0.0);
    EXPECT_DOUBLE_EQ(goo.getAngularDamping(), 4.0);
    EXPECT_TRUE(goo.getGrowEat());
    EXPECT_TRUE(goo.getDestroySelfExplosion());
    EXPECT_FALSE(goo.hasLifeLength());
    EXPECT_FALSE(goo.getStaticBody());
    EXPECT_FALSE(goo.getDirectedTravel());

    // Each of these six component kinds must be present; on failure the message prints the kind's
    // number.
    for (EntityComponent::Kind kind :
         {EntityComponent::TRACKER, EntityComponent::ON_GROUND, EntityComponent::PINNED_DOWN,
          EntityComponent::YUM_YUM_SOUND, EntityComponent::COLOUR_MODIFIER,
          EntityComponent::GOO_SOUNDS}) {
        EXPECT_NE(goo.getComponent(kind), nullptr) << "component " << kind;
    }
    // Checked apart from the loop: the goo must not carry this kind.
    EXPECT_EQ(goo.getComponent(EntityComponent::FORCE_HARD_TURN), nullptr);

    ASSERT_EQ(goo.getNumVisualReps(), 1);
    ASSERT_NE(goo.getVisualRepGoo(), nullptr);
    EXPECT_FALSE(goo.getVisualRepGoo()->getOneEye())
        << "the second player's clone gets one eye, not the definition";
    EXPECT_EQ(goo.getSprite(), nullptr) << "no picture of its own: the goo picture draws it";

    // Named rules of condition 1 each go to the front, so the nine stand in reverse order
    // of the calls, all before the rule for every entity.
    expectRules(goo, {{"shuriken_base", 1, 1, false},
                      {"ballistabolt_base", 1, 1, false},
                      {"laserbolt_zorvan3", 1, 4, false},
                      {"laserbolt_tank2", 1, 4, false},
                      {"laserbolt_tank1", 1, 1, false},
                      {"laserbolt_base", 1, 1, false},
                      {"scientist_young_lab2", 1, 1, false},
                      {"scientist_old_lab2", 1, 1, false},
                      {"goo", 1, 1, false},
                      {"", 2, 2, false}});

    // A single controller, of the goo type, which holds the affect list checked below.
    ASSERT_EQ(goo.getNumControllers(), 1);
    EXPECT_EQ(goo.getController(0)->getType(), EntityController::TYPE_GOO);
    // The same names, left alone, before the entry that takes in every entity.
    expectAffects(*goo.getController(0),
                  {{"shuriken_base", 1, false},
                   {"ballistabolt_base", 1, false},
                   {"laserbolt_zorvan3", 1, false},
                   {"laserbolt_tank2", 1, false},
                   {"laserbolt_tank1", 1, false},
                   {"laserbolt_base", 1, false},
                   {"scientist_young_lab2", 1, false},
                   {"scientist_old_lab2", 1, false},
                   {"goo", 1, false},
                   {"", 1, true}},
                  "goo");
}

TEST_F(TableFive, TheGooEatsWhatIsSmallerExceptItsNamedOthersAndSteersByAllButThem)
{
    built();
    // The goo is copied at area 100, so each other's area below is measured against 100.
    const boost::shared_ptr<ElementEntity> goo = copyAt(def("goo"), 100.0);
    // Each case: the other's key, its area, the reaction the goo's rules should give and whether
    // the goo's controller should affect it.
    const struct {
        const char* other;
        double area;
        int reaction;
        bool steersBy;
    } cases[] = {
        {"tree_oak", 50.0, 2, true},  // smaller: eat
        {"tree_oak", 100.0, 1, true}, // "smaller" is strict: slide
        {"tree_oak", 400.0, 1, true},
        {"goo", 10.0, 1, false}, // the other player
        {"laserbolt_base", 1.0, 1, false},
        {"laserbolt_tank1", 1.0, 1, false},
        {"laserbolt_tank2", 1.0, 4, false}, // destroys itself at any size
        {"laserbolt_zorvan3", 1000.0, 4, false},
        {"scientist_old_lab2", 1.0, 1, false},
        {"scientist_young_lab2", 1.0, 1, false},
        {"ballistabolt_base", 1.0, 1, false},
        {"shuriken_base", 1.0, 1, false},
        {"shuriken", 1.0, 2, true}, // the static shuriken is another category
        {"ant_base", 1.0, 2, true},
    };
    // Named rules stand first, so their fixed answer wins at any area; only unnamed others fall to
    // the size rule, 2 when strictly smaller than 100 and 1 otherwise.
    for (const auto& c : cases) {
        const boost::shared_ptr<ElementEntity> other = copyAt(def(c.other), c.area);
        EXPECT_EQ(goo->getReactionEffect(other.get()), c.reaction) << c.other << " at " << c.area;
        // False for the named keys and true for the rest, following the affect list checked in the
        // previous test.
        EXPECT_EQ(goo->getController(0)->affectEntity(other.get()), c.steersBy) << c.other;
    }
}

TEST_F(TableFive, StaticObjectsFieldByField)
{
    built();
    // Each row: key, display key, picture pair ("" when none), effect colour bytes, eaten sound
    // and whether the object is passed through.
    const struct {
        const char* key;
        const char* displayKey;
        const char* pair;
        int red, green, blue;
        const char* sound;
        bool passThrough;
    } cases[] = {
        {"tree_oak", "tree_oak_disp", "oak", 0x5b, 0x69, 0x25, "tree", false},
        {"stick", "stick_disp", "stick1", 0x6a, 0x61, 0x48, "woodsmall", false},
        {"twig", "twig_disp", "stick1", 0x6a, 0x61, 0x48, "woodsmall", false},
        {"rock1", "rock_disp", "rock1", 0xb2, 0xa5, 0x84, "stonesmalla", false},
        {"boulder1", "boulder_disp", "rock1", 0xb2, 0xa5, 0x84, "stonea", false},
        {"feather1", "feather_disp", "feather1", 0xe5, 0xe5, 0xe5, "", true},
        {"creditchip", "creditchip_disp", "credit_chip", 0x75, 0x87, 0xdd, "plastic", true},
        {"fusioncell", "fusioncell_disp", "fushion_cell", 0xb7, 0xd8, 0xad, "electric", false},
        {"romanhouses", "roman_houses_disp", "", 0x83, 0x3d, 0x2a, "stonea", false},
    };
    EatenEntityDefs* tallies = EatenEntityDefs::instance();
    for (const auto& c : cases) {
        ElementEntity& object = def(c.key);
        const std::string what = c.key;
        EXPECT_EQ(object.getName(), c.key);
        EXPECT_EQ(object.getAICategory(), category(c.key)) << what << ": a category of its own";
        // The display text is the key in angle brackets, from the strings SetUp registers.
        EXPECT_EQ(object.getDisplayName(), std::string("<") + c.displayKey + ">") << what;
        // romanhouses expects "": it has no sprite of its own.
        EXPECT_EQ(ownPicture(object), c.pair) << what;
        EXPECT_EQ(object.getNumVisualReps(), 0) << what;
        // The object's colour is in the effect colour; the draw colour checked next stays plain
        // white.
        expectColour(object.getEffectColour(), c.red, c.green, c.blue, what);
        EXPECT_TRUE(object.getColour() == DOZE::Colour(1.0f, 1.0f, 1.0f, 1.0f))
            << what << ": no tint";
        EXPECT_TRUE(object.getStaticBody()) << what;
        EXPECT_EQ(eatenSound(object), c.sound) << what;
        EXPECT_EQ(deathSound(object), "") << what;
        // Pass-through objects carry one rule for every entity, with condition 1 and reaction 0;
        // the rest carry none.
        if (c.passThrough) {
            expectRules(object, {{"", 1, 0, false}});
        } else {
            expectRules(object, {});
        }
        // Each object must own a tally row, and that row must point back to this very definition.
        const int row = tallies->getIndexFromName(c.key);
        ASSERT_GE(row, 0) << what << ": a tally row of its own";
        EXPECT_EQ(object.getEatenEntityIndex(), row) << what;
        EXPECT_EQ(tallies->getDef(row)->getDef()->getName(), c.key) << what;
    }
    EXPECT_NE(def("stick").getAICategory(), def("twig").getAICategory())
        << "one picture, two kinds";
}

TEST_F(TableFive, SixStaticObjectsAreAdjustedAfterCreation)
{
    built();
    expectRules(def("mushroom1"), {{"turtle_base", 1, 4, false}});
    expectRules(def("mushroom3"), {});
    // The leaf keeps its all-entities rule last, behind the aphid rule added for it.
    expectRules(def("leaf"), {{"aphid_base", 1, 1, false}, {"", 1, 0, false}});
    expectRules(def("leaf_maple"), {{"snail_base", 1, 1, false}, {"", 1, 0, false}});
    // Condition-1 rules each go in front of the first rule of another name.
    expectRules(
        def("sun"),
        {{"asteroid2_base", 1, 2, false}, {"asteroid1_base", 1, 2, false}, {"goo", 2, 3, true}});
    // The goo rules differ only in eatWhenDeadly: true for the sun and the galactic core, false
    // for the shuriken.
    expectRules(def("galacticcore"), {{"goo", 2, 3, true}});
    expectRules(def("shuriken"), {{"goo", 2, 3, false}});

    // A fixed fraction of the victim, whatever the sizes.
    for (double victim : {1.0, 10.0, 1000.0}) {
        // The same fraction for victims of 1, 10 and 1000, unlike the shots' ramp.
        EXPECT_DOUBLE_EQ(def("sun").getFracDamage(victim), 0.1);
        EXPECT_DOUBLE_EQ(def("shuriken").getFracDamage(victim), 0.025);
        EXPECT_DOUBLE_EQ(def("galacticcore").getFracDamage(victim), 0.0);
    }
    // 0.75 here; the intersections test checks that a file value does not replace it.
    EXPECT_DOUBLE_EQ(def("galacticcore").getAreaCoverage(), 0.75);
    // Only the sun spins freely; the statics keep the default damping.
    EXPECT_DOUBLE_EQ(def("sun").getAngularDamping(), 0.0);
    EXPECT_DOUBLE_EQ(def("sun").getLinearDamping(), 4.0);
    EXPECT_DOUBLE_EQ(def("galacticcore").getAngularDamping(), 4.0);
    EXPECT_DOUBLE_EQ(def("shuriken").getAngularDamping(), 4.0);

    // What the rules do, against copies at given areas.
    const boost::shared_ptr<ElementEntity> sun = copyAt(def("sun"), 100.0);
    // Against a goo at 50, half the sun's 100, the condition-2 goo rule applies and gives 3.
    EXPECT_EQ(sun->getReactionEffect(copyAt(def("goo"), 50.0).get()), 3);
    // At 200 the goo is bigger, the condition-2 rule does not apply, and the result is 1.
    EXPECT_EQ(sun->getReactionEffect(copyAt(def("goo"), 200.0).get()), 1);
    // The asteroid rules have condition 1, so 2 comes back although the asteroid is five times the
    // sun's area.
    EXPECT_EQ(sun->getReactionEffect(copyAt(def("asteroid1_base"), 500.0).get()), 2);
    const boost::shared_ptr<ElementEntity> leaf = copyAt(def("leaf"), 100.0);
    EXPECT_EQ(leaf->getReactionEffect(copyAt(def("aphid_base"), 10.0).get()), 1);
    // The leaf has no snail rule, so its all-entities rule gives 0.
    EXPECT_EQ(leaf->getReactionEffect(copyAt(def("snail_base"), 10.0).get()), 0);
    // The maple leaf's named snail rule gives 1 instead.
    EXPECT_EQ(
        copyAt(def("leaf_maple"), 100.0)->getReactionEffect(copyAt(def("snail_base"), 10.0).get()),
        1);
    EXPECT_EQ(
        copyAt(def("mushroom1"), 10.0)->getReactionEffect(copyAt(def("turtle_base"), 10.0).get()),
        4);
}

TEST_F(TableFive, ProjectilesHaveAPictureALifeAndADamageRampButNoTally)
{
    built();
    // Two shots: the ballista bolt travels directed and has a death sound, the shuriken has
    // neither.
    const struct {
        const char* key;
        const char* display;
        const char* sound;
        bool directed;
        int red, green, blue;
        const char* pair;
    } cases[] = {
        {"ballistabolt_base", "<ballistabolt_disp>", "ballistahit", true, 0x66, 0x4f, 0x2f,
         "ballista_bolt"},
        {"shuriken_base", "<shuriken_disp>", "", false, 0xb4, 0xb3, 0xb3, "shuriken"},
    };
    for (const auto& c : cases) {
        ElementEntity& shot = def(c.key);
        EXPECT_EQ(shot.getDisplayName(), c.display);
        EXPECT_EQ(deathSound(shot), c.sound) << c.key;
        EXPECT_EQ(eatenSound(shot), "") << c.key;
        EXPECT_FALSE(shot.getMoveToTurn()) << c.key;
        EXPECT_EQ(shot.getDirectedTravel(), c.directed) << c.key;
        EXPECT_EQ(shot.getTransferLevels(), 0) << c.key;
        EXPECT_DOUBLE_EQ(shot.getIgnoreIfBiggerArea(), 2.0) << c.key;
        EXPECT_TRUE(shot.hasLifeLength()) << c.key;
        // Both live for 6, with no damping of travel or turning.
        EXPECT_DOUBLE_EQ(shot.getLifeLength(), 6.0) << c.key;
        EXPECT_DOUBLE_EQ(shot.getLinearDamping(), 0.0) << c.key;
        EXPECT_DOUBLE_EQ(shot.getAngularDamping(), 0.0) << c.key;
        EXPECT_FALSE(shot.getDestroySelfExplosion()) << c.key;
        EXPECT_FALSE(shot.getStaticBody()) << c.key;
        expectColour(shot.getEffectColour(), c.red, c.green, c.blue, c.key);
        EXPECT_EQ(ownPicture(shot), c.pair);
        EXPECT_EQ(shot.getNumVisualReps(), 0) << c.key;
        // Shots have no tally row and no pending tally entry.
        EXPECT_EQ(shot.getEatenEntityIndex(), -1) << c.key;
        EXPECT_FALSE(EatenEntityDefs::instance()->nameAlreadyInAddAndSetList(c.key));
        expectRules(shot, {});
        // A shot of area 10: 0.5 % of a victim 50 times its size, 2.5 % of one 10 times
        // its size, in a straight line between.
        EXPECT_DOUBLE_EQ(shot.getFracDamage(1000.0), 0.005) << c.key;
        EXPECT_DOUBLE_EQ(shot.getFracDamage(500.0), 0.005) << c.key;
        // 10 / 0.06 makes the shot 0.06 of the victim, halfway between 1/50 = 0.02 and 1/10 = 0.1,
        // so the fraction is halfway between 0.005 and 0.025, that is 0.015; EXPECT_NEAR absorbs
        // the rounding of the division.
        EXPECT_NEAR(shot.getFracDamage(10.0 / 0.06), 0.015, 1e-12) << c.key;
        EXPECT_DOUBLE_EQ(shot.getFracDamage(100.0), 0.025) << c.key;
        // At 10 the victim is the shot's own size, beyond the 10-times end, so the fraction stays
        // at 0.025.
        EXPECT_DOUBLE_EQ(shot.getFracDamage(10.0), 0.025) << c.key;
    }
}

TEST_F(TableFive, FruitIsATintedStaticPictureWithALockedHighlight)
{
    built();
    // Each fruit: its tint bytes and its eaten sound; all four share one effect colour, 0xdd on
    // each channel.
    const struct {
        const char* key;
        int red, green, blue;
        const char* sound;
    } cases[] = {
        {"green_grape", 0xd8, 0xff, 0x00, "smallsquish"},
        {"purple_grape", 0xc6, 0x30, 0x49, "smallsquish"},
        {"green_olive", 0xff, 0xe2, 0x7d, "tinysquish"},
        {"purple_olive", 0xde, 0x5d, 0x44, "tinysquish"},
    };
    for (const auto& c : cases) {
        ElementEntity& fruit = def(c.key);
        EXPECT_EQ(fruit.getDisplayName(), std::string("<") + c.key + "_disp>");
        EXPECT_TRUE(fruit.getStaticBody()) << c.key;
        // Unlike the static objects, the fruit's own colour is the tint, and the effect colour is
        // shared.
        expectColour(fruit.getColour(), c.red, c.green, c.blue, c.key);
        expectColour(fruit.getEffectColour(), 0xdd, 0xdd, 0xdd, c.key);
        EXPECT_EQ(eatenSound(fruit), c.sound) << c.key;
        ASSERT_EQ(fruit.getNumVisualReps(), 1) << c.key;
        // Two sprites, the fruit picture first; the second carries the locked colour checked
        // below.
        EXPECT_EQ(spriteNames(fruit, 0),
                  (std::vector<std::string>{"grape_olive_1", "grape_olive_2"}));
        const auto* picture = dynamic_cast<const VisualRepSprites*>(fruit.getVisualRep(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->getSprite(0)->getLockColour()) << c.key;
        // Only the second sprite locks its colour; its blit colour is read next.
        EXPECT_TRUE(picture->getSprite(1)->getLockColour()) << c.key;
        float r = 0, g = 0, b = 0, a = 0;
        picture->getSprite(1)->getBlitColour(r, g, b, a);
        // The channels are multiplied so that one check covers all four; all at 1 give 1.
        EXPECT_FLOAT_EQ(r * g * b * a, 1.0f) << c.key << ": the highlight is white";
        // No own picture is reported: the fruit's pictures are in the visual set above.
        EXPECT_EQ(ownPicture(fruit), "");
        EXPECT_EQ(fruit.getEatenEntityIndex(),
                  EatenEntityDefs::instance()->getIndexFromName(c.key));
        EXPECT_GE(fruit.getEatenEntityIndex(), 0);
    }
}

TEST_F(TableFive, JapaneseCreaturesStandAndWalk)
{
    built();
    // Per creature: eaten sound, turning limits, feet distance, damage fraction, walk rate, effect
    // colour bytes, animation prefix, part counts of the stand and walk sets, and the number of
    // walk sounds.
    const struct {
        const char* key;
        const char* sound;
        double maxAngularVel, angularAccel, feet, fracDamage, walkRate;
        int red, green, blue;
        const char* prefix;
        size_t standParts, walkParts;
        int walkSounds;
    } cases[] = {
        {"japanmonster_base", "dinobigcarna", 140.0, 560.0, 0.4, 0.05, 0.5, 0x97, 0x7e, 0x7f,
         "japanmonster", 8, 8, 2},
        {"ninja_base", "death", 450.0, 1400.0, 0.35, 0.025, 1.8, 0x31, 0x31, 0x31, "japan_ninja", 4,
         22, 0},
        {"samurai_base", "death", 300.0, 1200.0, 0.35, 0.025, 1.8, 0xaa, 0x49, 0x24,
         "japan_samurai", 5, 13, 0},
    };
    for (const auto& c : cases) {
        ElementEntity& creature = def(c.key);
        // Drops the trailing "_base", five characters: "samurai_base" becomes "samurai", whose
        // display key is samurai_disp.
        const std::string stem = std::string(c.key).substr(0, std::string(c.key).size() - 5);
        EXPECT_EQ(creature.getDisplayName(), "<" + stem + "_disp>");
        EXPECT_EQ(eatenSound(creature), c.sound) << c.key;
        EXPECT_FALSE(creature.getMoveToTurn()) << c.key;
        EXPECT_DOUBLE_EQ(creature.getAnimFeetDistFromCenter(), c.feet) << c.key;
        EXPECT_TRUE(creature.getDirectedTravel()) << c.key;
        EXPECT_DOUBLE_EQ(creature.getMaxAngularVel(), c.maxAngularVel) << c.key;
        EXPECT_DOUBLE_EQ(creature.getAngularAccel(), c.angularAccel) << c.key;
        // Read at one victim area, 3.
        EXPECT_DOUBLE_EQ(creature.getFracDamage(3.0), c.fracDamage) << c.key;
        expectColour(creature.getEffectColour(), c.red, c.green, c.blue, c.key);
        EXPECT_EQ(creature.getEatenEntityIndex(),
                  EatenEntityDefs::instance()->getIndexFromName(c.key));
        ASSERT_EQ(creature.getNumVisualReps(), 2) << c.key;
        const std::vector<std::string> stand = spriteNames(creature, 0);
        const std::vector<std::string> walk = spriteNames(creature, 1);
        // The counts match the part lists of the animation data: 8 and 8, 4 and 22, 5 and 13.
        ASSERT_EQ(stand.size(), c.standParts) << c.key;
        ASSERT_EQ(walk.size(), c.walkParts) << c.key;
        for (const std::string& name : stand) {
            // rfind from position 0 returns 0 only when the name starts with the prefix.
            EXPECT_EQ(name.rfind(std::string(c.prefix) + "_stand_", 0), 0u) << name;
        }
        for (const std::string& name : walk) {
            EXPECT_EQ(name.rfind(std::string(c.prefix) + "_walk_", 0), 0u) << name;
        }
        // The last stand part is the last of each list: "tail" for the monster's eight, "head" for
        // the ninja and the samurai.
        EXPECT_EQ(stand.back(),
                  std::string(c.prefix) + (c.standParts == 8 ? "_stand_tail" : "_stand_head"));
        // Stand at rest up to 0.03 widths per second, walk from 0.005 on.
        const VisualRep* standSet = creature.getVisualRep(0);
        const VisualRep* walkSet = creature.getVisualRep(1);
        // The two ranges overlap from 0.005 to 0.03, so both sets accept speeds in that band.
        EXPECT_TRUE(standSet->inMoveSpeedBounds(0.0) && standSet->inMoveSpeedBounds(0.03));
        EXPECT_FALSE(standSet->inMoveSpeedBounds(0.031));
        EXPECT_FALSE(walkSet->inMoveSpeedBounds(0.004));
        EXPECT_TRUE(walkSet->inMoveSpeedBounds(0.005) && walkSet->inMoveSpeedBounds(1000000.0));
        // Only the walk set scales to move speed; its normal speed and multiplier limits are
        // checked next.
        EXPECT_FALSE(standSet->getScaleToMoveSpeed());
        EXPECT_TRUE(walkSet->getScaleToMoveSpeed());
        EXPECT_DOUBLE_EQ(walkSet->getNormalMoveSpeed(), c.walkRate) << c.key;
        EXPECT_DOUBLE_EQ(walkSet->getSmallestMultiplier(), 0.1);
        EXPECT_DOUBLE_EQ(walkSet->getLargestMultiplier(), 5.0);
        // Only the monster's walk has sounds, two of them; standing has none for all three.
        EXPECT_EQ(dynamic_cast<const VisualRepAnimations*>(walkSet)->getNumSounds(), c.walkSounds)
            << c.key;
        EXPECT_EQ(dynamic_cast<const VisualRepAnimations*>(standSet)->getNumSounds(), 0) << c.key;
    }
    // The monster stamps twice a stride.
    const auto* monsterWalk =
        dynamic_cast<const VisualRepAnimations*>(def("japanmonster_base").getVisualRep(1));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(SoundEffectSystem::instance()->getSoundEffectName(monsterWalk->getSoundEffect(i)),
                  "bigstepa");
    }
    EXPECT_DOUBLE_EQ(monsterWalk->getSoundTime(0), 0.05);
    EXPECT_DOUBLE_EQ(monsterWalk->getSoundTime(1), 0.675);
    // The ninja's walk, part by part.
    const std::vector<std::string> ninjaWalk = spriteNames(def("ninja_base"), 1);
    EXPECT_EQ(ninjaWalk.front(), "japan_ninja_walk_arm_lower_left_1");
    // Index 15 is head because the walk list keeps the data order: six arm parts, the body, four
    // feet and four hands come first.
    EXPECT_EQ(ninjaWalk[15], "japan_ninja_walk_head");
    EXPECT_EQ(ninjaWalk.back(), "japan_ninja_walk_leg_upper_right");
}

TEST_F(TableFive, CategoriesAndTallyRowsFollowTheOrderOfTheCalls)
{
    built();
    // The fifth table's categories start after the 18 fixture bases, its tally rows after the 7
    // tallied ones.
    const int firstCategory = static_cast<int>(FIXTURE_BASES.size());
    const int firstRow = static_cast<int>(FIXTURE_TALLIED.size());
    // Ballista bolt, four fruit, three creatures, the thrown shuriken, 110 objects, the goo.
    EXPECT_EQ(category("ballistabolt_base"), firstCategory);
    EXPECT_EQ(category("green_grape"), firstCategory + 1);
    // Ballista bolt 0, fruit 1 to 4, creatures 5 to 7: the samurai is 7 past the first.
    EXPECT_EQ(category("samurai_base"), firstCategory + 7);
    EXPECT_EQ(category("shuriken_base"), firstCategory + 8);
    EXPECT_EQ(category("tree_oak"), firstCategory + 9);
    // The shuriken is the last of the 110 objects, 109 after the oak.
    EXPECT_EQ(category("shuriken"), firstCategory + 9 + 109);
    // With 18 bases the goo is category 137, and the total is 138.
    EXPECT_EQ(category("goo"), firstCategory + 9 + 110);
    EXPECT_EQ(EntityAICategories::instance()->getNumCategories(), firstCategory + 120);

    EatenEntityDefs* tallies = EatenEntityDefs::instance();
    // The ballista bolt takes no tally row, so the first fruit takes the first row.
    EXPECT_EQ(tallies->getIndexFromName("green_grape"), firstRow);
    EXPECT_EQ(tallies->getIndexFromName("samurai_base"), firstRow + 6);
    // Four fruit and three creatures take rows 0 to 6; the thrown shuriken takes none, so the oak
    // is 7.
    EXPECT_EQ(tallies->getIndexFromName("tree_oak"), firstRow + 7);
    // In the build order of the picture list, bone5 comes after oak, maple, birch, redwood and
    // bone1 to bone4, so it is 8 past the oak.
    EXPECT_EQ(tallies->getIndexFromName("bone5"), firstRow + 7 + 8);
    EXPECT_EQ(tallies->getIndexFromName("shuriken"), firstRow + 7 + 109);
}

TEST_F(TableFive, TheIntersectionsFileIsReadOverEveryDefinitionBuiltSoFar)
{
    // The type name comes from the class, so the file text matches whatever name circle shapes are
    // read under.
    const std::string circle = ShapeDefCircle::getStaticTypeName();
    // Written before built(), because the build's first table points the registry at this file.
    writeIntersections(
        "<entitydef name=\"ant_base\" coverage=\"0.7\" natwidth=\"80\" natheight=\"40\" ar=\"0.5\">"
        "<shape type=\"" +
        circle +
        "\" radius=\"0.4\"/></entitydef>"
        "<entitydef name=\"goo\" coverage=\"0.55\" natwidth=\"64\" natheight=\"66\"/>"
        "<entitydef name=\"galacticcore\" coverage=\"0.3\" natwidth=\"300\" natheight=\"300\"/>"
        "<entitydef name=\"tree_oak\" natwidth=\"120\" natheight=\"160\" shadowtype=\"self\"/>"
        "<entitydef name=\"ninja_base\" natwidth=\"33\" natheight=\"34\"/>");
    built();
    // ant_base comes from the fixture bases, not from the fifth table, yet the file still reaches
    // it.
    EXPECT_EQ(def("ant_base").getNaturalWidth(), 80) << "a base of an earlier table";
    EXPECT_DOUBLE_EQ(def("ant_base").getAreaCoverage(), 0.7);
    EXPECT_EQ(def("ant_base").getShapes()->getShapes().size(), 1u);
    EXPECT_EQ(def("goo").getNaturalWidth(), 64) << "the goo is read too";
    EXPECT_EQ(def("goo").getNaturalHeight(), 66);
    EXPECT_DOUBLE_EQ(def("goo").getAreaCoverage(), 0.55);
    EXPECT_EQ(def("tree_oak").getNaturalHeight(), 160);
    EXPECT_EQ(def("tree_oak").getShadowType(), 2);
    EXPECT_EQ(def("ninja_base").getNaturalWidth(), 33);
    EXPECT_EQ(def("galacticcore").getNaturalWidth(), 300);
    // The file says 0.3, but the core's own 0.75 is what remains.
    EXPECT_DOUBLE_EQ(def("galacticcore").getAreaCoverage(), 0.75) << "its own coverage stays";
    // Not listed: the defaults.
    EXPECT_EQ(def("stick").getNaturalWidth(), 50);
    EXPECT_EQ(def("stick").getNaturalHeight(), 50);
    EXPECT_DOUBLE_EQ(def("stick").getAreaCoverage(), 0.6);
}

// The level-variant tables six to ten, built on fixture bases: one plain prototype under
// every key that the earlier tables register and these tables name.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content_tables_checks.h"
#include "affectentity.h"
#include "controllerattack.h"
#include "dozestringtable.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityaicategories.h"
#include "entitycontroller.h"
#include "entitydefinitiontables.h"
#include "headlessgamewindow.h"
#include "shapedefs.h"
#include "visualrepimages.h"

namespace {

// The keys of tables one to five and table eight's sources that the variant tables copy or
// name, as those tables register them: each an AI category of its own.
const char* const FIXTURE_KEYS[] = {
    // table one
    "alamosaurus_base", "albertosaurus_base", "bambiraptor_base", "corythosaurus_base", "croc_base",
    "dragonfly_base", "euoplocephalus_base", "maiasaura_base", "nanotyrannus_base", "nothronychus_base",
    "oryctodromeus_base", "pachyrhinosaurus_base", "parasaurolophus_base", "possum_base", "shrew_base",
    "stegoceras_base", "struthiomimus_base", "stygimoloch_base", "styracosaurus_base", "triceratops_base",
    "troodon_base", "turtle_base", "tyrannosaurus_base",
    // table two
    "worm_base", "scarab_base", "cat_base", "zorvan_laser_base", "jackal_base", "horse_base", "cow_base",
    "hippo_base", "cobra_base", "egypt_peasant_base", "rat_base", "butterfly1_base", "butterfly2_base",
    "egypt_noble_base", "egypt_soldier_base", "grasshopper_base", "larva_base", "rat_laser_base", "zorvan_base",
    "ant_laser_base",
    // table three
    "asteroid1_base", "asteroid2_base", "brain_base", "earth_base", "jupiter_base", "mars_base", "mercury_base",
    "moon_base", "venus_base", "stoneblock1_pushable", "frog_base", "scientist_old_shuffle", "scientist_old_base",
    "scientist_young_shuffle", "scientist_young_base", "bacteria1_base", "bacteria2_base", "bacteria3_base",
    "amoeba1_base", "candy_red", "candy_green", "candy_blue", "candy_brown", "candy_yellow", "candy_orange",
    "candy_purple", "candy_pink",
    // table four
    "ballista_base", "future_tank_base", "galaxycluster_base", "galaxyelliptical_base", "galaxygroup_base",
    "galaxyspiral_base", "goo_enemy_base", "hovercar_base", "hoverguy_base", "laserbolt_base", "lion_base",
    "nebula1_base", "nebula2_base", "neptune_base", "roman_glad_base", "roman_man_base", "roman_soldier_base",
    "roman_woman_base", "saturn_base", "shuttlecraft_base", "spacestation_base", "starcluster_base",
    "supercluster_base", "ufo_base", "uranus_base", "vacuum_base", "hoverboard", "future_person_white_base",
    "future_person_greyalien_base", "future_person_blue_base", "future_person_green_base", "nanobot_base",
    "pollen1_base", "pollen2_base",
    // table five
    "goo", "ballistabolt_base", "japanmonster_base", "ninja_base", "samurai_base", "shuriken_base", "green_grape",
    "purple_grape", "green_olive", "purple_olive", "buddha_statue_1", "cherry_blossom", "cherry_blossom_petal",
    "cherry_tree", "collar", "creditchip", "egg1", "feather1", "feather2", "fern1", "fusioncell",
    "japan_big_house", "japan_small_house", "japanfish", "katana", "leaf", "leaf_maple", "papyrus", "pebble1",
    "pebble2", "raisin", "raygun", "rice", "rock1", "rock2", "romanfish", "sheddedskin1", "shuriken",
    "solarpanel", "tanto", "teapot", "tree_birch", "tree_maple", "tree_oak", "tree_redwood", "wakizashi",
    "writingpad", "staff", "spear", "flail", "crook", "seti", "paper",
};

// The shots: no tally row.
const char* const SHOTS[] = {
    "laserbolt_ant1", "laserbolt_rat1", "laserbolt_rat2", "laserbolt_zorvan1", "laserbolt_zorvan2",
    "laserbolt_zorvan3", "laserbolt_tank1", "laserbolt_tank2", "laserbolt_ufo1", "laserbolt_shuttle1",
    "ballistabolt1", "shuriken_throw1",
};

// Variants named as categories of their own.
const char* const OWN_CATEGORIES[] = {
    "horse_baby_egypt1", "hippo_baby1", "scientist_old_lab2", "scientist_young_lab2",
    "laserbolt_zorvan3", "laserbolt_tank1", "laserbolt_tank2",
};

// Stands in for tables one to five: a plain prototype per key, each with a tally row of its
// own (but the rat, as in the game), and the person row. The crocodile has a picture.
void fixtureTable(ElementEntityDefs* defs)
{
    // Every key gets a fresh default prototype named after itself, so each base the variant tables
    // look up already exists. The prototype holds only its name and, for the crocodile, one
    // picture.
    for (const char* key : FIXTURE_KEYS) {
        boost::shared_ptr<ElementEntity> prototype(new ElementEntity());
        prototype->setName(key, true);
        // Only the crocodile base gets a picture. The picture test needs a base picture at index 0
        // to show that a variant's picture is a different object.
        if (std::string(key) == "croc_base") {
            prototype->addVisualRep(new VisualRepImages());
        }
        // The rat base gets no tally row, so its index stays -1 as the tally test checks. The rat
        // variants still land in a "rat" row, which the variant tables must open themselves.
        if (std::string(key) != "rat_base") {
            EatenEntityDefs::instance()->addAndSetEaten(key, prototype);
        }
        defs->addDef(prototype);
    }
    // The "future_person" row is opened with the white person base before any variant table runs.
    // Variants such as future_person_green_1 are expected to join that row by name.
    EatenEntityDefs::instance()->addAndSetEaten("future_person", defs->getDef("future_person_white_base"));
}

// Clears the installed game window first, then the shared registries. A test that installs a local
// HeadlessGameWindow would otherwise leave a pointer to it behind once it is destroyed.
void resetRegistry()
{
    GameWindowServices::install(nullptr);
    tablechecks::resetRegistry();
}

// Resets before and after each test because the definitions, tally rows and AI categories are
// shared singletons. Without this, one test's keys would change another's counts, such as the 158
// added entries.
class VariantTables : public ::testing::Test {
protected:
    void SetUp() override { resetRegistry(); }
    void TearDown() override { resetRegistry(); }

    // The fixture bases and then tables six to ten, as the registry runs them.
    ElementEntityDefs& buildAll()
    {
        // The fixture table comes first so that every base the five variant tables copy exists
        // when they run. The last test shows that table ten stops at its first row when that row's
        // base is absent.
        ElementEntityDefs::setTables({fixtureTable, elementEntityDefsInit6, elementEntityDefsInit7,
                                      elementEntityDefsInit8, elementEntityDefsInit9, elementEntityDefsInit10});
        return *ElementEntityDefs::instance();
    }
    // An absent key fails the expectation but still returns a reference, to one default entity
    // shared by all calls. This avoids dereferencing null and lets the test go on to report other
    // keys.
    const ElementEntity& def(const std::string& key)
    {
        const ElementEntity* found = ElementEntityDefs::instance()->getDefRawPointer(key);
        EXPECT_NE(found, nullptr) << key;
        static const ElementEntity none;
        return found ? *found : none;
    }
    // A level copy of a prototype with that actual area.
    boost::shared_ptr<ElementEntity> copyOf(const std::string& key, double area)
    {
        // Each copy is a new clone with an area the test picks, because reaction results depend on
        // relative size. For example, a nebula of area 100 gets 3 from a goo of area 50 but 0 from
        // one of area 150.
        boost::shared_ptr<ElementEntity> copy = ElementEntityDefs::instance()->getDef(key)->cloneEntity();
        copy->setActualArea(area);
        return copy;
    }
};

bool isShot(const std::string& key)
{
    return std::find(std::begin(SHOTS), std::end(SHOTS), key) != std::end(SHOTS);
}

} // namespace

// Each table runs alone on top of the fixture bases. The counts they add, 34 + 23 + 32 + 40 + 29,
// sum to the 158 variants that the full build expects.
TEST_F(VariantTables, EachTableAddsItsVariantsUnderNewKeys)
{
    struct Case {
        ElementEntityDefs::Table table;
        size_t added;
    };
    const Case cases[] = {
        {elementEntityDefsInit6, 34}, {elementEntityDefsInit7, 23}, {elementEntityDefsInit8, 32},
        {elementEntityDefsInit9, 40}, {elementEntityDefsInit10, 29},
    };
    int number = 6;
    for (const Case& c : cases) {
        // Resetting inside the loop gives each table a registry holding only the fixture bases.
        // That way a table's count does not depend on what an earlier case added.
        resetRegistry();
        ElementEntityDefs::setTables({fixtureTable});
        ElementEntityDefs* defs = ElementEntityDefs::instance();
        const size_t before = defs->getDefs().size();
        // instance() has already built the registry from the fixture table alone. Calling the
        // table directly therefore makes the size difference exactly what this table added.
        c.table(defs);
        EXPECT_EQ(defs->getDefs().size() - before, c.added) << "table " << number;
        ++number;
    }
}

TEST_F(VariantTables, EveryVariantIsComplete)
{
    ElementEntityDefs& defs = buildAll();
    const size_t fixtureSize = std::size(FIXTURE_KEYS);
    // With all five tables run in order, the size must be the fixture keys plus 158, the sum of
    // the per-table counts.
    ASSERT_EQ(defs.getDefs().size(), fixtureSize + 158);
    EXPECT_EQ(defs.getDefRawPointer("croc_egypt2000"), nullptr);

    const std::set<const ShapeDefs*> prototypeShapes = tablechecks::ownShapeSets(defs);
    int variants = 0;
    for (const auto& entry : defs.getDefs()) {
        const ElementEntity& variant = *entry.second;
        // Only entries carrying this flag are checked as variants. The count must come to 158 at
        // the end, matching the entries the tables added.
        if (!variant.getUseOthersInterVars()) {
            continue;
        }
        ++variants;
        const std::string& key = entry.first;
        EXPECT_EQ(variant.getName(), key);
        // The shape pointer must be one of the prototypes' own sets. This means a variant reuses
        // its base's shapes rather than holding a new set.
        EXPECT_EQ(prototypeShapes.count(variant.getShapes().get()), 1u) << key << " shares its base's shapes";
        // Counted in a row, unless it is a shot.
        if (isShot(key)) {
            EXPECT_EQ(variant.getEatenEntityIndex(), -1) << key;
        } else {
            EXPECT_GE(variant.getEatenEntityIndex(), 0) << key;
        }
        tablechecks::expectNamesResolvedAndShotsRegistered(defs, variant);
    }
    EXPECT_EQ(variants, 158);
    // Once the build ends, the goo's category must also be stored as the class-wide goo category.
    EXPECT_EQ(ElementEntityDefs::gooAIcategory, def("goo").getAICategory());
}

TEST_F(VariantTables, VariantsKeepTheirBasesCategoryButTheSevenOwnOnes)
{
    buildAll();
    EntityAICategories& categories = *EntityAICategories::instance();
    // Each of these seven keys must resolve, by its own name, to the category its definition
    // carries.
    for (const char* key : OWN_CATEGORIES) {
        EXPECT_EQ(def(key).getAICategory(), categories.getCategoryFromName(key)) << key;
    }
    EXPECT_EQ(def("croc_egypt1").getAICategory(), def("croc_base").getAICategory());
    EXPECT_EQ(def("laserbolt_zorvan2").getAICategory(), def("laserbolt_base").getAICategory());
    EXPECT_EQ(def("future_person_blue_1").getAICategory(), def("future_person_blue_base").getAICategory());
    // A variant that kept its base's category has no category of its own, so looking up its key
    // gives -1.
    EXPECT_EQ(categories.getCategoryFromName("croc_egypt1"), -1);

    // An entry naming the base applies to a variant that kept its category, not to one with
    // its own; an entry naming a kept-category variant's key matches nothing.
    ElementEntity judge;
    // croc_egypt1 carries croc_base's category, so it matches the croc_base entry and gets 2. The
    // croc_egypt1 entry resolves to no category, so its 4 is never returned.
    judge.addEntityReaction("croc_base", 1, 2);
    judge.addEntityReaction("croc_egypt1", 1, 4);
    judge.addEntityReaction("horse_base", 1, 2);
    // horse_baby_egypt1 has its own category, so its entry gives 5 and the horse_base entry's 2
    // does not reach it. horse_egypt1 kept horse_base's category and gets 2.
    judge.addEntityReaction("horse_baby_egypt1", 1, 5);
    // Entries are added by name, and this call turns those names into category numbers. It
    // therefore comes after both the entries and the build that registered the categories.
    judge.setAICategoriesFromStrings();
    judge.setActualArea(10.0);
    EXPECT_EQ(judge.getReactionEffect(copyOf("croc_egypt1", 10.0).get()), 2);
    EXPECT_EQ(judge.getReactionEffect(copyOf("horse_egypt1", 10.0).get()), 2);
    EXPECT_EQ(judge.getReactionEffect(copyOf("horse_baby_egypt1", 10.0).get()), 5);
}

TEST_F(VariantTables, ReactionsFollowTheInsertionRuleAndTheDeadlyFlag)
{
    buildAll();
    // goo 2/3!, all 1/0
    const boost::shared_ptr<ElementEntity> nebula = copyOf("nebula1_future1", 100.0);
    // 100 against a goo of 50 takes the goo row's 3, and a goo of area 150 gives 0. The earth base
    // is matched only by the all-entities row, which also gives 0.
    EXPECT_EQ(nebula->getReactionEffect(copyOf("goo", 50.0).get()), 3);
    EXPECT_EQ(nebula->getReactionEffect(copyOf("goo", 150.0).get()), 0);
    EXPECT_EQ(nebula->getReactionEffect(copyOf("earth_base", 50.0).get()), 0);
    // The local window is installed as the game's services, and its deadly flag changes how the
    // goo row is read during evaluation.
    HeadlessGameWindow deadlyGame;
    deadlyGame.deadly = true;
    GameWindowServices::install(&deadlyGame);
    // With the deadly flag set, the same 100 against 50 pair gives 2 instead of 3. The larger goo
    // still gives 0.
    EXPECT_EQ(copyOf("nebula1_future1", 100.0)->getReactionEffect(copyOf("goo", 50.0).get()), 2);
    EXPECT_EQ(copyOf("nebula1_future1", 100.0)->getReactionEffect(copyOf("goo", 150.0).get()), 0);
    EXPECT_EQ(copyOf("earth_future1", 100.0)->getReactionEffect(copyOf("goo", 50.0).get()), 1)
        << "without a reaction every entity slides";
    // Uninstalled before the local window goes out of scope and before the ASSERT below could end
    // the test early.
    GameWindowServices::install(nullptr);
    // The stored row still holds 3. The deadly change is applied when the effect is evaluated, not
    // written into the prototype.
    EXPECT_EQ(def("nebula1_future1").getEntityReactions().getReaction(0).reaction, 3)
        << "the prototype keeps its row's code";

    // A bolt: goo 1/5, all 1/4, its shooter 1/0; the shooter's entry is consulted first.
    const EntityReactions& bolt = def("laserbolt_tank1").getEntityReactions();
    ASSERT_EQ(bolt.getNumReactions(), 4);
    EXPECT_EQ(bolt.getReaction(0).aiCategoryName, "hoverboard");
    EXPECT_EQ(bolt.getReaction(1).aiCategoryName, "future_tank_base");
    EXPECT_EQ(bolt.getReaction(2).aiCategoryName, "goo");
    EXPECT_TRUE(bolt.getReaction(3).allEntities);
    const boost::shared_ptr<ElementEntity> shot = copyOf("laserbolt_tank1", 1.0);
    // A tank variant carries future_tank_base's category, so the shooter row gives 0. The goo gets
    // 5, and a UFO, matched only by the all-entities row, gets 4.
    EXPECT_EQ(shot->getReactionEffect(copyOf("future_tank_2", 100.0).get()), 0);
    EXPECT_EQ(shot->getReactionEffect(copyOf("goo", 100.0).get()), 5);
    EXPECT_EQ(shot->getReactionEffect(copyOf("ufo_future1", 100.0).get()), 4);

    // No reaction: slide, but nothing toward a much smaller static entity.
    const boost::shared_ptr<ElementEntity> asteroid = copyOf("asteroid1_future1", 100.0);
    const boost::shared_ptr<ElementEntity> pebble = copyOf("pebble1", 1.0);
    // The asteroid has no reaction for a pebble, so it slides, giving 1. Once the pebble of area 1
    // is a static body, the asteroid of area 100 gives 0.
    EXPECT_EQ(asteroid->getReactionEffect(pebble.get()), 1);
    pebble->setStaticBody(true);
    EXPECT_EQ(asteroid->getReactionEffect(pebble.get()), 0);
}

TEST_F(VariantTables, AnAvoidThatAffectsAllButTheGooNeverActsOnTheGoo)
{
    buildAll();
    const boost::shared_ptr<ElementEntity> croc = copyOf("croc_egypt1", 100.0);
    EntityController& avoid = *croc->getController(1);
    ASSERT_EQ(avoid.getType(), EntityController::TYPE_AVOID);
    // Goo of area 1, 100 and 1000 must all be ignored, so no goo size lets the all-entities entry
    // apply.
    for (double gooArea : {1.0, 100.0, 1000.0}) {
        EXPECT_FALSE(avoid.affectEntity(copyOf("goo", gooArea).get())) << gooArea;
    }
    // A noble and a cobra of the same area 50 get opposite answers. The result therefore depends
    // on the target's category, not only on the all-entities entry.
    EXPECT_FALSE(avoid.affectEntity(copyOf("egypt_noble_egypt1", 50.0).get()));
    EXPECT_TRUE(avoid.affectEntity(copyOf("cobra_egypt1", 50.0).get()));
}

TEST_F(VariantTables, APicturesAreTheVariantsOwnAndItsShapesItsBases)
{
    buildAll();
    const ElementEntity& base = def("croc_base");
    // deinosuchus_dino1 is checked alongside the croc variants because its shapes must be
    // croc_base's as well.
    for (const char* key : {"croc_egypt1", "croc_egypt3", "deinosuchus_dino1"}) {
        const ElementEntity& variant = def(key);
        ASSERT_EQ(variant.getNumVisualReps(), 1) << key;
        // The variant has a single picture that is a different object from the base's, while its
        // shape pointer is the very same one.
        EXPECT_NE(variant.getVisualRep(0), base.getVisualRep(0)) << key;
        EXPECT_EQ(variant.getShapes(), base.getShapes()) << key;
    }
}

TEST_F(VariantTables, TallyRowsOpenedAndJoinedAcrossTables)
{
    buildAll();
    const EatenEntityDefs& tally = *EatenEntityDefs::instance();
    struct Case {
        const char* key;
        const char* row;
    };
    // cimolestes_dino2 joins the row cimolestes_dino1 opened. The rat variants share "rat"
    // although rat_base has none, rat_lab2 gets a "labrat" row, and scientist_old_lab1 joins its
    // base's fixture row.
    const Case cases[] = {
        {"alphadon_dino1", "alphadon_dino1"}, {"cimolestes_dino2", "cimolestes_dino1"},
        {"deinosuchus_dino2", "deinosuchus"}, {"croc_egypt3", "crocodile"}, {"mau_egypt3", "mau"},
        {"rat_egypt1", "rat"}, {"rat_rome1", "rat"}, {"rat_lab2", "labrat"}, {"mouse_japan1", "mouse"},
        {"scientist_old_lab1", "scientist_old_base"}, {"future_person_green_1", "future_person"},
        {"lion_rome1", "lion_base"}, {"hippo_baby1", "hippo_baby"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(def(c.key).getEatenEntityIndex(), tally.getIndexFromName(c.row)) << c.key;
        // Without this check, an absent row and a variant without a row would both give -1, and
        // the line above would pass.
        EXPECT_GE(tally.getIndexFromName(c.row), 0) << c.row;
    }
    // mouse_japan1's row must be the highest index, that is, the last row opened during the whole
    // build.
    EXPECT_EQ(def("mouse_japan1").getEatenEntityIndex(), tally.getNumDefs() - 1) << "the last row opened";
    EXPECT_EQ(def("rat_base").getEatenEntityIndex(), -1);
}

TEST_F(VariantTables, AHandfulOfVariantsFieldByField)
{
    buildAll();
    const ElementEntity& croc = def("croc_egypt1");
    // The display name is looked up by the string key crocodile_disp, so the check follows the
    // string table rather than a fixed text.
    EXPECT_EQ(croc.getDisplayName(), DOZE::StringTable::instance()->getString("crocodile_disp"));
    EXPECT_NE(croc.getComponent(EntityComponent::FORCE_HARD_TURN), nullptr);
    const EntityReactions& crocReactions = croc.getEntityReactions();
    ASSERT_EQ(crocReactions.getNumReactions(), 4);
    const char* const crocOrder[] = {"egypt_soldier_base", "egypt_noble_base", "egypt_peasant_base", "goo"};
    // All four rows use condition 2. Only the goo row is also checked for its reaction 3 and its
    // eatWhenDeadly flag.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(crocReactions.getReaction(i).aiCategoryName, crocOrder[i]);
        EXPECT_EQ(crocReactions.getReaction(i).condition, 2);
    }
    EXPECT_EQ(crocReactions.getReaction(3).reaction, 3);
    EXPECT_TRUE(crocReactions.getReaction(3).eatWhenDeadly);
    ASSERT_EQ(croc.getNumControllers(), 3);
    const EntityController& crocAvoid = *croc.getController(1);
    ASSERT_EQ(crocAvoid.getNumAffectEntities(), 6);
    EXPECT_EQ(crocAvoid.getAffectEntity(0).aiCategoryName, "horse_base");
    EXPECT_TRUE(crocAvoid.getAffectEntity(5).allEntities);
    for (int c = 0; c < 3; ++c) {
        EXPECT_DOUBLE_EQ(croc.getController(c)->getMaxSpeed(), 0.6);
        EXPECT_DOUBLE_EQ(croc.getController(c)->getAccel(), 2.4);
    }
    EXPECT_DOUBLE_EQ(croc.getController(2)->getAffectDist(), 300.0);

    const ElementEntity& bambi = def("bambiraptor_dino2");
    // The bambiraptor turns without smoothing and without the hard-turn component, using its own
    // angular limits of 900 and 2000.
    EXPECT_FALSE(bambi.getSmoothTurn());
    EXPECT_DOUBLE_EQ(bambi.getMaxAngularVel(), 900.0);
    EXPECT_DOUBLE_EQ(bambi.getAngularAccel(), 2000.0);
    EXPECT_EQ(bambi.getComponent(EntityComponent::FORCE_HARD_TURN), nullptr);
    ASSERT_EQ(bambi.getNumControllers(), 1);
    EXPECT_DOUBLE_EQ(bambi.getController(0)->getAccel(), 50.0);

    const ElementEntity& cobra = def("cobra_egypt1");
    ASSERT_EQ(cobra.getNumControllers(), 4);
    // The fourth controller is an attack with normal and first priorities of 0.59. It reaches to
    // 500, further than the 220 of the controller before it.
    const EntityController& nobleHunt = *cobra.getController(3);
    EXPECT_EQ(nobleHunt.getType(), EntityController::TYPE_ATTACK);
    EXPECT_DOUBLE_EQ(nobleHunt.getNormalPriority(), 0.59);
    EXPECT_DOUBLE_EQ(nobleHunt.getFirstPriority(), 0.59);
    EXPECT_DOUBLE_EQ(nobleHunt.getAffectDist(), 500.0);
    EXPECT_DOUBLE_EQ(cobra.getController(2)->getAffectDist(), 220.0);

    const ElementEntity& ninja = def("ninja_japan1");
    ASSERT_EQ(ninja.getNumControllers(), 4);
    // The first controller's current affect distance, 300, is set apart from its affect distance
    // of 150. The second controller's current distance is 400.
    EXPECT_TRUE(ninja.getController(0)->isCurrentAffectDistSet());
    EXPECT_DOUBLE_EQ(ninja.getController(0)->getCurrentAffectDist(), 300.0);
    EXPECT_DOUBLE_EQ(ninja.getController(0)->getAffectDist(), 150.0);
    EXPECT_DOUBLE_EQ(ninja.getController(1)->getCurrentAffectDist(), 400.0);
    EXPECT_EQ(ninja.getController(2)->getNumAffectEntities(), 15);
    EXPECT_DOUBLE_EQ(ninja.getController(2)->getAffectDist(), 0.75);
    // The cast fails for a controller that is not an attack, and the ASSERT stops the test before
    // the null pointer is used.
    const auto* throwing = dynamic_cast<const ControllerAttack*>(ninja.getController(3).get());
    ASSERT_NE(throwing, nullptr);
    EXPECT_EQ(throwing->getShot(), "shuriken_throw1");
    EXPECT_DOUBLE_EQ(throwing->getShotWidth(), 0.35);
    EXPECT_DOUBLE_EQ(throwing->getShotSpeed(), 14.0);
    EXPECT_EQ(throwing->getShotPos(), DOZE::Vector2d(0.35, 0.0));
    EXPECT_DOUBLE_EQ(throwing->getShotPeriod(), 2.0);
    EXPECT_DOUBLE_EQ(throwing->getMaxShootDist(), 100000.0);
    EXPECT_DOUBLE_EQ(def("shuriken_throw1").getInitialAngularVel(), -360.0);

    const ElementEntity& rival = def("goo_enemy_future1");
    ASSERT_EQ(rival.getNumControllers(), 3);
    const auto* anyPrey = dynamic_cast<const ControllerAttack*>(rival.getController(1).get());
    ASSERT_NE(anyPrey, nullptr);
    // This attack goes for the biggest edible entity at priority 0.6. The next controller sits
    // just above it, at 0.601.
    EXPECT_TRUE(anyPrey->getAffectBiggestEdible());
    EXPECT_DOUBLE_EQ(anyPrey->getNormalPriority(), 0.6);
    EXPECT_DOUBLE_EQ(rival.getController(2)->getNormalPriority(), 0.601);
    // At 100 against 50, the rival gets 1 against the goo enemy base and 2 against the goo.
    EXPECT_EQ(copyOf("goo_enemy_future1", 100.0)->getReactionEffect(copyOf("goo_enemy_base", 50.0).get()), 1);
    EXPECT_EQ(copyOf("goo_enemy_future1", 100.0)->getReactionEffect(copyOf("goo", 50.0).get()), 2);

    const ElementEntity& rat = def("rat_rome1");
    EXPECT_FLOAT_EQ(rat.getColour().r, 0.78f);
    EXPECT_FLOAT_EQ(rat.getColour().g, 0.63f);
    EXPECT_FLOAT_EQ(rat.getColour().b, 0.45f);
    EXPECT_DOUBLE_EQ(rat.getIgnoreIfBiggerArea(), 1000.0);

    const ElementEntity& tank = def("future_tank_1");
    const auto* cannon = dynamic_cast<const ControllerAttack*>(tank.getController(2).get());
    ASSERT_NE(cannon, nullptr);
    EXPECT_DOUBLE_EQ(cannon->getMaxShootDist(), 550.0);
    EXPECT_DOUBLE_EQ(cannon->getShotPos().x, 0.57);
    EXPECT_DOUBLE_EQ(cannon->getAffectDist(), 1000.0);
    // The hovercar variants differ by flag: the stationary one is a static body, and the floating
    // one has no directed travel.
    EXPECT_TRUE(def("hovercar_stationary1").getStaticBody());
    EXPECT_FALSE(def("hovercar_float1").getDirectedTravel());
    EXPECT_TRUE(def("zorvan_future3").deadlyToGoo());

    const ElementEntity& person = def("future_person_white_1");
    EXPECT_EQ(person.getEntityReactions().getNumReactions(), 5);
    ASSERT_EQ(person.getNumControllers(), 2);
    EXPECT_DOUBLE_EQ(person.getController(1)->getAffectDist(), 0.8);
    EXPECT_EQ(person.getController(1)->getNumAffectEntities(), 6);

    const ElementEntity& zorvan = def("zorvan_future2");
    const auto* laser = dynamic_cast<const ControllerAttack*>(zorvan.getController(2).get());
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->getShot(), "laserbolt_zorvan2");
    EXPECT_DOUBLE_EQ(laser->getShotPeriod(), 0.2);
    EXPECT_DOUBLE_EQ(laser->getAffectDist(), 700.0);
    EXPECT_EQ(zorvan.getController(1)->getAffectEntity(0).aiCategoryName, "goo");
}

TEST_F(VariantTables, TableTenEndsTheBuildEvenWhenItsRowsStop)
{
    // The only table registers a goo with a reaction to its own name and a tally row, so none of
    // the bases table ten needs exist.
    ElementEntityDefs::setTables({[](ElementEntityDefs* defs) {
        boost::shared_ptr<ElementEntity> goo(new ElementEntity());
        goo->setName("goo", true);
        goo->addEntityReaction("goo", 1, 1);
        EatenEntityDefs::instance()->addAndSetEaten("goo", goo);
        defs->addDef(goo);
    }});
    ElementEntityDefs* defs = ElementEntityDefs::instance();
    // Table ten is called directly. Its first row's base, starcluster_base, is absent, so it adds
    // nothing and logs a stop message naming that base.
    elementEntityDefsInit10(defs);
    EXPECT_EQ(defs->getDefs().size(), 1u) << "the first row's base is missing";
    EXPECT_NE(tablechecks::debugLog().find("elementEntityDefsInit10 stopped: base \"starcluster_base\""),
              std::string::npos);
    // Even after table ten stops, the finishing steps must have run: the goo holds tally row 0,
    // the class-wide goo category is set, and the goo's entry name resolves to its own category.
    EXPECT_EQ(def("goo").getEatenEntityIndex(), 0);
    EXPECT_EQ(ElementEntityDefs::gooAIcategory, def("goo").getAICategory());
    EXPECT_EQ(def("goo").getEntityReactions().getReaction(0).aiCategory, def("goo").getAICategory())
        << "names are resolved";
}

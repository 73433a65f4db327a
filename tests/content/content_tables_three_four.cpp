// The third and fourth entity definition tables: what they add to the registry, the
// categories and the tallies, their pictures, and a few prototypes field by field.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content_tables_checks.h"
#include "content_tables_support.h"
#include "content_tables_three_four_data.h"
#include "dozesprite.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityaicategories.h"
#include "entitydefinitiontables.h"
#include "soundeffectsystem.h"
#include "visualrepanimations.h"
#include "visualrepimages.h"

namespace {

// The names the two tables use, and the display keys of their first prototypes.
void defineFixtureData()
{
    // The picture names and animations of both tables, plus two display strings, are defined once
    // per suite. TearDown resets only the registry, so these stay defined for every test.
    tablestest::defineImagePairs(tablestest::tableThreeFourPairNames());
    tablestest::defineAnimations(tablestest::tableThreeAnimationNames());
    tablestest::defineAnimations(tablestest::tableFourAnimationNames());
    // Only these two keys get text, so only the first prototypes' display names are checked.
    tablestest::useStrings({{"house_disp", "House"}, {"saturn_disp", "Saturn"}});
}

std::string spriteName(const DOZE::Sprite* sprite)
{
    // A sprite shows either an animation or a cell pair, and the name is read from whichever kind
    // it holds.
    const CellOrAnimation picture = sprite->getCellOrAnimation();
    return picture.getType() == CellOrAnimation::ANIMATION_DEF ? picture.getAnimationDefName()
                                                               : picture.getCellPairName();
}

// Builds a colour with alpha 1, as in every colour these tests expect.
DOZE::Colour opaque(float r, float g, float b) { return DOZE::Colour(r, g, b, 1.0f); }

// Each component is compared on its own, so a failure names the channel that differs.
void expectColour(const DOZE::Colour& actual, const DOZE::Colour& expected)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

std::string soundName(const SoundEffect* effect)
{
    // A null effect gives "", so prototypes without a sound can be compared against an empty name.
    return effect ? SoundEffectSystem::instance()->getSoundEffectName(effect) : std::string();
}

// What the pictures of some prototypes hold, counted as the tables state them.
struct PictureTotals {
    // Image sprites are split into plain and locked by their lock-colour flag. miniImages counts
    // image sets that have a mini sprite, not sprites.
    int imageSets = 0, plainImages = 0, lockedImages = 0, miniImages = 0;
    int animationSets = 0, animations = 0, lockedAnimations = 0;
    // gooPictures counts goo reps, and ownSprites counts prototypes that hold a sprite of their
    // own outside any rep.
    int gooPictures = 0, ownSprites = 0;
    // A prototype counts once here however many animation sets it has, so this can be lower than
    // animationSets.
    int prototypesWithAnimations = 0;
};

PictureTotals countPictures(const ElementEntityDefs& defs)
{
    PictureTotals totals;
    // Every definition in the registry is visited, so the totals cover all tables built, not just
    // one.
    for (const auto& entry : defs.getDefs()) {
        const ElementEntity& def = *entry.second;
        totals.ownSprites += def.getSprite() ? 1 : 0;
        bool animated = false;
        for (int i = 0; i < def.getNumVisualReps(); ++i) {
            const VisualRep* rep = def.getVisualRep(i);
            // Goo reps are checked first, and the else-if chain means they are never counted as
            // images or animations as well. A rep of none of the three kinds adds nothing.
            if (rep->isGooRep()) {
                ++totals.gooPictures;
            } else if (const auto* images = dynamic_cast<const VisualRepImages*>(rep)) {
                ++totals.imageSets;
                totals.miniImages += images->getMiniSprite() ? 1 : 0;
                for (int s = 0; s < images->getNumSprites(); ++s)
                    ++(images->getSprite(s)->getLockColour() ? totals.lockedImages
                                                             : totals.plainImages);
            } else if (const auto* animations = dynamic_cast<const VisualRepAnimations*>(rep)) {
                ++totals.animationSets;
                totals.animations += animations->getNumSprites();
                for (int s = 0; s < animations->getNumSprites(); ++s)
                    totals.lockedAnimations += animations->getSprite(s)->getLockColour() ? 1 : 0;
                animated = true;
            }
        }
        // Set by any animation set in this prototype's reps.
        totals.prototypesWithAnimations += animated ? 1 : 0;
    }
    return totals;
}

class DefinitionTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { defineFixtureData(); }
    // The registry, categories and tallies are emptied after each test, so every build starts from
    // nothing.
    void TearDown() override { tablestest::resetDefinitions(); }

    static ElementEntityDefs& build(const std::vector<ElementEntityDefs::Table>& tables)
    {
        return tablestest::buildRegistry(tables);
    }

    // A missing key fails the test but returns a static default entity, so the checks after it run
    // instead of dereferencing null.
    static const ElementEntity& def(const std::string& key)
    {
        const ElementEntity* found = ElementEntityDefs::instance()->getDefRawPointer(key);
        EXPECT_NE(found, nullptr) << key;
        static const ElementEntity none;
        return found ? *found : none;
    }

    static int rowOf(const std::string& name)
    {
        // Gives -1 for a name with no row; the link tests depend on that.
        return EatenEntityDefs::instance()->getIndexFromName(name);
    }
};

} // namespace

TEST_F(DefinitionTables, EachTableAddsItsPrototypesCategoriesAndRows)
{
    struct Case {
        std::vector<ElementEntityDefs::Table> tables;
        int prototypes;
        int rows;
    };
    // Table three queues 32 rows and 8 links, table four 35 rows and 5 links.
    const Case cases[] = {
        {{elementEntityDefsInit3}, 42, 32},
        {{elementEntityDefsInit4}, 41, 35},
        {{elementEntityDefsInit1, elementEntityDefsInit2, elementEntityDefsInit3}, 91, 73},
        {{elementEntityDefsInit1, elementEntityDefsInit2, elementEntityDefsInit3,
          elementEntityDefsInit4},
         132,
         108},
    };
    for (const Case& c : cases) {
        ElementEntityDefs& defs = build(c.tables);
        EXPECT_EQ(static_cast<int>(defs.getDefs().size()), c.prototypes);
        // Every prototype of these tables registers a category of its own.
        EXPECT_EQ(EntityAICategories::instance()->getNumCategories(), c.prototypes);
        // The tables only queue rows, and initDefs is what turns them into counted definitions.
        EatenEntityDefs::instance()->initDefs();
        EXPECT_EQ(EatenEntityDefs::instance()->getNumDefs(), c.rows);
    }
}

TEST_F(DefinitionTables, RowsAndCategoriesFollowTheOrderOfTheCalls)
{
    build({elementEntityDefsInit1, elementEntityDefsInit2, elementEntityDefsInit3,
           elementEntityDefsInit4});
    EatenEntityDefs::instance()->initDefs();
    EntityAICategories* categories = EntityAICategories::instance();
    // Indices follow build order. Tables one and two take 0 to 48, so table three runs from 49 to
    // 49 + 42 - 1 = 90. Table four then starts at 91 and ends at 131, one below 132.
    EXPECT_EQ(categories->getCategoryFromName("egypt_poor_house_1"), 49);
    EXPECT_EQ(categories->getCategoryFromName("jupiter_base"), 90);
    EXPECT_EQ(categories->getCategoryFromName("saturn_base"), 91);
    EXPECT_EQ(categories->getCategoryFromName("ballista_base"), 131);

    // The rows run the same way. Tables one and two fill 0 to 40, table three 41 to 72 (41 + 32 -
    // 1), and table four 73 to 107 (108 - 1).
    const std::map<std::string, int> rows = {
        {"egypt_poor_house", 41}, {"egypt_poor_house_eight", 42},
        {"egypt_rich_house", 43}, {"egypt_rich_house_four", 44},
        {"frog_base", 45},        {"jupiter_base", 72},
        {"saturn_base", 73},      {"future_person", 76},
        {"ballista_base", 107},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rowOf(row.first), row.second) << row.first;
}

TEST_F(DefinitionTables, LinksCountInTheirRowsAndUncountedPrototypesStayOut)
{
    build({elementEntityDefsInit3, elementEntityDefsInit4});
    EatenEntityDefs::instance()->initDefs();
    // Each prototype maps to the row it counts in. Several can share one row, as the two future
    // people do, and candy_pink counts in a row of its own name.
    const std::map<std::string, std::string> links = {
        {"egypt_poor_house_3", "egypt_poor_house"},
        {"egypt_rich_house_6", "egypt_rich_house"},
        {"hypergiant_moving", "hypergiant"},
        {"shuttlecraft_stationary", "shuttlecraft_base"},
        {"future_person_white_base", "future_person"},
        {"future_person_green_base", "future_person"},
        {"candy_pink", "candy_pink"},
    };
    for (const auto& link : links) {
        // The row must exist first, otherwise an unlinked prototype (-1) would pass against a
        // missing row (-1).
        EXPECT_NE(rowOf(link.second), -1) << link.second;
        EXPECT_EQ(def(link.first).getEatenEntityIndex(), rowOf(link.second)) << link.first;
    }
    // Never counted; and the pushable stone's row "stoneblock1" is queued by a later table.
    for (const char* key : {"scientist_old_shuffle", "scientist_young_shuffle", "laserbolt_base",
                            "stoneblock1_pushable"})
        EXPECT_EQ(def(key).getEatenEntityIndex(), -1) << key;
}

TEST_F(DefinitionTables, PictureTotalsOfTheThirdTable)
{
    // Only table three is built, so every count comes from its rows alone.
    const PictureTotals totals = countPictures(build({elementEntityDefsInit3}));
    EXPECT_EQ(totals.imageSets, 24);
    EXPECT_EQ(totals.plainImages, 29);
    EXPECT_EQ(totals.lockedImages, 19);
    EXPECT_EQ(totals.miniImages, 8);
    EXPECT_EQ(totals.animationSets, 12);
    EXPECT_EQ(totals.animations, 95);
    EXPECT_EQ(totals.prototypesWithAnimations, 10);
    EXPECT_EQ(totals.ownSprites, 8);
    EXPECT_EQ(totals.gooPictures, 0);
}

TEST_F(DefinitionTables, PictureSetsOfTheFourthTable)
{
    const PictureTotals totals = countPictures(build({elementEntityDefsInit4}));
    EXPECT_EQ(totals.imageSets, 9);
    // Eleven prototypes with 18 sets, and two sets for each of the four person bases.
    EXPECT_EQ(totals.prototypesWithAnimations, 11 + 4);
    EXPECT_EQ(totals.animationSets, 18 + 8);
    EXPECT_EQ(totals.gooPictures, 1);
    EXPECT_EQ(totals.ownSprites, 16);
    // Counted from the rows: 156 animations of the eleven, 28 for each person base; locked,
    // 26 of each person's, 5 of the hover rider's and 3 tiles of the fabric of space.
    EXPECT_EQ(totals.animations, 156 + 4 * 28);
    EXPECT_EQ(totals.lockedAnimations, 4 * 26 + 5 + 3);
}

TEST_F(DefinitionTables, FirstPrototypeOfTheThirdTable)
{
    build({elementEntityDefsInit3});
    EatenEntityDefs::instance()->initDefs();
    const ElementEntity& house = def("egypt_poor_house_1");
    // With table three built alone, its first prototype gets category 0 and its row is 0, as the
    // last check confirms.
    EXPECT_EQ(house.getAICategory(), 0);
    // "House" comes from the string row that defineFixtureData wrote for "house_disp".
    EXPECT_EQ(house.getDisplayName(), "House");
    EXPECT_EQ(soundName(house.getEatenSound()), "stonea");
    EXPECT_EQ(house.getNormalDeathSound(), nullptr);
    EXPECT_TRUE(house.getStaticBody());
    EXPECT_FALSE(house.getDirectedTravel());
    EXPECT_DOUBLE_EQ(house.getFracDamage(1.0), 0.0);
    // Each component is the colour's hex byte divided by 255.
    expectColour(house.getEffectColour(), opaque(0xaa / 255.0f, 0xa9 / 255.0f, 0x9c / 255.0f));
    expectColour(house.getColour(), opaque(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(house.getSprite(), nullptr);
    EXPECT_EQ(house.getEntityReactions().getNumReactions(), 0);
    EXPECT_EQ(house.getNumControllers(), 0);
    EXPECT_EQ(house.getEatenEntityIndex(), rowOf("egypt_poor_house"));
    EXPECT_EQ(rowOf("egypt_poor_house"), 0);

    ASSERT_EQ(house.getNumVisualReps(), 1);
    const auto* picture = dynamic_cast<const VisualRepImages*>(house.getVisualRep(0));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getNumSprites(), 2);
    // The tarp underneath, locked in its own colour; the house on top, tinted.
    EXPECT_EQ(spriteName(picture->getSprite(0)), "poorhousetarp");
    EXPECT_TRUE(picture->getSprite(0)->getLockColour());
    float r, g, b, a;
    // The blit colour is returned through the four out parameters.
    picture->getSprite(0)->getBlitColour(r, g, b, a);
    expectColour(DOZE::Colour(r, g, b, a), opaque(0xb5 / 255.0f, 0xc5 / 255.0f, 0xc5 / 255.0f));
    EXPECT_EQ(spriteName(picture->getSprite(1)), "poorhouse");
    EXPECT_FALSE(picture->getSprite(1)->getLockColour());
    EXPECT_EQ(picture->getMiniSprite(), nullptr);
}

TEST_F(DefinitionTables, FirstPrototypeOfTheFourthTable)
{
    build({elementEntityDefsInit4});
    EatenEntityDefs::instance()->initDefs();
    const ElementEntity& saturn = def("saturn_base");
    // Table four is built alone here, so Saturn is its first category and row, both 0.
    EXPECT_EQ(saturn.getAICategory(), 0);
    EXPECT_EQ(saturn.getDisplayName(), "Saturn");
    EXPECT_EQ(saturn.getEatenSound(), nullptr);
    EXPECT_FALSE(saturn.getStaticBody());
    EXPECT_FALSE(saturn.getDirectedTravel());
    EXPECT_FALSE(saturn.getMoveToTurn());
    EXPECT_DOUBLE_EQ(saturn.getAreaCoverage(), 0.45);
    EXPECT_DOUBLE_EQ(saturn.getFracDamage(1.0), 0.025);
    EXPECT_DOUBLE_EQ(saturn.getIgnoreIfBiggerArea(), 8.0);
    EXPECT_EQ(saturn.getTransferLevels(), 1);
    expectColour(saturn.getEffectColour(), opaque(0xcc / 255.0f, 0x9c / 255.0f, 0x47 / 255.0f));
    expectColour(saturn.getColour(), opaque(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(saturn.getEatenEntityIndex(), rowOf("saturn_base"));
    EXPECT_EQ(rowOf("saturn_base"), 0);

    ASSERT_EQ(saturn.getNumVisualReps(), 1);
    const auto* picture = dynamic_cast<const VisualRepImages*>(saturn.getVisualRep(0));
    ASSERT_NE(picture, nullptr);
    // Colours are given as hex strings, and each of the three sprites is expected to be locked to
    // its own colour.
    const std::vector<std::pair<std::string, DOZE::Colour>> expected = {
        {"planet_gas", DOZE::Colour("dcc361")},
        {"planet_gas_2", DOZE::Colour("ebaf4d")},
        {"planet_rings", DOZE::Colour("9a8477")}};
    ASSERT_EQ(picture->getNumSprites(), static_cast<int>(expected.size()));
    for (int i = 0; i < picture->getNumSprites(); ++i) {
        const DOZE::Sprite* sprite = picture->getSprite(i);
        EXPECT_EQ(spriteName(sprite), expected[static_cast<size_t>(i)].first);
        EXPECT_TRUE(sprite->getLockColour());
        float r, g, b, a;
        sprite->getBlitColour(r, g, b, a);
        expectColour(DOZE::Colour(r, g, b, a), expected[static_cast<size_t>(i)].second);
    }
}

TEST_F(DefinitionTables, BlackHoleEatsSmallerEntitiesAndDamagesASmallerGoo)
{
    ElementEntityDefs& defs = build({elementEntityDefsInit3});
    // The goo of a later table, for the names to resolve.
    boost::shared_ptr<ElementEntity> goo(new ElementEntity());
    goo->setName("goo", true);
    defs.addDef(goo);
    defs.setAICategoriesFromStrings();

    const ElementEntity& blackhole = def("blackhole");
    const EntityReactions& reactions = blackhole.getEntityReactions();
    ASSERT_EQ(reactions.getNumReactions(), 2);
    // The goo's reaction stands first, whatever the order of the calls.
    const EntityReaction& first = reactions.getReaction(0);
    EXPECT_FALSE(first.allEntities);
    EXPECT_EQ(first.aiCategoryName, "goo");
    EXPECT_EQ(first.aiCategory, goo->getAICategory());
    EXPECT_EQ(first.condition, 2);
    EXPECT_EQ(first.reaction, 3);
    EXPECT_TRUE(first.eatWhenDeadly);
    const EntityReaction& second = reactions.getReaction(1);
    EXPECT_TRUE(second.allEntities);
    EXPECT_EQ(second.condition, 2);
    EXPECT_EQ(second.reaction, 2);
    EXPECT_FALSE(second.eatWhenDeadly);

    // Copies are made to set sizes: the hole is 100. A goo of 50 takes the goo rule's 3, a frog of
    // 50 falls to the rule for all entities and gets 2, and a goo of 200 matches neither rule and
    // gets 1.
    ElementEntity hole(blackhole);
    hole.setActualArea(100.0);
    ElementEntity smallGoo(*goo);
    smallGoo.setActualArea(50.0);
    ElementEntity bigGoo(*goo);
    bigGoo.setActualArea(200.0);
    ElementEntity frog(def("frog_base"));
    frog.setActualArea(50.0);
    EXPECT_EQ(hole.getReactionEffect(&smallGoo), 3);
    EXPECT_EQ(hole.getReactionEffect(&bigGoo), 1);
    EXPECT_EQ(hole.getReactionEffect(&frog), 2);
}

TEST_F(DefinitionTables, CandyShowsItsMiniPictureUpToWidth35)
{
    build({elementEntityDefsInit3});
    const ElementEntity& candy = def("candy_red");
    expectColour(candy.getColour(), opaque(1.0f, 0.25f, 0.25f));
    EXPECT_TRUE(candy.getStaticBody());
    EXPECT_EQ(soundName(candy.getEatenSound()), "crunch");
    ASSERT_EQ(candy.getNumVisualReps(), 1);
    const auto* original = dynamic_cast<const VisualRepImages*>(candy.getVisualRep(0));
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(original->getNumSprites(), 2);
    EXPECT_EQ(spriteName(original->getSprite(0)), "candy");
    EXPECT_FALSE(original->getSprite(0)->getLockColour());
    EXPECT_EQ(spriteName(original->getSprite(1)), "candy_overlay");
    EXPECT_TRUE(original->getSprite(1)->getLockColour());
    ASSERT_NE(original->getMiniSprite(), nullptr);
    EXPECT_EQ(spriteName(original->getMiniSprite()), "candy");

    // A clone is changed rather than the registry's picture, so setMiniVars here leaves the
    // prototype as built.
    std::unique_ptr<VisualRep> picture(original->clone());
    auto& images = static_cast<VisualRepImages&>(*picture);
    // A width of exactly 35 still shows the mini picture and 35.5 does not, so the limit is
    // inclusive.
    images.setMiniVars(35.0, false);
    EXPECT_TRUE(images.isShowingMini());
    images.setMiniVars(35.5, false);
    EXPECT_FALSE(images.isShowingMini());
    // While it is being eaten the choice stays.
    images.setMiniVars(10.0, true);
    EXPECT_FALSE(images.isShowingMini());
}

TEST_F(DefinitionTables, ScientistStandsAndWalksWithDifferentParts)
{
    build({elementEntityDefsInit3});
    const ElementEntity& scientist = def("scientist_old_base");
    ASSERT_EQ(scientist.getNumVisualReps(), 2);
    const VisualRep* stand = scientist.getVisualRep(0);
    const VisualRep* walk = scientist.getVisualRep(1);
    EXPECT_DOUBLE_EQ(stand->getHighMoveSpeed(), 0.03);
    EXPECT_FALSE(stand->getScaleToMoveSpeed());
    EXPECT_DOUBLE_EQ(walk->getLowMoveSpeed(), 0.005);
    EXPECT_TRUE(walk->getScaleToMoveSpeed());
    EXPECT_DOUBLE_EQ(walk->getNormalMoveSpeed(), 1.8);
    // Both reps of the scientist are taken to be animation sets, so the casts here are not
    // checked.
    EXPECT_EQ(static_cast<const VisualRepAnimations*>(stand)->getNumSprites(), 4);
    EXPECT_EQ(spriteName(static_cast<const VisualRepAnimations*>(walk)->getSprite(0)),
              "modern_sciold_walk_arm_lower_left_1");
    const auto* shuffle =
        static_cast<const VisualRepAnimations*>(def("scientist_young_shuffle").getVisualRep(0));
    EXPECT_EQ(shuffle->getNumSprites(), 6);
    EXPECT_DOUBLE_EQ(shuffle->getNormalMoveSpeed(), 0.1);
    EXPECT_DOUBLE_EQ(shuffle->getSmallestMultiplier(), 0.001);
    EXPECT_DOUBLE_EQ(shuffle->getLargestMultiplier(), 10.0);
}

TEST_F(DefinitionTables, FourthTableMotionAndDamageDepartures)
{
    build({elementEntityDefsInit4});
    const ElementEntity& bolt = def("laserbolt_base");
    EXPECT_EQ(bolt.getTransferLevels(), 0);
    EXPECT_DOUBLE_EQ(bolt.getIgnoreIfBiggerArea(), 2.0);
    EXPECT_DOUBLE_EQ(bolt.getMaxAngularVel(), 360.0);
    // The bolt's damage ramp, by the ratio of its area to its victim's.
    ElementEntity shot(bolt);
    shot.setActualArea(100.0);
    EXPECT_DOUBLE_EQ(shot.getFracDamage(100.0 / 0.01), 0.005);
    EXPECT_DOUBLE_EQ(shot.getFracDamage(100.0 / 0.02), 0.005);
    EXPECT_NEAR(shot.getFracDamage(100.0 / 0.06), 0.015, 1e-12);
    EXPECT_DOUBLE_EQ(shot.getFracDamage(100.0 / 0.1), 0.025);
    EXPECT_DOUBLE_EQ(shot.getFracDamage(100.0 / 0.5), 0.025);

    const ElementEntity& ballista = def("ballista_base");
    EXPECT_FALSE(ballista.getSmoothTurn());
    EXPECT_DOUBLE_EQ(ballista.getMaxAngularVel(), 0.0);
    ASSERT_EQ(ballista.getNumVisualReps(), 2);
    // The ballista's two reps are expected to differ in type.
    EXPECT_EQ(ballista.getVisualRep(0)->getType(), 0);
    EXPECT_EQ(ballista.getVisualRep(1)->getType(), 1);

    EXPECT_TRUE(def("hypergiant").getStaticBody());
    EXPECT_FALSE(def("hypergiant_moving").getStaticBody());
    EXPECT_TRUE(def("shuttlecraft_stationary").getStaticBody());
    EXPECT_DOUBLE_EQ(def("shuttlecraft_stationary").getFracDamage(1.0), 0.0);
    EXPECT_DOUBLE_EQ(def("goo_enemy_base").getIgnoreIfBiggerArea(), 10000.0);
    EXPECT_DOUBLE_EQ(def("future_tank_base").getIgnoreIfBiggerArea(), 16.0);
    // Every star, the moving hypergiant included, has exactly one rule, and that rule names the
    // goo with reaction 3.
    for (const char* star : {"star", "redgiant", "supergiant", "hypergiant", "hypergiant_moving"}) {
        const EntityReactions& reactions = def(star).getEntityReactions();
        ASSERT_EQ(reactions.getNumReactions(), 1) << star;
        EXPECT_EQ(reactions.getReaction(0).aiCategoryName, "goo");
        EXPECT_EQ(reactions.getReaction(0).reaction, 3);
    }
    EXPECT_EQ(def("hoverboard").getEntityReactions().getReaction(0).aiCategoryName, "writingpad");
    EXPECT_TRUE(def("fabricspace").getEntityReactions().getReaction(0).allEntities);
}

TEST_F(DefinitionTables, DampingLifeAndEatingSettingsOfTheRowsThatNameThem)
{
    build({elementEntityDefsInit3, elementEntityDefsInit4});
    // Linear and angular damping stay 4.0 unless a row names them; only the laser bolt lives
    // a set time; explode and grow-eat as the rows give them.
    const tablechecks::BodyAndLife cases[] = {
        // Table three.
        {"egypt_poor_house_1", 4.0, 4.0, 0.0, false, false},
        {"stoneblock1_pushable", 10.0, 10.0, 0.0, false, false},
        {"amoeba1_base", 4.0, 0.0, 0.0, false, false},
        {"asteroid1_base", 0.25, 0.0, 0.0, false, false},
        {"asteroid2_base", 0.25, 0.0, 0.0, false, false},
        {"bacteria1_base", 4.0, 1.0, 0.0, false, false},
        {"earth_base", 4.0, 0.0, 0.0, false, false},
        {"moon_base", 0.25, 0.0, 0.0, false, false},
        {"jupiter_base", 0.25, 0.0, 0.0, false, false},
        // Table four.
        {"saturn_base", 0.25, 0.0, 0.0, false, false},
        {"neptune_base", 0.25, 0.0, 0.0, false, false},
        {"hoverboard", 0.5, 0.5, 0.0, false, false},
        {"nanobot_base", 4.0, 4.0, 0.0, false, false},
        {"laserbolt_base", 0.0, 0.0, 6.0, false, false},
        {"star", 4.0, 0.0, 0.0, false, false},
        {"hypergiant_moving", 0.25, 0.0, 0.0, false, false},
        {"supercluster_base", 0.25, 0.0, 0.0, false, false},
        {"hovercar_base", 4.0, 4.0, 0.0, true, false},
        {"shuttlecraft_base", 4.0, 4.0, 0.0, true, false},
        {"shuttlecraft_stationary", 4.0, 4.0, 0.0, false, false},
        {"goo_enemy_base", 4.0, 4.0, 0.0, true, true},
        {"ballista_base", 4.0, 4.0, 0.0, true, false},
        {"future_person_white_base", 4.0, 4.0, 0.0, false, false},
    };
    for (const tablechecks::BodyAndLife& c : cases) {
        // Each row is checked as a whole, and no prototype in these two tables has gravity or
        // buoyancy points.
        tablechecks::expectBodyAndLife(def(c.key), c);
        EXPECT_EQ(def(c.key).getNumGravBuoyPoints(), 0) << c.key;
    }
}

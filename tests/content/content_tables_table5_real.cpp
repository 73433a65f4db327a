// The fifth table on top of the real first four: what it adds, and what it names of them.
#include <string>

#include <gtest/gtest.h>

#include "content_table5_support.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "entityaicategories.h"
#include "entitycontroller.h"
#include "entitydefinitiontables.h"
#include "entityreaction.h"

using namespace table5test;

namespace {

using TableFiveOnTheRealTables = TableRegistryTest;

// The categories that the fifth table's own rules and controllers name: all of them but the
// goo's scientists and three laser bolts exist by then, the first four from tables one and
// two, the rest from tables three and four.
const char* const NAMED_FROM_EARLIER_TABLES[] = {
    "turtle_base",    "aphid_base",     "snail_base",    "shrew_base",
    "asteroid1_base", "asteroid2_base", "laserbolt_base"};
const char* const COPIED_BASES[] = {"ant_base",        "termite_base",   "aphid_base",
                                    "snail_base",      "larva_base",     "grasshopper_base",
                                    "butterfly1_base", "butterfly2_base"};

} // namespace

// The bases that the variants copy all come from table two.
TEST_F(TableFiveOnTheRealTables, TheVariantsCopyTheBasesOfTableTwo)
{
    ElementEntityDefs& defs =
        build({elementEntityDefsInit1, elementEntityDefsInit2, elementEntityDefsInit5});
    for (const char* base : COPIED_BASES) {
        ElementEntity& source = def(base);
        EXPECT_EQ(source.getEntityReactions().getNumReactions(), 0) << base;
        EXPECT_EQ(source.getNumControllers(), 0) << base;
    }
    EXPECT_EQ(def("grasshopper_base").getDisplayName(), "") << "its variants give the display key";
    for (const char* key : {"ant_dino1", "locust_egypt1", "butterfly2_dino1"}) {
        EXPECT_TRUE(defs.getDef(key)) << key;
    }
    EXPECT_EQ(def("locust_egypt1").getNumVisualReps(), def("grasshopper_base").getNumVisualReps());
    defs.setAICategoriesFromStrings();
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(category(NAMED_FROM_EARLIER_TABLES[i]), 0) << NAMED_FROM_EARLIER_TABLES[i];
    }
    EXPECT_EQ(def("ant_dino1").getAICategory(), category("ant_base"));
    EXPECT_EQ(def("locust_egypt1").getAICategory(), category("grasshopper_base"));
}

TEST_F(TableFiveOnTheRealTables, AddsItsDefinitionsToTheHundredAndThirtyTwoOfTheFirstFour)
{
    ElementEntityDefs& defs =
        build({elementEntityDefsInit1, elementEntityDefsInit2, elementEntityDefsInit3,
               elementEntityDefsInit4, elementEntityDefsInit5});
    // 132 + 133 under distinct keys; every base of the first five tables has a category.
    EXPECT_EQ(defs.getDefs().size(), 265u);
    EXPECT_EQ(EntityAICategories::instance()->getNumCategories(), 132 + 120);

    EatenEntityDefs::instance()->initDefs();
    defs.setAICategoriesFromStrings();
    for (const char* name : NAMED_FROM_EARLIER_TABLES) {
        EXPECT_GE(category(name), 0) << name;
    }
    // A link of the third table to a row that the static objects open.
    ASSERT_TRUE(defs.getDef("stoneblock1_pushable"));
    EXPECT_EQ(def("stoneblock1_pushable").getEatenEntityIndex(),
              EatenEntityDefs::instance()->getIndexFromName("stoneblock1"));
    EXPECT_GE(def("stoneblock1_pushable").getEatenEntityIndex(), 0);
}

// The fifth table's variants: copies made after the intersections file was read, their
// rules, controllers and tally links, and what the table adds in all.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content_table5_support.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "entityaicategories.h"
#include "entitycontroller.h"
#include "entitydefinitiontables.h"
#include "shapedefcircle.h"
#include "shapedefs.h"

using namespace table5test;

namespace {

using TableFiveVariants = TableRegistryTest;

// The thirteen variant keys of the fifth table. RulesAndControllersFieldByField checks each of
// them, and CountsOfTheTable adds the goo to them.
const char* const VARIANT_KEYS[] = {
    "ant_dino1",         "ant_dino2",         "ant_explosive1", "termite_dino1",
    "aphid_dino1",       "snail_dino1",       "larva_dino1",    "larva_egypt1",
    "grasshopper_dino1", "grasshopper_dino2", "locust_egypt1",  "butterfly1_dino1",
    "butterfly2_dino1",
};

} // namespace

TEST_F(TableFiveVariants, VariantsCarryTheSizesAndShapesReadForTheirBases)
{
    const std::string circle = ShapeDefCircle::getStaticTypeName();
    // Besides the base's sizes and a circle shape, the file gives ant_dino1 its own entry with
    // other numbers. The variant must ignore that entry and take the base's values.
    writeIntersections(
        "<entitydef name=\"ant_base\" coverage=\"0.7\" natwidth=\"80\" natheight=\"40\" ar=\"0.5\" "
        "shadowtype=\"shape\"><shape type=\"" +
        circle +
        "\" radius=\"0.4\"/></entitydef>"
        "<entitydef name=\"ant_dino1\" coverage=\"0.2\" natwidth=\"999\" natheight=\"999\"/>");
    // The build follows writeIntersections, so the file has been read before the variants are
    // copied from their bases.
    built();
    ElementEntity& base = def("ant_base");
    for (const char* key : {"ant_dino1", "ant_dino2", "ant_explosive1"}) {
        ElementEntity& variant = def(key);
        EXPECT_EQ(variant.getNaturalWidth(), 80) << key << ": its own entry, if any, is never read";
        EXPECT_EQ(variant.getNaturalHeight(), 40) << key;
        EXPECT_DOUBLE_EQ(variant.getAreaCoverage(), 0.7) << key;
        EXPECT_DOUBLE_EQ(variant.getAspectRatio(), 0.5) << key;
        // The "shape" shadow type from the file reads back as 1.
        EXPECT_EQ(variant.getShadowType(), 1) << key;
        // Pointers are compared, so the variant shares the base's shape list object rather than
        // holding an equal list.
        EXPECT_EQ(variant.getShapes(), base.getShapes()) << key << ": the base's very shape list";
        EXPECT_TRUE(variant.getUseOthersInterVars()) << key;
    }
    EXPECT_EQ(base.getShapes()->getShapes().size(), 1u);
    // Only the copies take another entity's intersection values; the base reads its own.
    EXPECT_FALSE(base.getUseOthersInterVars());
    // A base the file does not list: the defaults, in the base and its copy.
    for (const char* key : {"butterfly1_base", "butterfly1_dino1"}) {
        // butterfly1_base is not in the file, so it and its copy both keep the defaults 50 by 50
        // with coverage 0.6.
        EXPECT_EQ(def(key).getNaturalWidth(), 50) << key;
        EXPECT_EQ(def(key).getNaturalHeight(), 50) << key;
        EXPECT_DOUBLE_EQ(def(key).getAreaCoverage(), 0.6) << key;
    }
    EXPECT_EQ(def("butterfly1_dino1").getShapes(), def("butterfly1_base").getShapes());
}

TEST_F(TableFiveVariants, EveryVariantKeepsItsBaseCategoryAndCountsWhereItsRowSays)
{
    built();
    // display is the expected display key, where "" means none. row is the tally row the variant
    // counts in. The grasshopper variants count under "grasshopper", the locust under "locust",
    // and the rest under the name of their base.
    const struct {
        const char* key;
        const char* base;
        const char* display;
        const char* row; // "" for none
    } cases[] = {
        {"ant_dino1", "ant_base", "", "ant_base"},
        {"ant_dino2", "ant_base", "", "ant_base"},
        {"ant_explosive1", "ant_base", "", "ant_base"},
        {"termite_dino1", "termite_base", "", "termite_base"},
        {"aphid_dino1", "aphid_base", "", "aphid_base"},
        {"snail_dino1", "snail_base", "", "snail_base"},
        {"larva_dino1", "larva_base", "", "larva_base"},
        {"larva_egypt1", "larva_base", "", "larva_base"},
        {"grasshopper_dino1", "grasshopper_base", "<grasshopper_disp>", "grasshopper"},
        {"grasshopper_dino2", "grasshopper_base", "<grasshopper_disp>", "grasshopper"},
        {"locust_egypt1", "grasshopper_base", "<locust_disp>", "locust"},
        {"butterfly1_dino1", "butterfly1_base", "", "butterfly1_base"},
        {"butterfly2_dino1", "butterfly2_base", "", "butterfly2_base"},
    };
    EatenEntityDefs* tallies = EatenEntityDefs::instance();
    for (const auto& c : cases) {
        ElementEntity& variant = def(c.key);
        EXPECT_EQ(variant.getName(), c.key);
        EXPECT_EQ(variant.getAICategory(), def(c.base).getAICategory()) << c.key;
        // A variant shares its base's category index and registers none under its own key, so
        // looking up the key gives -1.
        EXPECT_EQ(category(c.key), -1) << c.key << " registers no category";
        EXPECT_EQ(variant.getDisplayName(), c.display) << c.key;
        const int row = tallies->getIndexFromName(c.row);
        // The test stops if the row is missing, so a variant with no link (-1) cannot pass by
        // matching a missing row (-1).
        ASSERT_GE(row, 0) << c.row;
        EXPECT_EQ(variant.getEatenEntityIndex(), row) << c.key;
    }
    // grasshopper_base has no row, yet its variants count in "grasshopper" and "locust", and those
    // are two different rows.
    EXPECT_EQ(def("grasshopper_base").getEatenEntityIndex(), -1)
        << "the base itself is never counted";
    EXPECT_NE(tallies->getIndexFromName("grasshopper"), tallies->getIndexFromName("locust"));
}

TEST_F(TableFiveVariants, RulesAndControllersFieldByField)
{
    built();
    // Every variant but the butterflies and the exploding ant hurts a smaller goo.
    for (const char* key : VARIANT_KEYS) {
        const std::string name = key;
        // The exploding ant has three rules, the butterflies none, and every other variant the
        // same single goo rule.
        if (name == "ant_explosive1") {
            expectRules(def(key), {{"goo", 5, 0, false}, {"goo", 2, 5, false}, {"", 1, 4, false}});
        } else if (name.rfind("butterfly", 0) == 0) {
            expectRules(def(key), {});
        } else {
            expectRules(def(key), {{"goo", 2, 3, false}});
        }
    }
    EXPECT_EQ(deathSound(def("ant_explosive1")), "explosion");
    EXPECT_EQ(deathSound(def("ant_dino1")), "");

    // kind, speed, accel and the affect list of each controller, in the order added.
    struct Controller {
        int type;
        double speed;
        std::vector<AffectEntry> entries;
    };
    const int EVADE = EntityController::TYPE_EVADE;
    const int AVOID = EntityController::TYPE_AVOID;
    const int ATTACK = EntityController::TYPE_ATTACK;
    const struct {
        const char* key;
        std::vector<Controller> controllers;
    } cases[] = {
        // Named entries of condition 1 each go in front of the first entry of another name,
        // so the names left alone stand reversed, before the entry for all entities.
        {"ant_dino1",
         {{EVADE, 0.75, {{"goo", 4, true}}},
          {AVOID, 0.75, {{"leaf_maple", 1, false}, {"leaf", 1, false}, {"", 5, true}}}}},
        {"ant_dino2",
         {{EVADE, 0.75, {{"goo", 4, true}}},
          {AVOID, 0.75, {{"leaf_maple", 1, false}, {"leaf", 1, false}, {"", 1, true}}}}},
        {"ant_explosive1", {{EVADE, 0.75, {{"goo", 4, true}}}}},
        {"termite_dino1",
         {{EVADE, 0.8, {{"goo", 4, true}}},
          {AVOID,
           0.8,
           {{"twig", 1, false}, {"leaf_maple", 1, false}, {"leaf", 1, false}, {"", 1, true}}},
          {ATTACK, 0.8, {{"twig", 1, true}}}}},
        {"aphid_dino1",
         {{EVADE, 1.0, {{"goo", 4, true}}},
          {AVOID, 1.0, {{"leaf", 1, false}, {"", 1, true}}},
          {ATTACK, 1.0, {{"leaf", 1, true}}}}},
        {"snail_dino1",
         {{EVADE, 0.2, {{"goo", 4, true}}},
          {AVOID, 0.2, {{"leaf_maple", 1, false}, {"leaf", 1, false}, {"", 1, true}}},
          {ATTACK, 0.2, {{"leaf_maple", 1, true}}}}},
        {"larva_egypt1",
         {{EVADE, 0.2, {{"goo", 4, true}}}, {AVOID, 0.2, {{"papyrus", 1, false}, {"", 1, true}}}}},
        // Conditional named entries go to the very front: the shrew before the goo.
        {"grasshopper_dino1", {{EVADE, 1.0, {{"shrew_base", 4, true}, {"goo", 4, true}}}}},
        {"grasshopper_dino2",
         {{EVADE, 1.0, {{"shrew_base", 4, true}, {"goo", 4, true}}},
          {AVOID, 1.0, {{"leaf_maple", 1, false}, {"leaf", 1, false}, {"", 1, true}}}}},
        {"locust_egypt1",
         {{EVADE, 1.0, {{"goo", 4, true}}}, {AVOID, 1.0, {{"papyrus", 1, false}, {"", 1, true}}}}},
        {"butterfly2_dino1",
         {{EVADE, 0.6, {{"goo", 4, true}}},
          {AVOID, 0.6, {{"leaf_maple", 1, false}, {"", 1, true}}}}},
    };
    for (const auto& c : cases) {
        ElementEntity& variant = def(c.key);
        // The test stops on a count mismatch, so the loop below never indexes past the variant's
        // controllers.
        ASSERT_EQ(variant.getNumControllers(), static_cast<int>(c.controllers.size())) << c.key;
        for (size_t i = 0; i < c.controllers.size(); ++i) {
            const EntityController& controller = *variant.getController(static_cast<int>(i));
            const Controller& expected = c.controllers[i];
            const std::string what = std::string(c.key) + " controller " + std::to_string(i);
            EXPECT_EQ(controller.getType(), expected.type) << what;
            EXPECT_DOUBLE_EQ(controller.getMaxSpeed(), expected.speed) << what;
            // For example, a speed of 0.75 gives an acceleration of 3.0, and 0.2 gives 0.8.
            EXPECT_DOUBLE_EQ(controller.getAccel(), 4 * expected.speed) << what;
            // No row sets a distance: each kind keeps its own.
            const double distance = expected.type == EVADE   ? 200.0
                                    : expected.type == AVOID ? 1.0
                                                             : 300.0;
            EXPECT_DOUBLE_EQ(controller.getAffectDist(), distance) << what;
            // The controller points back to the variant itself, not to the base it was copied
            // from.
            EXPECT_EQ(controller.getEntity(), &variant) << what;
            expectAffects(controller, expected.entries, what);
        }
    }
}

TEST_F(TableFiveVariants, TheExplodingAntSparesALargerGooAndBurstsOnEverythingElse)
{
    built();
    // Each copy is made at the size passed in. The ant is 10: a goo of 10 or 50 gives 0, a goo of
    // 5 gives 5, and a termite of 500 gives 4, because the rule for all entities fires whatever
    // the size.
    const boost::shared_ptr<ElementEntity> ant = copyAt(def("ant_explosive1"), 10.0);
    EXPECT_EQ(ant->getReactionEffect(copyAt(def("goo"), 10.0).get()), 0);
    EXPECT_EQ(ant->getReactionEffect(copyAt(def("goo"), 50.0).get()), 0);
    EXPECT_EQ(ant->getReactionEffect(copyAt(def("goo"), 5.0).get()), 5);
    EXPECT_EQ(ant->getReactionEffect(copyAt(def("termite_base"), 500.0).get()), 4);
    // An ordinary ant: slides off everything but a smaller goo, which it hurts.
    const boost::shared_ptr<ElementEntity> plain = copyAt(def("ant_dino1"), 10.0);
    // The plain ant's only rule gives 3 against a goo of 5. A goo of 50 is larger, so no rule
    // applies and it gets 1.
    EXPECT_EQ(plain->getReactionEffect(copyAt(def("goo"), 5.0).get()), 3);
    EXPECT_EQ(plain->getReactionEffect(copyAt(def("goo"), 50.0).get()), 1);
    // Butterflies have no rules, so even a smaller goo gets the same 1 as any entity no rule
    // matches.
    EXPECT_EQ(
        copyAt(def("butterfly1_dino1"), 10.0)->getReactionEffect(copyAt(def("goo"), 5.0).get()), 1);
    // Its Avoid takes in only entities at least its size, the leaves never.
    const EntityController& avoid = *def("ant_dino1").getController(1);
    // The size is set on the registered definition, because the controller's entity is that
    // definition. A termite of 5 is then refused, an equal-sized termite of 10 is taken, and a
    // leaf is refused at any size.
    def("ant_dino1").setActualArea(10.0);
    EXPECT_FALSE(
        const_cast<EntityController&>(avoid).affectEntity(copyAt(def("termite_base"), 5.0).get()));
    EXPECT_TRUE(
        const_cast<EntityController&>(avoid).affectEntity(copyAt(def("termite_base"), 10.0).get()));
    EXPECT_FALSE(
        const_cast<EntityController&>(avoid).affectEntity(copyAt(def("leaf"), 10.0).get()));
}

// The table builds, in all: 133 definitions (9 bases, 110 objects, the goo
// and 13 variants), 120 categories, 119 new tally rows and 11 links, 23 reaction rules
// (21 named and 2 for all entities) and 28 controllers in the goo and the variants.
TEST_F(TableFiveVariants, CountsOfTheTable)
{
    const ElementEntityDefs& defs = built();
    const int bases = static_cast<int>(FIXTURE_BASES.size());
    // The fixture's bases stay in the registry, so the table's 133 definitions come on top of
    // them.
    EXPECT_EQ(static_cast<int>(defs.getDefs().size()), bases + 133);
    EXPECT_EQ(EntityAICategories::instance()->getNumCategories(), bases + 120);
    // The new tally rows are added after the rows the fixture queues.
    EXPECT_EQ(EatenEntityDefs::instance()->getNumDefs(),
              static_cast<int>(FIXTURE_TALLIED.size()) + 119);

    int links = 0;
    int namedRules = 0;
    int allRules = 0;
    int controllers = 0;
    std::vector<const char*> withGoo(std::begin(VARIANT_KEYS), std::end(VARIANT_KEYS));
    withGoo.push_back("goo");
    for (const char* key : withGoo) {
        ElementEntity& entity = def(key);
        const std::string name = key;
        // Fourteen entities minus these three leaves eleven. Every remaining one must therefore be
        // linked to a row for the total to reach 11.
        if (name != "goo" && name != "grasshopper_dino1" && name != "locust_egypt1") {
            links += entity.getEatenEntityIndex() >= 0 ? 1 : 0;
        }
        for (const Rule& rule : rules(entity)) {
            // Each rule raises exactly one of the two counters, chosen by whether it names a
            // category.
            ++(rule.category.empty() ? allRules : namedRules);
        }
        controllers += entity.getNumControllers();
    }
    EXPECT_EQ(links, 11);
    EXPECT_EQ(namedRules, 21);
    EXPECT_EQ(allRules, 2);
    EXPECT_EQ(controllers, 28);
}

TEST_F(TableFiveVariants, AMissingBaseStopsTheVariantsWithItsKeyInTheLog)
{
    // The fixture without the termite: the ants are built, the rest of the table is not.
    build({[](ElementEntityDefs* defs) {
               for (const std::string& key : FIXTURE_BASES) {
                   if (key != "termite_base") {
                       boost::shared_ptr<ElementEntity> base(new ElementEntity());
                       base->setName(key, true);
                       defs->addDef(base);
                   }
               }
           },
           elementEntityDefsInit5});
    const ElementEntityDefs& defs = *ElementEntityDefs::instance();
    // The ants and the goo are built before the table reaches the termite. termite_dino1 and the
    // variants after it are never added.
    EXPECT_TRUE(defs.getDef("ant_explosive1"));
    EXPECT_TRUE(defs.getDef("goo"));
    EXPECT_FALSE(defs.getDef("termite_dino1"));
    EXPECT_FALSE(defs.getDef("butterfly2_dino1"));
    // The log has to name the missing base in quotes.
    EXPECT_NE(debugLog().find("\"termite_base\""), std::string::npos);
}

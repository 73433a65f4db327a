// The whole entity-definition registry as the game builds it: all ten tables, then sweeps
// over every definition and a few variants checked against their bases and rows, and the goo
// definition's size rule in the level files.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content_tables_checks.h"
#include "dozestringtable.h"
#include "dozexmlelement.h"
#include "eatenentitydef.h"
#include "eatenentitydefs.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "elementgoostart.h"
#include "entities/entitytestsupport.h"
#include "entityaicategories.h"
#include "entitycontroller.h"
#include "entitydefinitiontables.h"
#include "level.h"
#include "visualrep.h"

namespace {

// One registry for the suite: building it loads every picture of the game.
class WholeRegistry : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tablechecks::resetRegistry();
        installEntityDefinitionTables();
        ElementEntityDefs::instance();
    }
    static void TearDownTestSuite() { tablechecks::resetRegistry(); }
    static const ElementEntityDefs& defs() { return *ElementEntityDefs::instance(); }
    static const ElementEntity& def(const std::string& key)
    {
        const ElementEntity* found = defs().getDefRawPointer(key);
        EXPECT_NE(found, nullptr) << key;
        static const ElementEntity none;
        return found ? *found : none;
    }
};

} // namespace

TEST_F(WholeRegistry, HoldsTheDefinitionsCategoriesAndTallyRowsOfTheTenTables)
{
    // Tables one to four 132 prototypes, five 133, six 34, seven 23, eight 32, nine 40,
    // ten 29.
    EXPECT_EQ(defs().getDefs().size(), 423u);
    // Every prototype made from scratch (132 + 120) and the variants named as categories of
    // their own (two in table eight, five in tables seven and nine).
    EXPECT_EQ(EntityAICategories::instance()->getNumCategories(), 259);
    // Rows opened: 19, 22, 32, 35, 119, then 3, 7, 2, 0 and 1 by the variant tables.
    EXPECT_EQ(EatenEntityDefs::instance()->getNumDefs(), 240);
    EXPECT_EQ(ElementEntityDefs::gooAIcategory, def("goo").getAICategory());
    EXPECT_GE(ElementEntityDefs::gooAIcategory, 0);
    EXPECT_EQ(defs().getDefRawPointer("croc_egypt4"), nullptr);
}

TEST_F(WholeRegistry, EveryNameResolvesEveryShotExistsAndEveryCopySharesItsBasesValues)
{
    const std::set<const ShapeDefs*> ownShapes = tablechecks::ownShapeSets(defs());
    int copies = 0;
    for (const auto& entry : defs().getDefs()) {
        const std::string& key = entry.first;
        const ElementEntity& definition = *entry.second;
        EXPECT_EQ(definition.getName(), key);
        if (definition.getUseOthersInterVars()) {
            ++copies;
            EXPECT_EQ(ownShapes.count(definition.getShapes().get()), 1u) << key << " has shapes of its own";
        }
        tablechecks::expectNamesResolvedAndShotsRegistered(defs(), definition);
    }
    // Table five's 13 variants and the 158 of tables six to ten.
    EXPECT_EQ(copies, 171);
}

TEST_F(WholeRegistry, VariantsAgainstTheirBasesAndRows)
{
    // croc_egypt1: croc_base, crocodile_disp, new crocodile, createEntityForceHardTurn(),
    // goo 2/3!, three peoples 2/2; Evade, Avoid, Attack at 0.6 and 2.4.
    const ElementEntity& base = def("croc_base");
    const ElementEntity& croc = def("croc_egypt1");
    EXPECT_EQ(croc.getAICategory(), base.getAICategory());
    EXPECT_TRUE(croc.getUseOthersInterVars());
    EXPECT_EQ(croc.getShapes(), base.getShapes());
    EXPECT_EQ(croc.getNaturalWidth(), base.getNaturalWidth());
    EXPECT_EQ(croc.getNaturalHeight(), base.getNaturalHeight());
    EXPECT_DOUBLE_EQ(croc.getAreaCoverage(), base.getAreaCoverage());
    EXPECT_DOUBLE_EQ(croc.getAspectRatio(), base.getAspectRatio());
    EXPECT_DOUBLE_EQ(croc.getNaturalDiameter(), base.getNaturalDiameter());
    EXPECT_EQ(croc.getShadowType(), base.getShadowType());
    EXPECT_DOUBLE_EQ(croc.getShadowOpacity(), base.getShadowOpacity());
    EXPECT_EQ(croc.getDirectedTravel(), base.getDirectedTravel());
    EXPECT_DOUBLE_EQ(croc.getMaxAngularVel(), base.getMaxAngularVel());
    ASSERT_EQ(croc.getNumVisualReps(), base.getNumVisualReps());
    for (int i = 0; i < croc.getNumVisualReps(); ++i) {
        EXPECT_NE(croc.getVisualRep(i), base.getVisualRep(i)) << "pictures are the variant's own";
    }
    EXPECT_EQ(croc.getDisplayName(), DOZE::StringTable::instance()->getString("crocodile_disp"));
    EXPECT_NE(croc.getComponent(EntityComponent::FORCE_HARD_TURN), nullptr);
    EXPECT_EQ(croc.getEntityReactions().getNumReactions(), 4);
    ASSERT_EQ(croc.getNumControllers(), 3);
    EXPECT_EQ(croc.getController(0)->getType(), EntityController::TYPE_EVADE);
    EXPECT_EQ(croc.getController(1)->getType(), EntityController::TYPE_AVOID);
    EXPECT_EQ(croc.getController(1)->getNumAffectEntities(), 6);
    EXPECT_EQ(croc.getController(2)->getType(), EntityController::TYPE_ATTACK);
    EXPECT_DOUBLE_EQ(croc.getController(2)->getMaxSpeed(), 0.6);
    const EatenEntityDefs& tally = *EatenEntityDefs::instance();
    EXPECT_EQ(croc.getEatenEntityIndex(), tally.getIndexFromName("crocodile"));
    EXPECT_EQ(def("croc_egypt3").getEatenEntityIndex(), croc.getEatenEntityIndex());

    // The rats: rat_base opens no row, table eight's rat opens "rat" and table ten's joins it.
    EXPECT_EQ(def("rat_base").getEatenEntityIndex(), -1);
    EXPECT_GE(def("rat_egypt1").getEatenEntityIndex(), 0);
    EXPECT_EQ(def("rat_rome1").getEatenEntityIndex(), def("rat_egypt1").getEatenEntityIndex());
    EXPECT_EQ(def("rat_rome1").getAICategory(), def("rat_base").getAICategory());
    EXPECT_FLOAT_EQ(def("rat_rome1").getColour().r, 0.78f);

    // The grey mouse opens the last row of all, holding a copy of itself.
    const int mouseRow = def("mouse_japan1").getEatenEntityIndex();
    EXPECT_EQ(mouseRow, tally.getNumDefs() - 1);
    EXPECT_EQ(tally.getDef(mouseRow)->getName(), "mouse");
    EXPECT_EQ(def("lion_rome1").getEatenEntityIndex(), tally.getIndexFromName("lion_base"));
    EXPECT_GE(def("lion_rome1").getEatenEntityIndex(), 0);
    EXPECT_EQ(def("future_person_blue_1").getEatenEntityIndex(), tally.getIndexFromName("future_person"));
    EXPECT_GE(def("future_person_blue_1").getEatenEntityIndex(), 0);

    // Projectiles belong to no row; the bolts named by the goo are categories of their own.
    for (const char* shot : {"laserbolt_shuttle1", "ballistabolt1", "shuriken_throw1", "laserbolt_zorvan2",
                             "laserbolt_tank1", "laserbolt_ufo1", "laserbolt_ant1"}) {
        EXPECT_EQ(def(shot).getEatenEntityIndex(), -1) << shot;
    }
    EntityAICategories& categories = *EntityAICategories::instance();
    for (const char* own : {"laserbolt_zorvan3", "laserbolt_tank1", "laserbolt_tank2", "horse_baby_egypt1",
                            "hippo_baby1", "scientist_old_lab2", "scientist_young_lab2"}) {
        EXPECT_EQ(def(own).getAICategory(), categories.getCategoryFromName(own)) << own;
    }
    EXPECT_EQ(def("laserbolt_ufo1").getAICategory(), def("laserbolt_base").getAICategory());
}

TEST_F(WholeRegistry, VariantsKeepOrSetDampingLifeAndExplosionAsTheirRowsSay)
{
    const tablechecks::BodyAndLife cases[] = {
        // Rows that set damping: the hovercars 1 and 1 over their base's 4 and 4; the second
        // earth 0.25 over its base's 4, keeping the base's angular 0.
        {"hovercar_base", 4.0, 4.0, 0.0, true, false},
        {"hovercar_float1", 1.0, 1.0, 0.0, true, false},
        {"hovercar_stationary1", 1.0, 1.0, 0.0, true, false},
        {"earth_base", 4.0, 0.0, 0.0, false, false},
        {"earth_future2", 0.25, 0.0, 0.0, false, false},
        // The shots keep their bases' six seconds and undamped flight.
        {"laserbolt_zorvan2", 0.0, 0.0, 6.0, false, false},
        {"laserbolt_tank2", 0.0, 0.0, 6.0, false, false},
        {"laserbolt_shuttle1", 0.0, 0.0, 6.0, false, false},
        {"ballistabolt1", 0.0, 0.0, 6.0, false, false},
        {"shuriken_throw1", 0.0, 0.0, 6.0, false, false},
        // Only the exploding ant bursts; its base does not.
        {"ant_base", 4.0, 4.0, 0.0, false, false},
        {"ant_explosive1", 4.0, 4.0, 0.0, true, false},
        {"ballista_rome1", 4.0, 4.0, 0.0, true, false},
    };
    for (const tablechecks::BodyAndLife& c : cases) {
        tablechecks::expectBodyAndLife(def(c.key), c);
    }
}

TEST_F(WholeRegistry, EveryDefinitionLivesSixtyUpdatesInAHeadlessWorld)
{
    entitytest::GameScope game;
    const size_t logBefore = tablechecks::debugLog().size();
    for (const auto& entry : defs().getDefs()) {
        entitytest::Stage stage(game);
        boost::shared_ptr<ElementEntity> entity = entry.second->cloneEntity();
        entity->setPos(DOZE::Vector2d(500.0, 500.0));
        entity->setToNaturalWidth();
        entity->setAreaFromWidth();
        stage.add(entity);
        stage.run(60);
        stage.engine().removeElement(entity, 0);
        stage.run(1);
    }
    // The engine writes an empty line each update; a fault writes a line of its own.
    const std::string log = tablechecks::debugLog().substr(logBefore);
    for (const char* fault : {"ERROR", "refused", "not finite", "!!!"}) {
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << " in:\n" << log;
    }
}

TEST_F(WholeRegistry, AGooStartOfALevelFileIsAsWideAsTheGooDefinitionSaysAndKeepsItsArea)
{
    constexpr double AREA = 1234.5;
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder =
        std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / "content_goostart";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "start.xml")
        << "<level><elementengine><layer name=\"a\">"
           "<goostart x=\"5\" y=\"6\" area=\"1234.5\"/></layer></elementengine></level>";
    Level level;
    level.setElementEngine(std::make_unique<ElementEngine>(nullptr));
    level.loadFromFolder(folder.string() + "/", "start", false);
    ASSERT_EQ(level.getGooStarts().size(), 1u);
    ElementGooStart& start = *level.getGooStarts().front();

    const double width = def("goo").areaToWidth(AREA);
    ASSERT_GT(std::abs(width - std::sqrt(AREA)), 1.0)
        << "the goo's rule cannot be told from a square's";
    EXPECT_DOUBLE_EQ(start.getWidth(), width);
    EXPECT_DOUBLE_EQ(start.getHeight(), width);
    DOZE::XmlElement written("goostart");
    start.writeXML(written);
    double writtenArea = 0.0;
    written.queryDoubleAttribute("area", writtenArea);
    EXPECT_EQ(writtenArea, AREA);
    std::filesystem::remove_all(folder);
}

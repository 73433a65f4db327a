// The variant-row builder: the row notation, the row procedure and its faults (a malformed
// row, a base that is not registered).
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
#include "variantbuilder.h"
#include "variantrowparser.h"

namespace {

// A fresh registry, category list and tally queue, with the bases the rows copy.
class Builder : public ::testing::Test {
protected:
    // The registry is reset first so that each test sees only the four bases added below. The
    // string table is then pointed at a file under the temp dir and reloaded, so that no display
    // key resolves.
    void SetUp() override
    {
        reset();
        // A string table without any key, whatever the demo data holds.
        DOZE::StringTable::instance()->setPath(testing::TempDir() + "no_strings.xml");
        DOZE::StringTable::instance()->reload();
        defs = ElementEntityDefs::instance();
        // These are the bases and category names the rows copy or refer to. ghost_base is left out
        // so that the missing-base test reaches an unregistered base.
        for (const char* name : {"goo", "croc_base", "egypt_peasant_base", "laserbolt_base"}) {
            boost::shared_ptr<ElementEntity> base(new ElementEntity());
            base->setName(name, true);
            defs->addDef(base);
        }
    }
    // Resets again so that variants built and tallies queued by one test do not carry into the
    // next, then deletes the string table instance that SetUp repointed.
    void TearDown() override
    {
        reset();
        DOZE::StringTable::deleteInstance();
    }
    static void reset() { tablechecks::resetRegistry(); }

    // Registry singleton stored by SetUp; the builder writes variants into it and the tests read
    // them back by name.
    ElementEntityDefs* defs = nullptr;
};

// The seven cells are, in order: name, base to copy, display key, tally, settings, reactions and
// controllers, as the fault cases below show cell by cell. This row fills every cell and is the
// one the full build test checks field by field.
const VariantRow CROC = {
    "croc_egypt1", "croc_base", "crocodile_disp", "new crocodile",
    "createEntityForceHardTurn(), setIgnoreIfBiggerArea(32), setColour(0.68, 0.55, 0.34, 1), "
    "setGoThroughEdge(false), setLoopSound(\"nosuchloop\")",
    "goo 2/3!, all 1/0, egypt_peasant_base 2/2",
    "Evade{affect goo/4; speed 0.6; accel 2.4}, "
    "Avoid{affect all/1; not goo; not egypt_peasant_base/2; speed 0.5; accel 2; dist 0.5; first dist 0.4}, "
    "Attack{affect goo/2; affect egypt_peasant_base; priority 0.59; first priority 0.58; current dist 1/400; "
    "shot laserbolt_croc; shot width 0.35; shot speed 14; shot pos 0.35,-0.5; shot period 2; "
    "max shoot dist 550; biggest edible; dist 600}"};

} // namespace

// Each row is parsed alone, without a registry or builder. It must succeed exactly when its
// expected fault is empty; otherwise the parser's message must contain that text.
TEST(VariantRowNotation, MalformedCellsAreNamedAndWellFormedOnesPass)
{
    struct Case {
        VariantRow row;
        const char* fault; // empty: well formed
    };
    // "-" and "" both count as an empty cell, and a tally of just "new" passes. Cases that fail
    // include a code outside the allowed range (2/7), a third part (2/3/1), a negative code, "!"
    // on the all entry, a number that overflows (1e999), and a trailing ";" that leaves an empty
    // controller item.
    const Case cases[] = {
        {CROC, ""},
        {{"plain", "croc_base", "-", "-", "-", "-", "-"}, ""},
        {{"plain", "croc_base", "", "", "", "", ""}, ""},
        {{"plain", "croc_base", "-", "new", "-", "-", "-"}, ""},
        {{"two words", "croc_base", "-", "-", "-", "-", "-"}, "name"},
        {{"plain", "", "-", "-", "-", "-", "-"}, "copies"},
        {{"plain", "croc_base", "a key", "-", "-", "-", "-"}, "display key"},
        {{"plain", "croc_base", "-", "adds crocodile", "-", "-", "-"}, "tally"},
        {{"plain", "croc_base", "-", "joins", "-", "-", "-"}, "tally"},
        {{"plain", "croc_base", "-", "-", "jump()", "-", "-"}, "unknown setter"},
        {{"plain", "croc_base", "-", "-", "createEntityForceHardTurn(1)", "-", "-"}, "takes no argument"},
        {{"plain", "croc_base", "-", "-", "setColour(1, 1, 1)", "-", "-"}, "wrong number"},
        {{"plain", "croc_base", "-", "-", "setGoThroughEdge(yes)", "-", "-"}, "true or false"},
        {{"plain", "croc_base", "-", "-", "setLoopSound(hovercar)", "-", "-"}, "quoted"},
        {{"plain", "croc_base", "-", "-", "setIgnoreIfBiggerArea(1e999)", "-", "-"}, "number"},
        {{"plain", "croc_base", "-", "-", "setIgnoreIfBiggerArea", "-", "-"}, "op(arguments)"},
        {{"plain", "croc_base", "-", "-", "-", "goo", "-"}, "NAME c/r"},
        {{"plain", "croc_base", "-", "-", "-", "goo 2/3/1", "-"}, "codes"},
        {{"plain", "croc_base", "-", "-", "-", "goo 2/7", "-"}, "codes"},
        {{"plain", "croc_base", "-", "-", "-", "goo -1/3", "-"}, "codes"},
        {{"plain", "croc_base", "-", "-", "-", "all 1/0!", "-"}, "no deadly flag"},
        {{"plain", "croc_base", "-", "-", "-", "goo 2/3,", "-"}, "reaction"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Flee{affect goo/4}"}, "Evade, Avoid or Attack"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Evade{affect goo/4; speed 0.6"}, "Kind{items}"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Evade{jump 3}"}, "unknown item"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Evade{shot laserbolt_base}"}, "only an Attack"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Avoid{biggest edible}"}, "only an Attack"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Avoid{not all/1}"}, "bad argument"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Avoid{affect all}"}, "bad argument"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Attack{speed fast}"}, "bad argument"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Attack{current dist 2/300}"}, "bad argument"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Attack{shot pos 0.35}"}, "bad argument"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Attack{affect goo/9}"}, "bad argument"},
        {{"plain", "croc_base", "-", "-", "-", "-", "Attack{affect goo/2;}"}, "unknown item"},
    };
    for (const Case& c : cases) {
        VariantPlan plan;
        std::string fault;
        const bool ok = VariantRowParser::parse(c.row, plan, fault);
        const std::string expected = c.fault;
        // Row context goes into each failure message because all cases run inside one test and
        // would otherwise be hard to tell apart.
        const std::string where = std::string(c.row.name) + " / " + c.row.settings + " / " + c.row.reactions
                                + " / " + c.row.controllers;
        // Pass or fail is checked for every case; the message text is checked only for the cases
        // expected to fail.
        EXPECT_EQ(ok, expected.empty()) << where << ": " << fault;
        if (!expected.empty()) {
            EXPECT_NE(fault.find(expected), std::string::npos) << where << ": " << fault;
        }
    }
}

// Builds CROC against the fixture's bases and reads the registered copy back to check what each
// cell set.
TEST_F(Builder, ARowMakesEveryCallOfItsCellsOnACopyOfItsBase)
{
    VariantBuilder builder(*defs, "table under test");
    builder.build(CROC);
    ASSERT_EQ(builder.getNumBuilt(), 1);
    const ElementEntity* croc = defs->getDefRawPointer("croc_egypt1");
    ASSERT_NE(croc, nullptr);
    // The copy keeps its base's AI category instead of taking one of its own.
    EXPECT_EQ(croc->getAICategory(), defs->getDefRawPointer("croc_base")->getAICategory());
    EXPECT_TRUE(croc->getUseOthersInterVars());
    // The key is absent from the reloaded string table, so the display name reads "#####".
    EXPECT_EQ(croc->getDisplayName(), "#####") << "the key is not in the string table";
    EXPECT_NE(croc->getComponent(EntityComponent::FORCE_HARD_TURN), nullptr);
    EXPECT_DOUBLE_EQ(croc->getIgnoreIfBiggerArea(), 32.0);
    EXPECT_FLOAT_EQ(croc->getColour().g, 0.55f);
    EXPECT_FLOAT_EQ(croc->getColour().a, 1.0f);
    EXPECT_FALSE(croc->getGoThroughEdge());
    // An unknown sound name leaves no loop sound instead of rejecting the row.
    EXPECT_EQ(croc->getLoopSound(), nullptr);

    // Reactions: the named ones before the all-entities one, in their own order.
    const EntityReactions& reactions = croc->getEntityReactions();
    // From "goo 2/3!, all 1/0, egypt_peasant_base 2/2" the built order is egypt_peasant_base, goo,
    // all. For goo, the 3 after the slash becomes the reaction code and "!" sets eatWhenDeadly.
    ASSERT_EQ(reactions.getNumReactions(), 3);
    EXPECT_EQ(reactions.getReaction(0).aiCategoryName, "egypt_peasant_base");
    EXPECT_EQ(reactions.getReaction(1).aiCategoryName, "goo");
    EXPECT_TRUE(reactions.getReaction(1).eatWhenDeadly);
    EXPECT_EQ(reactions.getReaction(1).reaction, 3);
    EXPECT_TRUE(reactions.getReaction(2).allEntities);
    EXPECT_EQ(reactions.getReaction(2).reaction, 0);

    ASSERT_EQ(croc->getNumControllers(), 3);
    const EntityController& evade = *croc->getController(0);
    EXPECT_EQ(evade.getType(), EntityController::TYPE_EVADE);
    EXPECT_EQ(evade.getEntity(), croc);
    EXPECT_DOUBLE_EQ(evade.getMaxSpeed(), 0.6);
    EXPECT_DOUBLE_EQ(evade.getAccel(), 2.4);
    // Items not given in the row keep the controller's defaults; here that is an affect distance
    // of 200 and a normal priority of 0.7 for Evade.
    EXPECT_DOUBLE_EQ(evade.getAffectDist(), 200.0) << "the Evade default";
    EXPECT_DOUBLE_EQ(evade.getNormalPriority(), 0.7);

    const EntityController& avoid = *croc->getController(1);
    EXPECT_EQ(avoid.getType(), EntityController::TYPE_AVOID);
    // "not egypt_peasant_base/2" becomes an entry with condition 2 that does not affect. "not
    // goo", which has no /n, reads back with condition 1, and the all entry comes last.
    ASSERT_EQ(avoid.getNumAffectEntities(), 3);
    EXPECT_EQ(avoid.getAffectEntity(0).aiCategoryName, "egypt_peasant_base");
    EXPECT_EQ(avoid.getAffectEntity(0).condition, 2);
    EXPECT_FALSE(avoid.getAffectEntity(0).affects);
    EXPECT_EQ(avoid.getAffectEntity(1).aiCategoryName, "goo");
    EXPECT_EQ(avoid.getAffectEntity(1).condition, 1);
    EXPECT_TRUE(avoid.getAffectEntity(2).allEntities);
    EXPECT_DOUBLE_EQ(avoid.getAffectDist(), 0.5);
    EXPECT_DOUBLE_EQ(avoid.getFirstAffectDist(), 0.4);
    // No "current dist" item, so the flag stays unset; the Attack below sets it.
    EXPECT_FALSE(avoid.isCurrentAffectDistSet());

    // The cast is needed because the shot and biggest-edible fields are only on ControllerAttack;
    // a null result means the third controller is some other kind.
    const auto* attack = dynamic_cast<const ControllerAttack*>(croc->getController(2).get());
    ASSERT_NE(attack, nullptr);
    // From "affect goo/2; affect egypt_peasant_base" the entry without /n comes first here and
    // reads back with condition 1.
    ASSERT_EQ(attack->getNumAffectEntities(), 2);
    EXPECT_EQ(attack->getAffectEntity(0).aiCategoryName, "egypt_peasant_base")
        << "a named entry goes in front of another name's entry";
    EXPECT_EQ(attack->getAffectEntity(0).condition, 1);
    EXPECT_EQ(attack->getAffectEntity(1).aiCategoryName, "goo");
    EXPECT_DOUBLE_EQ(attack->getNormalPriority(), 0.59);
    EXPECT_DOUBLE_EQ(attack->getFirstPriority(), 0.58);
    EXPECT_TRUE(attack->isCurrentAffectDistSet());
    // From "current dist 1/400" the distance read back is 400, the value after the slash.
    EXPECT_DOUBLE_EQ(attack->getCurrentAffectDist(), 400.0);
    EXPECT_EQ(attack->getShot(), "laserbolt_croc");
    EXPECT_DOUBLE_EQ(attack->getShotWidth(), 0.35);
    EXPECT_DOUBLE_EQ(attack->getShotSpeed(), 14.0);
    EXPECT_EQ(attack->getShotPos(), DOZE::Vector2d(0.35, -0.5));
    EXPECT_DOUBLE_EQ(attack->getShotPeriod(), 2.0);
    EXPECT_DOUBLE_EQ(attack->getMaxShootDist(), 550.0);
    EXPECT_TRUE(attack->getAffectBiggestEdible());
    EXPECT_DOUBLE_EQ(attack->getAffectDist(), 600.0);

    // The tally row opened by the row, once the queue is worked off.
    EXPECT_EQ(croc->getEatenEntityIndex(), -1);
    // The index stays -1 until initDefs works off the tally queued by "new crocodile". After that
    // it equals the index looked up for the name crocodile.
    EatenEntityDefs::instance()->initDefs();
    EXPECT_EQ(croc->getEatenEntityIndex(), EatenEntityDefs::instance()->getIndexFromName("crocodile"));
    EXPECT_GE(croc->getEatenEntityIndex(), 0);
}

// A row whose base is not registered stops the whole table. Rows after it are not tried, later
// requireBase calls are refused, and the log names the table, the base and the row.
TEST_F(Builder, AMissingBaseStopsTheTableWithTheKeyInTheLog)
{
    const VariantRow rows[] = {
        {"croc_first", "croc_base", "-", "joins crocodile", "-", "goo 2/3", "-"},
        {"ghost_egypt1", "ghost_base", "-", "new ghost", "-", "goo 2/3", "Evade{affect goo/4}"},
        {"croc_after", "croc_base", "-", "-", "-", "-", "-"},
    };
    VariantBuilder builder(*defs, "variant table seven");
    // croc_first builds. ghost_egypt1 copies ghost_base, which SetUp never added, so building
    // stops there and croc_after is never reached.
    builder.build(rows);
    EXPECT_TRUE(builder.isStopped());
    EXPECT_EQ(builder.getNumBuilt(), 1);
    EXPECT_NE(defs->getDefRawPointer("croc_first"), nullptr);
    EXPECT_EQ(defs->getDefRawPointer("ghost_egypt1"), nullptr);
    EXPECT_EQ(defs->getDefRawPointer("croc_after"), nullptr) << "the table stops at the missing base";
    EXPECT_FALSE(builder.requireBase("croc_base", "later_step")) << "a stopped table builds nothing more";
    // initDefs runs so that any tally queued by the ghost row would show up; the -1 below shows
    // that "new ghost" queued nothing.
    EatenEntityDefs::instance()->initDefs();
    EXPECT_EQ(EatenEntityDefs::instance()->getIndexFromName("ghost"), -1) << "nothing of the row was queued";
    const std::string log = tablechecks::debugLog();
    EXPECT_NE(log.find("variant table seven stopped: base \"ghost_base\" of \"ghost_egypt1\" is not registered"),
              std::string::npos)
        << log;
}

// Unlike a missing base, a parse fault drops only its own row. "sped" is no controller item, so
// croc_bad is skipped and counted, and croc_good after it is still built.
TEST_F(Builder, AMalformedRowIsLoggedAndSkippedAndTheTableGoesOn)
{
    const VariantRow rows[] = {
        {"croc_bad", "croc_base", "-", "-", "-", "goo 2/3", "Evade{affect goo/4; sped 0.6}"},
        {"croc_good", "croc_base", "-", "-", "-", "goo 2/3", "Evade{affect goo/4; speed 0.6}"},
    };
    VariantBuilder builder(*defs, "variant table six");
    builder.build(rows);
    EXPECT_FALSE(builder.isStopped());
    EXPECT_EQ(builder.getNumSkipped(), 1);
    EXPECT_EQ(defs->getDefRawPointer("croc_bad"), nullptr);
    EXPECT_NE(defs->getDefRawPointer("croc_good"), nullptr);
    const std::string log = tablechecks::debugLog();
    // The log line names the table, the row and the controller item text that failed to parse.
    EXPECT_NE(log.find("variant table six: variant row \"croc_bad\" skipped, controller item \"sped 0.6\""),
              std::string::npos)
        << log;
}

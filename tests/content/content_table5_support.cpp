/*
 * Builds fresh definition registries for the fifth-table tests and reads back what they hold.
 * SetUp resets the registry and deletes the intersections file. It then registers a picture map
 * with one cell per still picture, the fifth table's animations and the display strings; TearDown
 * resets and deletes again. build installs a table list whose first entry is replaced by a
 * function that points the registry at the test's intersections file and then runs the real first
 * table, kept in a file-scope vector between the two calls. The free helpers turn reaction rules,
 * affect entries, sounds, sprite names and colours into plain values that gtest can compare.
 */
#include "content_table5_support.h"
#include "content_tables_five_data.h"
#include "content_tables_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "affectentity.h"
#include "debugfile.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozesprite.h"
#include "dozestringtable.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "entityaicategories.h"
#include "entitycontroller.h"
#include "entitydefinitiontables.h"
#include "entityreaction.h"
#include "soundeffectsystem.h"
#include "visualrepsprites.h"

namespace table5test {

// The 18 keys registered before the fifth table runs; the tests expect the fifth table's first
// category right after them, at index FIXTURE_BASES.size().
const std::vector<std::string> FIXTURE_BASES = {
    "ant_base",           "termite_base",         "aphid_base",      "snail_base",
    "larva_base",         "grasshopper_base",     "butterfly1_base", "butterfly2_base",
    "shrew_base",         "turtle_base",          "asteroid1_base",  "asteroid2_base",
    "laserbolt_base",     "laserbolt_tank1",      "laserbolt_tank2", "laserbolt_zorvan3",
    "scientist_old_lab2", "scientist_young_lab2",
};

// The subset that fixtureBases also enters in the tally table, so the fifth table's first tally
// row is expected at index FIXTURE_TALLIED.size(), 7.
const std::vector<std::string> FIXTURE_TALLIED = {
    "ant_base",   "termite_base",    "aphid_base",      "snail_base",
    "larva_base", "butterfly1_base", "butterfly2_base",
};

namespace {

// Reads TMPDIR, or uses /tmp when it is unset, and always appends a slash so callers can add a
// file name directly.
std::string tempFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder ? folder : "/tmp") + "/";
}

// Pictures: the still objects and shots that the tests look at, and every animation of the
// Japanese creatures.
const char* const PAIRS[] = {
    "oak",           "stick1",        "rock1",         "cucumberleaf", "mapleleaf",
    "feather1",      "sun",           "galactic_core", "shuriken",     "ballista_bolt",
    "grape_olive_1", "grape_olive_2", "mushroom1",     "credit_chip",  "fushion_cell",
};

// Registers every animation name that the fifth table's creatures use, taken from the shared name
// list.
void addAnimations() { tablestest::defineAnimations(tablestest::tableFiveAnimationNames()); }

// Replaces the image-map registry with one holding a single map, tabletestpictures, whose cells
// are named by PAIRS.
void addPictures()
{
    // Only the test's pictures: a registry that reads no catalogue, whatever the demo data holds.
    DOZE::ImageMaps::deleteInstance();
    // Set between deleteInstance and the next instance() call, so the registry fetched below is
    // created with this path.
    DOZE::ImageMaps::setCataloguePath(testing::TempDir() + "no_imagemaps.xml");
    std::unique_ptr<DOZE::ImageMap> map(new DOZE::ImageMap("tabletestpictures"));
    // Kept as a raw pointer because map is moved into the registry below; moving a unique_ptr
    // leaves the map object where it is, so the pointer stays valid for addPair.
    DOZE::ImageMap* cells = map.get();
    for (int cell = 0; cell < static_cast<int>(std::size(PAIRS)); ++cell) {
        // The first and third arguments step by 8 per index, giving each name a slot of its own:
        // index 2, rock1, gets 16 and 24.
        cells->addCell(cell * 8, 0, cell * 8 + 8, 8, 0, 0, 8, 8);
    }
    DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
    maps->addImageMap(std::move(map));
    int cell = 0;
    for (const char* name : PAIRS) {
        // Pair i refers to cell i because both loops walk PAIRS in the same order; reordering one
        // loop would give names the wrong cells.
        maps->addPair(name, cells, cell++);
    }
}

// Every display key that the fifth table and its variants name, as "<key>".
void writeStrings()
{
    const char* const keys[] = {
        "ballistabolt_disp", "shuriken_disp",     "green_grape_disp",  "purple_grape_disp",
        "green_olive_disp",  "purple_olive_disp", "japanmonster_disp", "ninja_disp",
        "samurai_disp",      "tree_oak_disp",     "stick_disp",        "twig_disp",
        "rock_disp",         "boulder_disp",      "leaf_disp",         "leaf_maple_disp",
        "feather_disp",      "sun_disp",          "galacticcore_disp", "mushroom_disp",
        "roman_houses_disp", "creditchip_disp",   "fusioncell_disp",   "grasshopper_disp",
        "locust_disp",
    };
    std::vector<std::pair<std::string, std::string>> rows;
    for (const char* key : keys) {
        // The brackets are written as the entities &lt; and &gt;, and the tests read the text back
        // as "<key>", for example "<stick_disp>".
        rows.emplace_back(key, std::string("&lt;") + key + "&gt;");
    }
    tablestest::useStrings(rows);
}

// Clears the definitions through the shared helper and also resets gooAIcategory, a static field
// of ElementEntityDefs, so one test's goo category cannot satisfy the next test's check.
void resetRegistry()
{
    tablestest::resetDefinitions();
    ElementEntityDefs::gooAIcategory = -1;
}

void pointAtTestIntersections(ElementEntityDefs* defs)
{
    // The binary path is the XML path with ".bin" appended.
    defs->setIntersectionsPaths(TableRegistryTest::intersectionsPath(),
                                TableRegistryTest::intersectionsPath() + ".bin");
}

// In place of the first four tables: the bases and categories that the fifth one names.
void fixtureBases(ElementEntityDefs* defs)
{
    for (const std::string& key : FIXTURE_BASES) {
        // Each base is a default ElementEntity with only its name set.
        boost::shared_ptr<ElementEntity> base(new ElementEntity());
        base->setName(key, true);
        // Tallied keys enter the tally table in FIXTURE_BASES order, before the fifth table adds
        // any, so they take the rows ahead of it.
        if (std::find(FIXTURE_TALLIED.begin(), FIXTURE_TALLIED.end(), key) !=
            FIXTURE_TALLIED.end()) {
            EatenEntityDefs::instance()->addAndSetEaten(key, base);
        }
        defs->addDef(base);
    }
}

// The tables of one build; the first is run after pointing the registry at the test's file.
std::vector<ElementEntityDefs::Table> buildTables;

// A plain function, so it cannot capture: it finds the real first table in buildTables, which
// build fills before installing this function.
void firstTable(ElementEntityDefs* defs)
{
    pointAtTestIntersections(defs);
    buildTables.front()(defs);
}

} // namespace

// One fixed file name under the temporary folder, shared by writeIntersections, SetUp, TearDown
// and the registry.
std::string TableRegistryTest::intersectionsPath()
{
    return tempFolder() + "entityintersections.xml";
}

void TableRegistryTest::SetUp()
{
    resetRegistry();
    // Removes any file an earlier test wrote, so a test that writes none never reads another
    // test's entries; when no file exists std::remove just fails and the result is ignored.
    std::remove(intersectionsPath().c_str());
    addPictures();
    addAnimations();
    writeStrings();
}

void TableRegistryTest::TearDown()
{
    resetRegistry();
    std::remove(intersectionsPath().c_str());
}

void TableRegistryTest::writeIntersections(const std::string& entries)
{
    // Truncates earlier content and wraps the caller's raw XML in the root element; the temporary
    // stream is flushed and closed at the end of the statement, before any build reads it.
    std::ofstream(intersectionsPath(), std::ios::trunc)
        << "<entityintersections>" << entries << "</entityintersections>\n";
}

ElementEntityDefs& TableRegistryTest::build(const std::vector<ElementEntityDefs::Table>& tables)
{
    // Stored before setTables so that firstTable can find the real first entry; tables must not be
    // empty, since front() is taken on it.
    buildTables = tables;
    std::vector<ElementEntityDefs::Table> run = tables;
    // Only the copy is changed: run's first entry becomes firstTable, which calls the original
    // through buildTables.
    run.front() = firstTable;
    ElementEntityDefs::setTables(run);
    return *ElementEntityDefs::instance();
}

ElementEntityDefs& TableRegistryTest::buildWithFixtureBases()
{
    // The fixture bases act as the first table, so the intersections path is set before they are
    // added, and the fifth table follows.
    return build({fixtureBases, elementEntityDefsInit5});
}

ElementEntityDefs& TableRegistryTest::built()
{
    ElementEntityDefs& defs = buildWithFixtureBases();
    // Run after the build and in this order, as at the end of a whole build; tests that need the
    // state before these steps call buildWithFixtureBases instead.
    EatenEntityDefs::instance()->initDefs();
    defs.setAICategoriesFromStrings();
    return defs;
}

int TableRegistryTest::category(const std::string& name)
{
    return EntityAICategories::instance()->getCategoryFromName(name);
}

ElementEntity& TableRegistryTest::def(const std::string& key)
{
    // A null result means no definition under that key.
    ElementEntity* found = ElementEntityDefs::instance()->getDefRawPointer(key);
    if (!found) {
        ADD_FAILURE() << "no definition " << key;
        // A missing key records a failure but still returns a reference, to one shared default
        // entity, so the calling test keeps running; changes made through it carry over to later
        // misses.
        static ElementEntity none;
        return none;
    }
    return *found;
}

void expectColour(const DOZE::Colour& colour, int red, int green, int blue, const std::string& what)
{
    // Each channel is the byte over 255: 0x5b, that is 91, gives 91 / 255 ≈ 0.357.
    EXPECT_FLOAT_EQ(colour.r, red / 255.0f) << what;
    EXPECT_FLOAT_EQ(colour.g, green / 255.0f) << what;
    EXPECT_FLOAT_EQ(colour.b, blue / 255.0f) << what;
    EXPECT_FLOAT_EQ(colour.a, 1.0f) << what;
}

std::vector<Rule> rules(ElementEntity& entity)
{
    std::vector<Rule> list;
    const EntityReactions& reactions = entity.getEntityReactions();
    for (int i = 0; i < reactions.getNumReactions(); ++i) {
        const EntityReaction& rule = reactions.getReaction(i);
        // Rules for every entity are reported with an empty category so expected lists can write
        // ""; the order is the reaction list's own.
        list.push_back({rule.allEntities ? std::string() : rule.aiCategoryName, rule.condition,
                        rule.reaction, rule.eatWhenDeadly});
    }
    return list;
}

void expectRules(ElementEntity& entity, const std::vector<Rule>& expected)
{
    const std::vector<Rule> actual = rules(entity);
    // ASSERT leaves this helper on a size mismatch, so the loop never indexes past either list;
    // the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << entity.getName();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].category, expected[i].category) << entity.getName() << " rule " << i;
        EXPECT_EQ(actual[i].condition, expected[i].condition) << entity.getName() << " rule " << i;
        EXPECT_EQ(actual[i].reaction, expected[i].reaction) << entity.getName() << " rule " << i;
        EXPECT_EQ(actual[i].eatWhenDeadly, expected[i].eatWhenDeadly)
            << entity.getName() << " rule " << i;
    }
}

void expectAffects(const EntityController& controller, const std::vector<AffectEntry>& expected,
                   const std::string& what)
{
    // As in expectRules, a count mismatch stops this helper before the per-entry checks.
    ASSERT_EQ(controller.getNumAffectEntities(), static_cast<int>(expected.size())) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        const AffectEntity& entry = controller.getAffectEntity(static_cast<int>(i));
        // An entry for every entity compares as an empty category name.
        EXPECT_EQ(entry.allEntities ? std::string() : entry.aiCategoryName, expected[i].category)
            << what << " " << i;
        EXPECT_EQ(entry.condition, expected[i].condition) << what << " entry " << i;
        EXPECT_EQ(entry.affects, expected[i].affects) << what << " entry " << i;
    }
}

std::string eatenSound(const ElementEntity& entity)
{
    return SoundEffectSystem::instance()->getSoundEffectName(entity.getEatenSound());
}

std::string deathSound(const ElementEntity& entity)
{
    return SoundEffectSystem::instance()->getSoundEffectName(entity.getNormalDeathSound());
}

std::string debugLog()
{
    // Reads the whole log file in binary; if it cannot be opened the stream yields nothing and the
    // result is empty.
    std::ifstream in(DebugFile::instance()->getPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> spriteNames(ElementEntity& entity, int visualRep)
{
    std::vector<std::string> names;
    // dynamic_cast gives null both for a null set and for a set of another kind; either records a
    // failure and returns an empty list.
    const auto* sprites = dynamic_cast<const VisualRepSprites*>(entity.getVisualRep(visualRep));
    if (!sprites) {
        ADD_FAILURE() << "picture " << visualRep << " of " << entity.getName() << " has no sprites";
        return names;
    }
    for (int i = 0; i < sprites->getNumSprites(); ++i) {
        const CellOrAnimation picture = sprites->getSprite(i)->getCellOrAnimation();
        // Cell pairs give their pair name; any other picture gives its animation definition name.
        names.push_back(picture.getType() == CellOrAnimation::CELL_PAIR
                            ? picture.getCellPairName()
                            : picture.getAnimationDefName());
    }
    return names;
}

std::string ownPicture(const ElementEntity& entity)
{
    // Entities without a sprite of their own, such as the goo, give "" without their picture being
    // queried.
    return entity.getSprite() ? entity.getCellOrAnimation().getCellPairName() : std::string();
}

boost::shared_ptr<ElementEntity> copyAt(const ElementEntity& definition, double area)
{
    // Copy-constructed so the registry's definition is left untouched; only the actual area
    // differs, and that is what the reaction tests vary.
    boost::shared_ptr<ElementEntity> copy(new ElementEntity(definition));
    copy->setActualArea(area);
    return copy;
}

} // namespace table5test

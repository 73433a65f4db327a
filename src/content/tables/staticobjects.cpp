/*
 * Registers every static, inanimate object definition from one constant table. addStaticObjects
 * walks STATIC_OBJECTS from front to back. For each row it asks ElementEntityDefs to create one
 * static entity from the key, display key, image pair, effect colour, eaten sound and pass-through
 * flag. A few rows carry an Adjustment; for those it looks the new definition up again by key and
 * lets the adjustment add reactions or change physics on it. Adjustments have to run after
 * creation because they edit the registered definition, not the row.
 */
#include "table5families.h"

#include <string>

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"
#include "elemententity.h"
#include "elemententitydefs.h"

namespace {

// The few objects that get more than the static recipe, adjusted on the registered
// definition right after it is made.
using Adjustment = void (*)(ElementEntity& definition);

// Turtles that touch this mushroom die of it.
void adjustMushroom1(ElementEntity& definition)
{
    // The only mushroom with a reaction. mushroom3 shares its display key but has no adjustment,
    // so it gets no turtle reaction.
    definition.addEntityReaction("turtle_base", 1, 4, false);
}

// Aphids and snails walk on the leaves that everything else passes through.
void adjustLeaf(ElementEntity& definition)
{
    // This names only aphid_base. The snail reaction is added to leaf_maple alone by
    // adjustLeafMaple, so each leaf row carries one creature.
    definition.addEntityReaction("aphid_base", 1, 1, false);
}

// Mirrors adjustLeaf for the maple leaf row, with snail_base in place of aphid_base and the same
// arguments 1, 1 and false.
void adjustLeafMaple(ElementEntity& definition)
{
    definition.addEntityReaction("snail_base", 1, 1, false);
}

// The sun burns a smaller goo (eats it in a deadly level) and swallows asteroids.
void adjustSun(ElementEntity& definition)
{
    // Runs after createStaticEntity, so this zero replaces whatever angular damping the static
    // recipe gave the sun.
    definition.setAngularDamping(0.0);
    definition.addEntityReaction("goo", 2, 3, true);
    // Each asteroid key gets its own call with identical arguments.
    definition.addEntityReaction("asteroid1_base", 1, 2, false);
    definition.addEntityReaction("asteroid2_base", 1, 2, false);
    // Four times the 0.025 that the table-2 creatures set, and the largest fractional damage in
    // these tables.
    definition.setFracDamage(0.1);
}

// Burns like the sun; its coverage is its own, whatever the intersections file says.
void adjustGalacticCore(ElementEntity& definition)
{
    // Uses the same goo arguments as the sun. The core takes neither the sun's asteroid reactions,
    // its zero angular damping nor its fractional damage.
    definition.addEntityReaction("goo", 2, 3, true);
    definition.setCustomAreaCoverage(0.75);
}

// A shuriken lying about cuts a smaller goo, in deadly levels too.
void adjustShuriken(ElementEntity& definition)
{
    // Same entity and first two numbers as the sun's goo reaction; only the final flag differs,
    // false here.
    definition.addEntityReaction("goo", 2, 3, false);
    // 0.025, the value most table-2 creatures set as their fractional damage.
    definition.setFracDamage(0.025);
}

// One row per static object, passed field by field to createStaticEntity. The key is also what
// getDef later looks up, and no two rows share one. displayKey and imagePair may repeat: five
// bones share bone_disp, and boulder1 reuses rock1's image pair.
struct StaticObjectRow {
    const char* key;
    const char* displayKey;
    const char* imagePair;
    // A six-digit hex string, turned into a std::string and then a DOZE::Colour at registration.
    const char* effectColour;
    const char* eatenSound; // empty: none
    bool passThrough;       // every entity passes through it unless it eats it
    // Defaults to nullptr, so the six-field rows need no seventh entry and are skipped by the
    // adjust check in addStaticObjects.
    Adjustment adjust = nullptr;
};

// In build order, which numbers their AI categories and tally rows.
// clang-format off
const StaticObjectRow STATIC_OBJECTS[] = {
    {"tree_oak", "tree_oak_disp", "oak", "5b6925", "tree", false},
    {"tree_maple", "tree_maple_disp", "maple", "72833c", "tree", false},
    {"tree_birch", "tree_birch_disp", "birch", "a1bf5d", "tree", false},
    {"tree_redwood", "tree_redwood_disp", "redwood", "5d7b46", "tree", false},
    {"bone1", "bone_disp", "bone1", "d6cfb9", "bone", false},
    {"bone2", "bone_disp", "bone2", "d6cfb9", "bone", false},
    {"bone3", "bone_disp", "bone3", "d6cfb9", "bone", false},
    {"bone4", "bone_disp", "bone4", "d6cfb9", "bone", false},
    {"bone5", "bone_disp", "bone5", "d6cfb9", "bone", false},
    {"egg1", "egg_disp", "egg1", "d1bf9a", "crunch", false},
    {"feather1", "feather_disp", "feather1", "e5e5e5", "", true},
    {"feather2", "feather_disp", "feather2", "e5e5e5", "", true},
    {"fern1", "fern_disp", "fern1", "a1a13f", "woodsmall", false},
    {"lily1", "lily_disp", "lily1", "e5bbdc", "", false},
    {"mushroom1", "mushroom_disp", "mushroom1", "beaf84", "", false, adjustMushroom1},
    {"mushroom3", "mushroom_disp", "mushroom3", "d15e3d", "", false},
    {"stick", "stick_disp", "stick1", "6a6148", "woodsmall", false},
    {"twig", "twig_disp", "stick1", "6a6148", "woodsmall", false},
    {"magnolia", "magnolia_disp", "magnolia1", "e1eca3", "", false},
    {"sheddedskin1", "sheddedskin_disp", "sheddedskin1", "9e9e9e", "", true},
    {"rock1", "rock_disp", "rock1", "b2a584", "stonesmalla", false},
    {"rock2", "rock_disp", "rock2", "b2a584", "stonesmalla", false},
    {"boulder1", "boulder_disp", "rock1", "b2a584", "stonea", false},
    {"boulder2", "boulder_disp", "rock2", "b2a584", "stonea", false},
    {"pebble1", "pebble_disp", "pebble1", "b9a986", "stonesmalla", false},
    {"pebble2", "pebble_disp", "pebble2", "b9a986", "stonesmalla", false},
    {"leaf", "leaf_disp", "cucumberleaf", "718046", "", true, adjustLeaf},
    {"leaf_maple", "leaf_maple_disp", "mapleleaf", "615d32", "", true, adjustLeafMaple},
    {"mountain1", "mountain_disp", "mountain1", "605854", "stonea", false},
    {"mountain2", "mountain_disp", "mountain2", "605854", "stonea", false},
    {"mountain3", "mountain_disp", "mountain3", "605854", "stonea", false},
    {"ring", "ring_disp", "ring", "819e75", "", false},
    {"earings", "earings_disp", "earings", "c4a63a", "", false},
    {"oillamp", "oillamp_disp", "oillamp", "c69862", "clay", false},
    {"bracelet", "bracelet_disp", "bracelet", "836a21", "", false},
    {"necklace", "necklace_disp", "necklace", "3d58a3", "", false},
    {"canopicjar1", "canopicjar_disp", "canopicjar1", "ccc3a8", "clay", false},
    {"canopicjar2", "canopicjar_disp", "canopicjar2", "ccc3a8", "clay", false},
    {"natron", "natron_disp", "natron", "ffffff", "salt", false},
    {"uraeus", "uraeus_disp", "uraeus", "c0a856", "hotplate", false},
    {"seti", "seti_disp", "seti", "1e77b7", "stonesmalla", false},
    {"papyrus", "papyrus_disp", "papyrus", "d5cba1", "paper", true},
    {"linen", "linen_disp", "linen", "d3ccb3", "rip", false},
    {"collar", "collar_disp", "collar", "c9b15b", "", true},
    {"deathmask", "deathmask_disp", "deathmask", "d6bd59", "", false},
    {"staff", "staff_disp", "staff", "988454", "woodsmall", false},
    {"spear", "spear_disp", "spear", "594b3d", "woodsmall", false},
    {"mummy", "mummy_disp", "mummy", "d7cdae", "rip", false},
    {"table", "table_disp", "table", "382c14", "woodlarge", false},
    {"stoneblock1", "stoneblock_disp", "stone1", "e6e3ce", "stonea", false},
    {"coffin", "coffin_disp", "coffin", "e6e3ce", "woodlarge", false},
    {"palmtree", "palmtree_disp", "palmtree", "4b5d28", "tree", false},
    {"sarcophagus", "sarcophagus_disp", "sarcophagus", "5d5d5d", "stonea", false},
    {"statue1", "statue1_disp", "statue1", "7c7357", "stonea", false},
    {"statue2", "statue2_disp", "statue2", "7c7357", "stonea", false},
    {"sphinx", "sphinx_disp", "sphinx", "dedac1", "stonea", false},
    {"pyramid", "pyramid_disp", "pyramid", "e9e6d6", "stonea", false},
    {"crook", "crook_disp", "crook", "bba967", "", false},
    {"flail", "flail_disp", "flail", "bba967", "", false},
    {"battery", "battery_disp", "battery", "3f579a", "electric", false},
    {"bunsen", "bunsen_disp", "bunsen", "b1a68c", "hotplate", false},
    {"calliper", "calliper_disp", "calliper", "767776", "caliper", false},
    {"chalk", "chalk_disp", "chalk", "ffffff", "chalk", false},
    {"eyedropper", "eyedropper_disp", "eyedropper", "96999f", "glass", false},
    {"flask", "flask_disp", "flask", "ffffff", "glass", false},
    {"hotplate", "hotplate_disp", "hotplate", "6c8455", "hotplate", false},
    {"microscope", "microscope_disp", "microscope", "585858", "microscope", false},
    {"paper", "paper_disp", "paper", "e8f3f9", "paper", true},
    {"testtube1", "testtube_disp", "testtube1", "ffffff", "glass", false},
    {"creditchip", "creditchip_disp", "credit_chip", "7587dd", "plastic", true},
    {"fusioncell", "fusioncell_disp", "fushion_cell", "b7d8ad", "electric", false},
    {"futurebuilding1", "futurebuilding1_disp", "future_building_1", "92a7d5", "", false},
    {"futurebuilding2", "futurebuilding2_disp", "future_building_2", "c6d0e7", "", false},
    {"raygun", "raygun_disp", "raygun", "bd9c9c", "electric", false},
    {"solarpanel", "solarpanel_disp", "solar_panel", "8e9ad4", "glass", true},
    {"galacticturtle", "galacticturtle_disp", "turtles_all_the_way_down", "9c8e56", "crunch", false},
    {"writingpad", "writingpad_disp", "writing_pad", "e2ebec", "microscope", false},
    {"raindrop", "raindrop_disp", "raindrop", "e8f9fd", "drip", false},
    {"sun", "sun_disp", "sun", "f4a24d", "sizzle", false, adjustSun},
    {"galacticcore", "galacticcore_disp", "galactic_core", "ffffff", "", false, adjustGalacticCore},
    {"galacticdust", "galacticdust_disp", "galactic_dust", "93a7d5", "", true},
    {"amphorae", "amphorae_disp", "amphorae", "ccc09f", "clay", false},
    {"bread", "bread_disp", "bread", "aa937c", "bread", false},
    {"colosseum", "colosseum_disp", "colosseum", "b5a380", "stonea", false},
    {"romanfish", "romanfish_disp", "romanfish", "c74c43", "smallsquish", false},
    {"goblet", "goblet_disp", "goblet", "c6c6c6", "goblet", false},
    {"house_1", "house_1_disp", "house_1", "833d2a", "stonea", false},
    {"house_2", "house_2_disp", "house_2", "833d2a", "stonea", false},
    {"temple", "temple_disp", "temple", "833d2a", "stonea", false},
    {"romanhouses", "roman_houses_disp", "romanhouses", "833d2a", "stonea", false},
    {"mosaic_1", "mosaic_disp", "mosaic_1", "cccccc", "", true},
    {"mosaic_2", "mosaic_disp", "mosaic_2", "cccccc", "", true},
    {"oyster", "oyster_disp", "oysters", "ebe5d0", "oyster", false},
    {"raisin", "raisin_disp", "raisin", "6e4059", "tinysquish", false},
    {"romanstatue1", "romanstatue1_disp", "romanstatue1", "d1c8a8", "stonea", false},
    {"romanstatue2", "romanstatue2_disp", "romanstatue2", "b0a88d", "stonea", false},
    {"japan_big_house", "japan_big_house_disp", "japan_big_house", "413d38", "woodlarge", false},
    {"japan_small_house", "japan_small_house_disp", "japan_small_house", "7c7468", "woodlarge", false},
    {"buddha_statue_1", "buddha_statue_disp", "buddha_statue_1", "bfbbb4", "stonesmalla", false},
    {"buddha_statue_2", "buddha_statue_disp", "buddha_statue_2", "bfbbb4", "stonea", false},
    {"cherry_blossom", "cherry_blossom_disp", "cherry_blossom", "f0e2ed", "", false},
    {"cherry_blossom_petal", "cherry_blossom_petal_disp", "cherry_blossom_petal", "f0e2ed", "", true},
    {"cherry_tree", "cherry_tree_disp", "cherry_tree", "f0e2ed", "tree", false},
    {"japanfish", "japanfish_disp", "japanfish", "cbc068", "smallsquish", false},
    {"katana", "katana_disp", "katana", "cccccc", "sword", false},
    {"wakizashi", "wakizashi_disp", "wakizashi", "cccccc", "sword", false},
    {"tanto", "tanto_disp", "tanto", "cccccc", "sword", false},
    {"rice", "rice_disp", "rice", "d1c6a9", "", false},
    {"teapot", "teapot_disp", "teapot", "625546", "hotplate", false},
    {"shuriken", "shuriken_disp", "shuriken", "b4b3b3", "", false, adjustShuriken},
};
// clang-format on

} // namespace

// Order follows the array, so moving a row changes the build position of that row and every row
// after it. That in turn changes the numbering noted above the table.
void addStaticObjects(ElementEntityDefs& defs)
{
    // A range-for over the array. Its length comes from the initializer, so adding a row needs no
    // count updated anywhere here.
    for (const StaticObjectRow& row : STATIC_OBJECTS) {
        // The row's plain fields go straight through; only the colour is converted, via a
        // temporary std::string.
        defs.createStaticEntity(row.key, row.displayKey, row.imagePair,
                                DOZE::Colour(std::string(row.effectColour)), row.eatenSound,
                                row.passThrough);
        // Only six rows have an adjustment: mushroom1, both leaves, the sun, the galactic core and
        // the shuriken.
        if (row.adjust) {
            // The definition is fetched again by key right after creation, so this depends on
            // createStaticEntity having registered it under row.key. The adjustment edits that
            // stored definition in place.
            row.adjust(*defs.getDef(row.key));
        }
    }
}

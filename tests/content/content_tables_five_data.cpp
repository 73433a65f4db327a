/*
 * Lists by hand the animation and picture names that the fifth definition table uses, for tests to
 * register before the table runs. Animation names come from three creatures, each a prefix with a
 * stand and a walk part list, joined as prefix_stand_part and prefix_walk_part. Picture names are
 * one literal list returned as a new vector on each call.
 */
#include "content_tables_five_data.h"

namespace tablestest {

namespace {

using Names = std::vector<std::string>;

// One creature: its name prefix and its stand and walk part names, in the order the names are
// produced.
struct Creature {
    const char* prefix;
    Names stand;
    Names walk;
};

// The monster uses the same eight parts for standing and walking.
const Names MONSTER = {"body_lower", "body_upper", "foot_left", "foot_right",
                       "hand_left",  "hand_right", "head",      "tail"};

const Creature CREATURES[] = {
    {"japanmonster", MONSTER, MONSTER},
    {"japan_ninja",
     {"body", "foot_left_1", "foot_right_1", "head"},
     {"arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1", "arm_lower_right_2",
      "arm_upper_left", "arm_upper_right", "body", "foot_left_1", "foot_left_2", "foot_right_1",
      "foot_right_2", "hand_left_1", "hand_left_2", "hand_right_1", "hand_right_2", "head",
      "leg_lower_left_1", "leg_lower_left_2", "leg_lower_right_1", "leg_lower_right_2",
      "leg_upper_left", "leg_upper_right"}},
    {"japan_samurai",
     {"arms", "body", "foot_left_1", "foot_right_1", "head"},
     {"arms", "body", "foot_left_1", "foot_left_2", "foot_right_1", "foot_right_2", "head",
      "leg_lower_left_1", "leg_lower_left_2", "leg_lower_right_1", "leg_lower_right_2",
      "leg_upper_left", "leg_upper_right"}},
};

} // namespace

std::vector<std::string> tableFiveAnimationNames()
{
    Names names;
    for (const Creature& creature : CREATURES) {
        for (const std::string& part : creature.stand) {
            // Per creature, all stand names come before all walk names, e.g.
            // japan_ninja_stand_head and then japan_ninja_walk_arm_lower_left_1; the three
            // creatures give 16 + 26 + 18 = 60 names.
            names.push_back(std::string(creature.prefix) + "_stand_" + part);
        }
        for (const std::string& part : creature.walk) {
            names.push_back(std::string(creature.prefix) + "_walk_" + part);
        }
    }
    return names;
}

std::vector<std::string> tableFivePairNames()
{
    // Grouped as the comments show; the tests rely on the header's promise that each name appears
    // once.
    return {
        // The shots and the fruit.
        "ballista_bolt", "grape_olive_1", "grape_olive_2",
        // The static objects, in build order; "shuriken" is the thrown one's too.
        "oak", "maple", "birch", "redwood", "bone1", "bone2", "bone3", "bone4", "bone5", "egg1",
        "feather1", "feather2", "fern1", "lily1", "mushroom1", "mushroom3", "stick1",
        "magnolia1", "sheddedskin1", "rock1", "rock2", "pebble1", "pebble2", "cucumberleaf",
        "mapleleaf", "mountain1", "mountain2", "mountain3", "ring", "earings", "oillamp",
        "bracelet", "necklace", "canopicjar1", "canopicjar2", "natron", "uraeus", "seti",
        "papyrus", "linen", "collar", "deathmask", "staff", "spear", "mummy", "table", "stone1",
        "coffin", "palmtree", "sarcophagus", "statue1", "statue2", "sphinx", "pyramid", "crook",
        "flail", "battery", "bunsen", "calliper", "chalk", "eyedropper", "flask", "hotplate",
        "microscope", "paper", "testtube1", "credit_chip", "fushion_cell", "future_building_1",
        "future_building_2", "raygun", "solar_panel", "turtles_all_the_way_down", "writing_pad",
        "raindrop", "sun", "galactic_core", "galactic_dust", "amphorae", "bread", "colosseum",
        "romanfish", "goblet", "house_1", "house_2", "temple", "romanhouses", "mosaic_1",
        "mosaic_2", "oysters", "raisin", "romanstatue1", "romanstatue2", "japan_big_house",
        "japan_small_house", "buddha_statue_1", "buddha_statue_2", "cherry_blossom",
        "cherry_blossom_petal", "cherry_tree", "japanfish", "katana", "wakizashi", "tanto",
        "rice", "teapot", "shuriken",
    };
}

} // namespace tablestest

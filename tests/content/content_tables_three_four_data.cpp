/*
 * Builds the name lists for the image pairs and animation parts that the third and fourth
 * definition tables refer to, and registers an image pair for each name on one test map. Pair
 * names are written out one by one. Animation names come from addPrefixed, which joins a prefix to
 * every part, so a limb set shared by several figures is written once and reused under each
 * figure's prefix. defineImagePairs creates the fixture map on first use. It then gives each name
 * not yet registered the next cell from a counter that lasts for the whole process, so no two
 * pairs added through it share a cell.
 */
#include "content_tables_three_four_data.h"

#include <memory>

#include "dozeimagemap.h"
#include "dozeimagemaps.h"

namespace tablestest {

namespace {

using Names = std::vector<std::string>;

// Appends to whatever names already holds, in the order of parts, and never clears it. With an
// empty prefix the parts are added unchanged, which the plain-name groups in
// tableThreeAnimationNames rely on. Example: prefix "lion_walk_" and part "tail" give
// "lion_walk_tail".
void addPrefixed(Names& names, const std::string& prefix, const Names& parts)
{
    for (const std::string& part : parts) {
        names.push_back(prefix + part);
    }
}

// Twenty parts shared by both scientist walks; the _1 and _2 suffixes are part of each name and
// are not frame counts added later.
const Names SCIENTIST_WALK = {"arm_lower_left_1",
                              "arm_lower_left_2",
                              "arm_lower_right_1",
                              "arm_lower_right_2",
                              "arm_upper_left",
                              "arm_upper_right",
                              "body",
                              "foot_left",
                              "foot_right",
                              "hand_left_1",
                              "hand_left_2",
                              "hand_right_1",
                              "hand_right_2",
                              "head",
                              "leg_lower_left_1",
                              "leg_lower_left_2",
                              "leg_lower_right_1",
                              "leg_lower_right_2",
                              "leg_upper_left",
                              "leg_upper_right"};
// Nine parts shared by both Roman fighter stands. GLADIATOR_WALK below has the same parts plus
// second foot frames and the six leg parts.
const Names GLADIATOR_STAND = {
    "arm_lower_left_1", "arm_upper_left", "body",         "foot_left_1", "foot_right_1",
    "hand_left_1",      "head",           "shield_right", "spear"};
const Names GLADIATOR_WALK = {"arm_lower_left_1",
                              "arm_upper_left",
                              "body",
                              "foot_left_1",
                              "foot_left_2",
                              "foot_right_1",
                              "foot_right_2",
                              "hand_left_1",
                              "head",
                              "leg_lower_left_1",
                              "leg_lower_left_2",
                              "leg_lower_right_1",
                              "leg_lower_right_2",
                              "leg_upper_left",
                              "leg_upper_right",
                              "shield_right",
                              "spear"};
// Twenty-two parts used by both the roman_man and roman_woman walks, each under its own prefix.
const Names CITIZEN_WALK = {"arm_lower_left_1",
                            "arm_lower_left_2",
                            "arm_lower_right_1",
                            "arm_lower_right_2",
                            "arm_upper_left",
                            "arm_upper_right",
                            "body",
                            "foot_left_1",
                            "foot_left_2",
                            "foot_right_1",
                            "foot_right_2",
                            "hand_left_1",
                            "hand_left_2",
                            "hand_right_1",
                            "hand_right_2",
                            "head",
                            "leg_lower_left_1",
                            "leg_lower_left_2",
                            "leg_lower_right_1",
                            "leg_lower_right_2",
                            "leg_upper_left",
                            "leg_upper_right"};
// Used unchanged for both the stand and the walk, so each of these seven parts appears under two
// prefixes.
const Names LION = {"arm_left", "arm_right", "body", "head", "leg_left", "leg_right", "tail"};
// Shared by the ballista stand and fire animations, giving eight names under each prefix.
const Names BALLISTA = {"bottom", "metal_2", "rope_left", "rope_right",
                        "bolt",   "top",     "wing_left", "wing_right"};

} // namespace

// Names are kept exactly as the table rows spell them, because they are matched character for
// character. The 41 entries are 21 from table three followed by 20 from table four.
std::vector<std::string> tableThreeFourPairNames()
{
    return {
        // Table three.
        "poorhousetarp",
        "poorhouse",
        "poorhouse8",
        "richhousegarden1",
        "richhousegarden2",
        "richouse",
        "richousetarp",
        "richouse4",
        "candy",
        "candy_overlay",
        "stone1",
        "amoeba",
        "asteroid_1",
        "asteroid_2",
        "bacteria_1",
        "bacteria_2",
        "brain",
        "earth",
        "planet_rockey",
        "planet_gas",
        "planet_gas_2",
        // Table four.
        "planet_rings",
        "star_bottom",
        "star_top",
        "hovercar_body",
        "hovercar_windows",
        "galaxy_cluster",
        "galaxy_group",
        "galaxy_spiral",
        "galaxy_elliptical",
        "hoverboard",
        "nebula_1",
        "nebula_2",
        "pollen_1",
        "pollen_2",
        "laser_bolt",
        "space_station",
        "star_cluster",
        "super_cluster",
        "vaccum",
        "shuttle_craft",
    };
}

// Output order is fixed: frog walk parts, then stand, walk and shuffle parts for each scientist,
// then oscilloscope, time machine and petri dish names, the black hole, and the bacteria walk
// parts.
std::vector<std::string> tableThreeAnimationNames()
{
    Names names;
    addPrefixed(names, "frog_walk_",
                {"body", "hand_left", "hand_right", "lower_arm_left", "lower_arm_right",
                 "lower_foot_left", "lower_foot_right", "lower_leg_left", "lower_leg_right",
                 "upper_arm_left", "upper_arm_right", "upper_foot_left", "upper_foot_right",
                 "upper_leg_left", "upper_leg_right"});
    // Each scientist prefix yields 4 stand, 20 walk and 6 shuffle names, so this loop adds 60
    // names in all.
    for (const std::string scientist : {"modern_sciold", "modern_sciyoung"}) {
        addPrefixed(names, scientist + "_stand_", {"body", "foot_left", "foot_right", "head"});
        addPrefixed(names, scientist + "_walk_", SCIENTIST_WALK);
        addPrefixed(
            names, scientist + "_shuffle_",
            {"body", "foot_left", "foot_right", "head", "leg_lower_left_1", "leg_lower_right_1"});
    }
    // An empty prefix adds these names as written, using the same helper as the prefixed groups.
    addPrefixed(names, "", {"oscilloscope_1", "oscilloscope_2"});
    // Yields oscilloscope_wave_1 through oscilloscope_wave_6.
    addPrefixed(names, "oscilloscope_wave_", {"1", "2", "3", "4", "5", "6"});
    addPrefixed(names, "",
                {"timemachine", "timemachine_glow", "petri_bug_1", "petri_bug_2", "petri_bug_3",
                 "petridish_dish", "blackhole_walk"});
    addPrefixed(names, "bacteria_walk_", {"body_1", "body_2", "body_3", "body_4", "head"});
    return names;
}

std::vector<std::string> tableFourAnimationNames()
{
    Names names;
    addPrefixed(names, "future_person_stand_",
                {"body", "foot_upper_left", "foot_upper_right", "hair", "head"});
    addPrefixed(names, "future_person_walk_",
                {"arm_lower_left",
                 "arm_lower_left_2",
                 "arm_lower_right",
                 "arm_lower_right_2",
                 "arm_upper_left",
                 "arm_upper_right",
                 "body",
                 "foot_lower_left",
                 "foot_lower_right",
                 "foot_upper_left",
                 "foot_upper_right",
                 "hair",
                 "hand_left_1",
                 "hand_left_2",
                 "hand_right_1",
                 "hand_right_2",
                 "head",
                 "leg_lower_left",
                 "leg_lower_left_2",
                 "leg_lower_right",
                 "leg_lower_right_2",
                 "leg_upper_left",
                 "leg_upper_right"});
    addPrefixed(names, "hoverguy_",
                {"board", "body", "foot_upper_left", "foot_upper_right", "head", "hair"});
    addPrefixed(names, "nanobot_walk_", {"arm_left", "arm_right", "body"});
    addPrefixed(names, "tank_stand_", {"body", "tread_left", "tread_right"});
    addPrefixed(names, "tank_walk_", {"body", "tread_left", "tread_right"});
    addPrefixed(names, "time_tile_", {"2", "3", "4", "background"});
    addPrefixed(names, "ufo_walk_", {"bottom", "top"});
    // Both fighter prefixes get identical part sets, 9 stand and 17 walk names each, so the loop
    // adds 52 names.
    for (const std::string fighter : {"roman_glad", "roman_soldier"}) {
        addPrefixed(names, fighter + "_stand_", GLADIATOR_STAND);
        addPrefixed(names, fighter + "_walk_", GLADIATOR_WALK);
    }
    for (const std::string citizen : {"roman_man", "roman_woman"}) {
        addPrefixed(names, citizen + "_stand_", {"body", "foot_left_1", "foot_right_1", "head"});
        addPrefixed(names, citizen + "_walk_", CITIZEN_WALK);
    }
    // Added alone because only the man's walk has a toga part; CITIZEN_WALK, shared with the
    // woman, has none.
    names.push_back("roman_man_walk_toga");
    addPrefixed(names, "lion_stand_", LION);
    addPrefixed(names, "lion_walk_", LION);
    addPrefixed(names, "ballista_stand_", BALLISTA);
    addPrefixed(names, "ballista_fire_", BALLISTA);
    return names;
}

// Names the maps already know are skipped, so lists that overlap, or a list passed twice, add no
// second pair and use up no cell.
void defineImagePairs(const std::vector<std::string>& names)
{
    const char* const fixtureMap = "tablesfixture";
    DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
    // The map is created only when get finds none under this name, so every call after the first
    // reuses the same map.
    if (!DOZE::ImageMaps::get(fixtureMap)) {
        maps->addImageMap(std::make_unique<DOZE::ImageMap>(fixtureMap));
    }
    // Static, so numbering carries on across calls. If the first call registers the 41 pair names,
    // they take cells 0 to 40, and the next call's first new name gets cell 41.
    static int nextCell = 0;
    for (const std::string& name : names) {
        // Checked before adding, so a name repeated within one list or across calls keeps its
        // first cell and the counter does not advance for it.
        if (!maps->pairExists(name)) {
            maps->addPair(name, DOZE::ImageMaps::get(fixtureMap), nextCell++);
        }
    }
}

} // namespace tablestest

/*
 * Holds the body-part lists a test expects in the stand and walk picture sets of each prototype of
 * the first two definition tables, and expands them into expected sprites. expectedSets turns one
 * Sets row into one or two lists of Part. Each list is built by expectedParts, which joins a set
 * prefix to each listed word and reads an optional ":X" colour mark. tableOneTwoAnimationNames
 * runs expectedSets over every row in table order and keeps each resulting animation name once, in
 * the order it is first met.
 */
#include "content_tables_one_two_data.h"

#include <set>

#include "content_tables_support.h"

namespace tablestest {

// clang-format off
const std::vector<Sets> TABLE_ONE_TWO_SETS = {
    {"alamosaurus_base", "ala", "body_lower body_upper foot_left foot_right hand_left hand_right head neck_1 neck_2 tail_1 tail_2 tail_3", "=", 0.12},
    {"albertosaurus_base", "alberta", "body_lower body_upper foot_left foot_right hand_left hand_right head tail", "=", 0.5},
    {"bambiraptor_base", "bambi", "body foot_left foot_right hand_left hand_right head tail", "=", 0.6},
    {"euoplocephalus_base", "euo", "body foot_lower_left foot_lower_right foot_upper_left foot_upper_right head tail", "=", 0.15},
    {"corythosaurus_base", "cory", "body_lower body_upper foot_left foot_right hand_left hand_right head tail", "=", 0.4},
    {"maiasaura_base", "maia", "body_lower body_upper foot_left foot_right hand_left hand_right head tail", "=", 0.3},
    {"nanotyrannus_base", "nano", "body_lower body_upper foot_left foot_right hand_left hand_right head tail", "=", 0.8},
    {"triceratops_base", "tricer", "body head tail1 tail2 foot_lower_left foot_lower_right foot_upper_left foot_upper_right", "=", 0.35},
    {"struthiomimus_base", "struth", "body_lower body_upper foot_left foot_right hand_left hand_right head neck tail", "=", 0.6},
    {"parasaurolophus_base", "para", "body_lower body_upper foot_left foot_right hand_left hand_right head tail", "=", 0.35},
    {"nothronychus_base", "noth", "body_lower body_upper foot_left foot_right head neck tail", "=", 0.4},
    {"styracosaurus_base", "styrac", "body foot_lower_left foot_lower_right foot_upper_left foot_upper_right head tail", "=", 0.17},
    {"pachyrhinosaurus_base", "pachyr", "body foot_lower_left foot_lower_right foot_upper_left foot_upper_right head tail", "=", 0.5},
    {"oryctodromeus_base", "ory", "body_lower body_upper foot_left foot_right head neck tail", "=", 0.35},
    {"stegoceras_base", "steg", "body foot_left foot_right hand_left hand_right head tail", "=", 0.6},
    {"troodon_base", "troo", "body_lower body_upper foot_left foot_right head tail", "=", 0.7},
    {"tyrannosaurus_base", "tyran", "body_lower body_upper foot_left foot_right hand_left hand_right head tail", "=", 0.55},
    {"stygimoloch_base", "styg", "body foot_left foot_right hand_left hand_right head tail", "=", 0.45},
    {"croc_base", "croc", "arm_left arm_right body foot_left foot_right hand_left hand_right head leg_left leg_right neck tail", "=", 0.3},
    {"turtle_base", "turt", "body foot_left foot_right hand_left hand_right head tail", "=", 0.07},
    {"possum_base", "poss", "arm_left arm_right body foot_lower_left foot_lower_right foot_upper_left foot_upper_right head leg_left leg_right tail", "=", 0.3},
    {"shrew_base", "shrew", nullptr, "arm_left arm_right body foot_lower_left foot_lower_right foot_upper_left foot_upper_right head leg_left leg_right tail", 0.3},
    {"dragonfly_base", "drag", "arm_lower_left arm_lower_right arm_middle_left arm_middle_right arm_upper_left arm_upper_right body hand_lower_left hand_lower_right hand_middle_left hand_middle_right hand_upper_left hand_upper_right wings_left wings_right", "=", 0.4},
    {"ant_base", "ant", "arm_lower_left_1 arm_lower_left_2 arm_lower_right_1 arm_lower_right_2 arm_middle_left_1 arm_middle_left_2 arm_middle_right_1 arm_middle_right_2 arm_upper_left_1 arm_upper_left_2 arm_upper_right_1 arm_upper_right_2 body hand_lower_left hand_lower_right hand_middle_left hand_middle_right hand_upper_left hand_upper_right head", "=", 0.3},
    {"ant_laser_base", "ant", "arm_lower_left_1 arm_lower_left_2 arm_lower_right_1 arm_lower_right_2 arm_middle_left_1 arm_middle_left_2 arm_middle_right_1 arm_middle_right_2 arm_upper_left_1 arm_upper_left_2 arm_upper_right_1 arm_upper_right_2 body hand_lower_left hand_lower_right hand_middle_left hand_middle_right hand_upper_left hand_upper_right head laser", "=", 0.3},
    {"termite_base", "ter", "arm_lower_left_1 arm_lower_left_2 arm_lower_right_1 arm_lower_right_2 arm_middle_left_1 arm_middle_left_2 arm_middle_right_1 arm_middle_right_2 arm_upper_left_1 arm_upper_left_2 arm_upper_right_1 arm_upper_right_2 body hand_lower_left hand_lower_right hand_middle_left hand_middle_right hand_upper_left hand_upper_right", "=", 0.3},
    {"aphid_base", "aphid", "arm_lower_left_1 arm_lower_left_2 arm_lower_right_1 arm_lower_right_2 arm_middle_left_1 arm_middle_left_2 arm_middle_right_1 arm_middle_right_2 arm_upper_left_1 arm_upper_left_2 arm_upper_right_1 arm_upper_right_2 body", "=", 0.3},
    {"butterfly1_base", "butt", "body wing_left wing_right", "=", 0.3},
    {"butterfly2_base", "moth", "body wing_left wing_right", "=", 0.3},
    {"grasshopper_base", "grasshop", "arm_lower_left_1 arm_lower_left_2 arm_lower_right_1 arm_lower_right_2 arm_upper_left_1 arm_upper_left_2 arm_upper_right_1 arm_upper_right_2 body foot_left foot_right leg_left leg_right", "=", 0.3},
    {"worm_base", "worm", "body_lower body_middle body_upper", "=", 0.2},
    {"larva_base", "larva", "body hand_left_1 hand_left_2 hand_left_3 hand_left_4 hand_left_5 hand_left_6 hand_left_7 hand_right_1 hand_right_2 hand_right_3 hand_right_4 hand_right_5 hand_right_6 hand_right_7", "=", 0.07},
    {"snail_base", "snail", "body_lower body_upper shell", "=", 0.2},
    {"lava", "", nullptr, "lava_1 lava_2 lava_3", 0},
    {"volcano", "", nullptr, "volcano_erupt_1 volcano_erupt_2a volcano_erupt_2b volcano_erupt_2c volcano_erupt_3a volcano_erupt_3b volcano_erupt_3c volcano_erupt_4a volcano_erupt_4b volcano_erupt_4c", 0},
    {"scarab_base", "scar", "arm_lower_left arm_lower_right arm_middle_left arm_middle_right arm_upper_left arm_upper_right body hand_lower_left hand_lower_right hand_middle_left hand_middle_right hand_upper_left hand_upper_right", "=", 0.25},
    {"cat_base", "mau", "arm_left arm_right body head leg_left leg_right tail", "=", 0.6},
    {"zorvan_base", "zorvan", "arm_left arm_right body head leg_left leg_right tail", "=", 0.6},
    {"zorvan_laser_base", "zorvan", "arm_left arm_right body head leg_left leg_right tail laser", "=", 0.6},
    {"jackal_base", "jack", "arm_lower_left arm_lower_right arm_upper_left arm_upper_right body head tail", "=", 0.65},
    {"horse_base", "horse", "arm_left arm_right body_lower body_middle body_upper eyes:L head leg_left leg_right mane:L tail:L", "arm_left arm_right body_lower body_middle body_upper eyes:L foot_left foot_right hand_left hand_right head leg_left leg_right mane:L tail:L", 1.0},
    {"cow_base", "cow", "body_lower:S body_middle:S body_upper:S eyes:L head:S horn:L leg_left:S leg_right:S tail:S", "arm_left:S arm_right:S body_lower:S body_middle:S body_upper:S eyes:L foot_left:S foot_right:S hand_left:S hand_right:S head:S horn:L leg_left:S leg_right:S tail:S", 0.65},
    {"hippo_base", "hippo", "body foot_lower_left foot_lower_right foot_upper_left foot_upper_right head", "=", 0.3},
    {"cobra_base", "cobra", "body_1 body_2 body_3 body_4 body_5 body_6 head tail tongue", "=", 0.3},
    {"egypt_peasant_base", "egypt_peasant", "body foot_left foot_right head", "arm_lower_left_1 arm_lower_left_2 arm_lower_right_1 arm_lower_right_2 arm_upper_left arm_upper_right body foot_left foot_right hand_left_1 hand_left_2 hand_right_1 hand_right_2 head leg_lower_left_1 leg_lower_left_2 leg_lower_right_1 leg_lower_right_2 leg_upper_left leg_upper_right", 1.8},
    {"egypt_noble_base", "egypt_noble", "body foot_left foot_right head", "arm_lower_left_1 arm_lower_left_2 arm_lower_right_1 arm_lower_right_2 arm_upper_left arm_upper_right body foot_left foot_right hand_left_1 hand_left_2 hand_right_1 hand_right_2 head leg_left leg_lower_left_1 leg_lower_left_2 leg_lower_right_1 leg_lower_right_2 leg_right", 1.8},
    {"egypt_soldier_base", "egypt_soldier", "arm_lower_left_1 arm_upper_left body foot_left foot_right hand_left_1 head shield_right spear", "arm_lower_left_1 arm_upper_left body foot_left foot_right hand_left_1 head leg_lower_left_1 leg_lower_left_2 leg_lower_right_1 leg_lower_right_2 leg_upper_left leg_upper_right shield_right spear", 1.8},
    {"rat_base", "rat", "arm_left arm_right body foot_lower_left:L foot_lower_right:L foot_upper_left:L foot_upper_right:L head leg_left leg_right tail:L", "=", 0.45},
    {"rat_laser_base", "rat", "arm_left arm_right body foot_lower_left:L foot_lower_right:L foot_upper_left:L foot_upper_right:L head leg_left leg_right tail:L laser:L", "=", 0.45},
};
// clang-format on

namespace {

// Builds one expected set, in list order, from the words that words() splits out of list. Each
// word gives one Part: the text before its first ':' joined to namePrefix is the animation, and
// the character right after that ':' is the colouring, else a blank. For example, with prefix
// "rat_stand_", "tail:L" gives {"rat_stand_tail", 'L'} and "head" gives {"rat_stand_head", ' '}.
std::vector<Part> expectedParts(const std::string& namePrefix, const char* list)
{
    std::vector<Part> parts;
    for (const std::string& word : words(list)) {
        // npos when the word carries no mark; substr(0, npos) then keeps the whole word, so
        // unmarked words need no separate branch.
        const size_t mark = word.find(':');
        // Only the one character after the colon is read, so "horn:L" contributes 'L' and the mark
        // never reaches the animation name.
        parts.push_back(
            {namePrefix + word.substr(0, mark), mark == std::string::npos ? ' ' : word[mark + 1]});
    }
    return parts;
}

} // namespace

// Yields the stand set first, when the row has one, then the walk set. For example, the rat_base
// row (prefix "rat", walk "=") gives two sets with the same parts, "rat_stand_arm_left" onward and
// "rat_walk_arm_left" onward. The shrew row, whose stand list is null, gives only "shrew_walk_..."
// names.
std::vector<std::vector<Part>> expectedSets(const Sets& sets)
{
    // Copying into a std::string requires every row's prefix to be non-null; rows with no prefix
    // use "" instead.
    const std::string prefix = sets.prefix;
    // The rows without a prefix, lava and volcano, have a null stand list and a walk list of
    // complete names. They yield one set named exactly as listed, such as "lava_1", with no stand
    // or walk infix.
    if (prefix.empty()) {
        return {expectedParts("", sets.walk)};
    }
    std::vector<std::vector<Part>> result;
    // A null stand list means the row has a walk set only, so nothing is pushed for it.
    if (sets.stand) {
        result.push_back(expectedParts(prefix + "_stand_", sets.stand));
    }
    // "=" makes the walk set reuse the stand words under the "_walk_" infix. Otherwise the walk
    // list itself is used, and it may differ from the stand list, as for horse_base, whose walk
    // set adds foot and hand parts.
    result.push_back(
        expectedParts(prefix + "_walk_", std::string(sets.walk) == "=" ? sets.stand : sets.walk));
    return result;
}

// Runs every row through expectedSets, so within a row the stand names precede the walk names, and
// rows keep table order. Rows that share a prefix share names: ant_base and ant_laser_base both
// use "ant", so ant_laser_base adds only "ant_stand_laser" and "ant_walk_laser". Colour marks are
// dropped, so rat_base's "tail:L" is listed as "rat_stand_tail".
std::vector<std::string> tableOneTwoAnimationNames()
{
    // seen answers whether a name is already listed, while names keeps first-seen order, which a
    // std::set alone would lose by sorting.
    std::set<std::string> seen;
    std::vector<std::string> names;
    for (const Sets& sets : TABLE_ONE_TWO_SETS) {
        for (const std::vector<Part>& set : expectedSets(sets)) {
            for (const Part& part : set) {
                // insert reports true in .second only for a name not yet in the set, so each name
                // is pushed once, at its first occurrence.
                if (seen.insert(part.animation).second) {
                    names.push_back(part.animation);
                }
            }
        }
    }
    return names;
}

} // namespace tablestest

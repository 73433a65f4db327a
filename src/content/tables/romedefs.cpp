/*
 * Registers the Roman-stage prototypes: a gladiator, a soldier, a man, a woman, a lion and a
 * ballista. The first five are Walker rows handed to walkerDef, which gives each Def a standing
 * set and a walking set and finishes it with own(). The ballista is built inline with a stand set
 * and a fire set. The part-name lists are shared: the fighter lists by the gladiator and the
 * soldier, and the citizen lists by the man and the woman.
 */
#include "elemententity.h"
#include "tablefamilyhelpers.h"
#include "tablefourfamilies.h"
#include "visualrepanimations.h"

using namespace tablefamily;

namespace {

// The damage share that every entry in this file sets.
const double FRAC_DAMAGE = 0.025;

// The fighters have nine standing parts and seventeen walking parts; the gladiator and the soldier
// use both lists under their own prefixes.
const std::vector<std::string> FIGHTER_STAND_PARTS = {
    "arm_lower_left_1", "arm_upper_left", "body",         "foot_left_1", "foot_right_1",
    "hand_left_1",      "head",           "shield_right", "spear",
};

const std::vector<std::string> FIGHTER_WALK_PARTS = {
    "arm_lower_left_1",  "arm_upper_left",    "body",           "foot_left_1",
    "foot_left_2",       "foot_right_1",      "foot_right_2",   "hand_left_1",
    "head",              "leg_lower_left_1",  "leg_lower_left_2", "leg_lower_right_1",
    "leg_lower_right_2", "leg_upper_left",    "leg_upper_right", "shield_right",
    "spear",
};

// Four standing parts that serve both the man and the woman.
const std::vector<std::string> CITIZEN_STAND_PARTS = {"body", "foot_left_1", "foot_right_1", "head"};

// The woman walks in these; the man also in his toga.
const std::vector<std::string> CITIZEN_WALK_PARTS = {
    "arm_lower_left_1",  "arm_lower_left_2",  "arm_lower_right_1", "arm_lower_right_2",
    "arm_upper_left",    "arm_upper_right",   "body",              "foot_left_1",
    "foot_left_2",       "foot_right_1",      "foot_right_2",      "hand_left_1",
    "hand_left_2",       "hand_right_1",      "hand_right_2",      "head",
    "leg_lower_left_1",  "leg_lower_left_2",  "leg_lower_right_1", "leg_lower_right_2",
    "leg_upper_left",    "leg_upper_right",
};

// Seven lion parts, used for both its standing set and its walking set.
const std::vector<std::string> LION_PARTS = {
    "arm_left", "arm_right", "body", "head", "leg_left", "leg_right", "tail",
};

// Eight ballista parts, used for both its stand set and its fire set under different prefixes.
const std::vector<std::string> BALLISTA_PARTS = {
    "bottom", "metal_2", "rope_left", "rope_right", "bolt", "top", "wing_left", "wing_right",
};

// Each row carries its own feet value: 0.35 for the people and 0.3 for the lion.
struct Walker {
    const char* key;
    const char* displayKey;
    const char* eatenSound;
    double maxAngularVel, angularAccel, feet;
    const char* effectColour;
    std::vector<Piece> standParts;
    double walkRate; // move speed of the walk set's normal rate
    std::vector<Piece> walkParts;
};

// A Roman person or beast that stands and walks.
void walkerDef(ElementEntityDefs* defs, const Walker& row)
{
    Def def = newDef(row.key);
    def->setDisplayNameFromTable(row.displayKey);
    def->setEatenSound(row.eatenSound);
    walker(*def, row.maxAngularVel, row.angularAccel, row.feet);
    def->setFracDamage(FRAC_DAMAGE);
    def->setEffectColour(hex(row.effectColour));
    // Every row's standing set is capped at the same 0.03; only the walk rate varies, with 2.0 for
    // most rows, 2.05 for the man and 0.6 for the lion.
    def->addVisualRep(animationSet(standing(0.0, 0.03), row.standParts));
    def->addVisualRep(animationSet(walking(row.walkRate), row.walkParts));
    finish(defs, def, own());
}

// Copies the const citizen list before appending, so the woman's list keeps its 22 parts while the
// man walks with 23.
std::vector<Piece> manWalkParts()
{
    std::vector<std::string> partsWithToga = CITIZEN_WALK_PARTS;
    partsWithToga.push_back("toga");
    return parts("roman_man_walk_", partsWithToga);
}

} // namespace

void addRomanDefs(ElementEntityDefs* defs)
{
    walkerDef(defs, {"roman_glad_base", "romanglad_disp", "death", 300.0, 1200.0, 0.35, "d3b68d",
                     parts("roman_glad_stand_", FIGHTER_STAND_PARTS),
                     2.0, parts("roman_glad_walk_", FIGHTER_WALK_PARTS)});
    walkerDef(defs, {"roman_soldier_base", "romansoldier_disp", "death", 300.0, 1200.0, 0.35, "cfcfcf",
                     parts("roman_soldier_stand_", FIGHTER_STAND_PARTS),
                     2.0, parts("roman_soldier_walk_", FIGHTER_WALK_PARTS)});
    walkerDef(defs, {"roman_man_base", "romanman_disp", "death", 300.0, 1200.0, 0.35, "c8c397",
                     parts("roman_man_stand_", CITIZEN_STAND_PARTS),
                     2.05, manWalkParts()});
    // Only the woman uses the ladydeath eaten sound; the other people use death.
    walkerDef(defs, {"roman_woman_base", "romanwoman_disp", "ladydeath", 300.0, 1200.0, 0.35, "e0cb9e",
                     parts("roman_woman_stand_", CITIZEN_STAND_PARTS),
                     2.0, parts("roman_woman_walk_", CITIZEN_WALK_PARTS)});
    walkerDef(defs, {"lion_base", "lion_disp", "lion", 160.0, 640.0, 0.3, "dcb67c",
                     parts("lion_stand_", LION_PARTS),
                     0.6, parts("lion_walk_", LION_PARTS)});

    // The ballista never turns by itself; it plays its fire set when it shoots, and
    // explodes when it dies.
    Def ballista = newDef("ballista_base");
    ballista->setDisplayNameFromTable("ballista_disp");
    ballista->setEatenSound("woodlarge");
    ballista->setAttackSound("boltshoot");
    directedTravel(*ballista);
    // Smooth turning is switched off and both turn values are zeroed after directedTravel.
    ballista->setSmoothTurn(false);
    ballista->setMaxAngularVel(0.0);
    ballista->setAngularAccel(0.0);
    ballista->setAnimFeetDistFromCenter(0.3);
    ballista->setFracDamage(FRAC_DAMAGE);
    ballista->setEffectColour(hex("664f2f"));
    ballista->setDestroySelfExplosion(true);
    // Like the hovercar and the shuttle, it explodes on death with the explosion sound.
    ballista->setNormalDeathSound("explosion");
    ballista->addVisualRep(animationSet(standing(0.0, 10000000.0), parts("ballista_stand_", BALLISTA_PARTS)));
    ballista->addVisualRep(animationSet(action(1), parts("ballista_fire_", BALLISTA_PARTS)));
    finish(defs, ballista, own());
}

/*
 * Registers the Roman entity definitions: five creatures that stand and walk, each built from one
 * Walker row, and the ballista, which is built step by step. Each prototype follows the same path:
 * newPrototype, then motion, damage and colour setters, then its animation sets, then
 * finishPrototype. finishPrototype makes the sprite, computes the initial vars, adds the entity's
 * own tally row and registers it in defs. The body-part lists are namespace constants, so several
 * rows can share them, and so can the references that Walker holds.
 */
#include "table4families.h"

#include "dozecolour.h"
#include "elemententity.h"
#include "tablerecipe.h"
#include "visualrepanimations.h"

using namespace tablerecipe;

// clang-format off

namespace {

// Animation names are the prefix, then "_stand_", then the part name. For example, the gladiator's
// spear becomes "roman_glad_stand_spear".
const BodyParts FIGHTER_STAND_PARTS = {"arm_lower_left_1", "arm_upper_left", "body", "foot_left_1", "foot_right_1",
                                       "hand_left_1", "head", "shield_right", "spear"};
// The walk list adds the second frames of the feet and the lower legs, and the upper legs, to the
// stand list.
const BodyParts FIGHTER_WALK_PARTS  = {"arm_lower_left_1", "arm_upper_left", "body", "foot_left_1", "foot_left_2",
                                       "foot_right_1", "foot_right_2", "hand_left_1", "head", "leg_lower_left_1",
                                       "leg_lower_left_2", "leg_lower_right_1", "leg_lower_right_2", "leg_upper_left",
                                       "leg_upper_right", "shield_right", "spear"};
// The man and the woman both use this list. They differ only in their walk parts.
const BodyParts CITIZEN_STAND_PARTS = {"body", "foot_left_1", "foot_right_1", "head"};
const BodyParts WOMAN_WALK_PARTS    = {"arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1",
                                       "arm_lower_right_2", "arm_upper_left", "arm_upper_right", "body", "foot_left_1",
                                       "foot_left_2", "foot_right_1", "foot_right_2", "hand_left_1", "hand_left_2",
                                       "hand_right_1", "hand_right_2", "head", "leg_lower_left_1", "leg_lower_left_2",
                                       "leg_lower_right_1", "leg_lower_right_2", "leg_upper_left", "leg_upper_right"};
// The woman's parts and the toga.
const BodyParts MAN_WALK_PARTS      = {"arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1",
                                       "arm_lower_right_2", "arm_upper_left", "arm_upper_right", "body", "foot_left_1",
                                       "foot_left_2", "foot_right_1", "foot_right_2", "hand_left_1", "hand_left_2",
                                       "hand_right_1", "hand_right_2", "head", "leg_lower_left_1", "leg_lower_left_2",
                                       "leg_lower_right_1", "leg_lower_right_2", "leg_upper_left", "leg_upper_right",
                                       "toga"};
// The lion uses this one list for both sets, so "lion_stand_tail" and "lion_walk_tail" are both
// looked up.
const BodyParts LION_PARTS          = {"arm_left", "arm_right", "body", "head", "leg_left", "leg_right", "tail"};
// The ballista's stand set and its fire set both use these parts, under the prefixes
// "ballista_stand_" and "ballista_fire_".
const BodyParts BALLISTA_PARTS      = {"bottom", "metal_2", "rope_left", "rope_right", "bolt", "top", "wing_left",
                                       "wing_right"};

// One row of the table in addRomanDefs. The fields are in the order of that table's column
// comment.
struct Walker {
    const char* key;
    const char* displayKey;
    const char* eatenSound;
    double maxAngularVel;
    double angularAccel;
    double feet;
    const char* effectColour;
    const char* animationPrefix;
    // This is a reference, so whatever it names must outlive the row. The namespace constants do.
    const BodyParts& standParts;
    // This is the normal rate handed to SetSpeeds::walk. That set scales with move speed, with its
    // rate kept between 0.1 and 5.0.
    double walkRate;
    const BodyParts& walkParts;
};

// A Roman person or beast that stands and walks.
void addWalker(ElementEntityDefs* defs, const Walker& row)
{
    // The prefix is copied into a std::string so that the string literals can be appended with +.
    // Two char pointers cannot be added.
    const std::string prefix = row.animationPrefix;
    const Prototype e = newPrototype(row.key);
    e->setDisplayNameFromTable(row.displayKey);
    e->setEatenSound          (row.eatenSound);
    // Turns on directed travel, turns off move-to-turn, and sets the turn limits and the feet
    // distance.
    setWalkerMotion(*e, row.maxAngularVel, row.angularAccel, row.feet);
    // Every walker from this table takes the same damage fraction.
    e->setFracDamage          (0.025);
    e->setEffectColour        (DOZE::Colour(row.effectColour));
    e->addVisualRep           (animationSet(SetSpeeds::stand(), prefix + "_stand_", row.standParts));
    e->addVisualRep           (animationSet(SetSpeeds::walk(row.walkRate), prefix + "_walk_", row.walkParts));
    // This must come after both addVisualRep calls, because createSpriteFromVars builds the sprite
    // from what has been set so far.
    finishPrototype(defs, e, Tally::ownRow());
}

} // namespace

// The rows are added in table order. Each row gets a tally row named after its key.
void addRomanDefs(ElementEntityDefs* defs)
{
    //               key                   display key          eaten        turn        feet  effect    prefix          stand parts          walk  walk parts
    addWalker(defs, {"roman_glad_base",    "romanglad_disp",    "death",     300, 1200, 0.35, "d3b68d", "roman_glad",    FIGHTER_STAND_PARTS, 2.0,  FIGHTER_WALK_PARTS});
    addWalker(defs, {"roman_soldier_base", "romansoldier_disp", "death",     300, 1200, 0.35, "cfcfcf", "roman_soldier", FIGHTER_STAND_PARTS, 2.0,  FIGHTER_WALK_PARTS});
    // The man's walk plays at a normal rate of 2.05 rather than 2.0. His walk parts are the
    // woman's with "toga" added.
    addWalker(defs, {"roman_man_base",     "romanman_disp",     "death",     300, 1200, 0.35, "c8c397", "roman_man",     CITIZEN_STAND_PARTS, 2.05, MAN_WALK_PARTS});
    addWalker(defs, {"roman_woman_base",   "romanwoman_disp",   "ladydeath", 300, 1200, 0.35, "e0cb9e", "roman_woman",   CITIZEN_STAND_PARTS, 2.0,  WOMAN_WALK_PARTS});
    // The lion turns more slowly than the people: 160 against 300. Its acceleration is again four
    // times its angular velocity. Its walk reaches its normal rate at the lower speed of 0.6.
    addWalker(defs, {"lion_base",          "lion_disp",         "lion",      160, 640,  0.3,  "dcb67c", "lion",          LION_PARTS,          0.6,  LION_PARTS});
    {
        // Never turns by itself; plays its fire set when it shoots; explodes when it dies.
        const Prototype e = newPrototype("ballista_base");
        e->setDisplayNameFromTable("ballista_disp");
        e->setEatenSound          ("woodlarge");
        e->setAttackSound         ("boltshoot");
        // A zero maximum angular velocity and a zero acceleration leave it no turning of its own,
        // while still setting directed travel and the feet distance.
        setWalkerMotion(*e, 0.0, 0.0, 0.3);
        e->setSmoothTurn          (false);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("664f2f"));
        e->setDestroySelfExplosion(true);
        e->setNormalDeathSound    ("explosion");
        // Widening the stand bounds from 0.03 to 10000000 keeps the stand set in play at any move
        // speed, because the ballista has no walk set.
        e->addVisualRep           (animationSet(SetSpeeds::stand().withBounds(0.0, 10000000.0), "ballista_stand_",
                                                  BALLISTA_PARTS));
        // The action set keeps the picture defaults for its rate and bounds.
        const SetSpeeds pictureDefaults = {0.0, VisualRep::DEFAULT_HIGH_MOVE_SPEED, false, 1.0,
                                           VisualRep::DEFAULT_SMALLEST_MULTIPLIER, VisualRep::DEFAULT_LARGEST_MULTIPLIER};
        // With scaleToMoveSpeed false and a rate of 1.0, the fire set plays at a fixed rate
        // whatever the move speed.
        VisualRepAnimations* fire = animationSet(pictureDefaults, "ballista_fire_", BALLISTA_PARTS);
        fire->setType(VisualRep::ATTACK);
        e->addVisualRep(fire);
        // The ballista gets its own tally row, keyed "ballista_base".
        finishPrototype(defs, e, Tally::ownRow());
    }
}

// clang-format on

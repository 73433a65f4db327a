/*
 * Defines the monster, the ninja and the samurai from the CREATURES table. Each row goes through
 * the same steps: a new prototype, walker motion, damage and effect colour, a stand set and a walk
 * set, and then finishPrototype with its own tally row. The rows hold their part lists and step
 * sounds by value, so each row copies the namespace lists defined above it.
 */
#include "table5families.h"

#include <string>

#include "dozecolour.h"
#include "elemententity.h"
#include "tablerecipe.h"
#include "visualrepanimations.h"

using namespace tablerecipe;

namespace {

struct CreatureRow {
    const char* key;
    const char* displayKey;
    const char* eatenSound;
    double maxAngularVel;
    double angularAccel;
    double feetDistance;
    double fracDamage;
    const char* effectColour;
    double walkRate; // move speed at which the walk plays at its normal rate
    const char* animationPrefix;
    // These are copied from the constants above. Those constants are defined earlier in this file,
    // so they are initialized before CREATURES.
    BodyParts standParts;
    BodyParts walkParts;
    // The ninja and the samurai leave this empty, so their walk sets get no sounds.
    TimedSounds walkSounds;
};

// clang-format off
const BodyParts MONSTER_PARTS = {"body_lower", "body_upper", "foot_left", "foot_right", "hand_left", "hand_right",
                                 "head", "tail"};
const BodyParts NINJA_STAND   = {"body", "foot_left_1", "foot_right_1", "head"};
const BodyParts NINJA_WALK    = {"arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1", "arm_lower_right_2",
                                 "arm_upper_left", "arm_upper_right", "body", "foot_left_1", "foot_left_2",
                                 "foot_right_1", "foot_right_2", "hand_left_1", "hand_left_2", "hand_right_1",
                                 "hand_right_2", "head", "leg_lower_left_1", "leg_lower_left_2", "leg_lower_right_1",
                                 "leg_lower_right_2", "leg_upper_left", "leg_upper_right"};
const BodyParts SAMURAI_STAND = {"arms", "body", "foot_left_1", "foot_right_1", "head"};
const BodyParts SAMURAI_WALK  = {"arms", "body", "foot_left_1", "foot_left_2", "foot_right_1", "foot_right_2", "head",
                                 "leg_lower_left_1", "leg_lower_left_2", "leg_lower_right_1", "leg_lower_right_2",
                                 "leg_upper_left", "leg_upper_right"};
// The same step sound is played twice in the walk, at 0.05 and at 0.675, through addSound.
const TimedSounds MONSTER_STEPS = {{"bigstepa", 0.05}, {"bigstepa", 0.675}};

// The ninja turns faster than its usual four-times-speed acceleration.
const CreatureRow CREATURES[] = {
    {"japanmonster_base", "japanmonster_disp", "dinobigcarna", 140.0, 560.0,  0.4,  0.05,  "977e7f", 0.5,
     "japanmonster",  MONSTER_PARTS, MONSTER_PARTS, MONSTER_STEPS},
    {"ninja_base",        "ninja_disp",        "death",        450.0, 1400.0, 0.35, 0.025, "313131", 1.8,
     "japan_ninja",   NINJA_STAND,   NINJA_WALK,    {}},
    {"samurai_base",      "samurai_disp",      "death",        300.0, 1200.0, 0.35, 0.025, "aa4924", 1.8,
     "japan_samurai", SAMURAI_STAND, SAMURAI_WALK,  {}},
};
// clang-format on

} // namespace

void addTable5JapanCreatures(ElementEntityDefs& defs)
{
    // The rows are added in array order: monster, ninja, samurai.
    for (const CreatureRow& row : CREATURES) {
        const Prototype creature = newPrototype(row.key);
        creature->setDisplayNameFromTable(row.displayKey);
        creature->setEatenSound(row.eatenSound);
        setWalkerMotion(*creature, row.maxAngularVel, row.angularAccel, row.feetDistance);
        creature->setFracDamage(row.fracDamage);
        creature->setEffectColour(DOZE::Colour(std::string(row.effectColour)));
        // For example, "japan_ninja" with "_walk_" and "head" gives "japan_ninja_walk_head".
        const std::string prefix = row.animationPrefix;
        creature->addVisualRep(
            animationSet(SetSpeeds::stand(), prefix + "_stand_", row.standParts));
        // The walk rate is 0.5 for the monster and 1.8 for the ninja and the samurai. Only the
        // walk set carries the row's timed sounds.
        creature->addVisualRep(animationSet(SetSpeeds::walk(row.walkRate), prefix + "_walk_",
                                            row.walkParts, row.walkSounds));
        // The tally row is named after the key, for example "samurai_base".
        finishPrototype(&defs, creature, Tally::ownRow());
    }
}

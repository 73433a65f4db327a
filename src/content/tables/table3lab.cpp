/*
 * Registers the lab creatures, candies, lab props and a pushable stone block. Each family has a
 * row struct and a helper. The helper builds a prototype with newPrototype, applies sounds,
 * motion, colours and visual reps, and passes it to finishPrototype with a tally. The frog is
 * built inline in the same way. The pushable stone block instead calls createSpriteFromVars before
 * setting its damping, and it is added through registerPrototype. The BodyParts lists and
 * SetSpeeds values at the top are shared by these helpers.
 */
#include "table3families.h"

#include "dozecolour.h"
#include "elemententity.h"
#include "tablefamilyhelpers.h"
#include "tablerecipe.h"
#include "visualrepanimations.h"
#include "visualrepimages.h"

using namespace tablerecipe;
using namespace tablefamily;

// clang-format off

namespace {

// The 15 frog parts, passed to animationSet together with the prefix "frog_walk_" for the frog's
// only set.
const BodyParts FROG_PARTS              = {"body", "hand_left", "hand_right", "lower_arm_left", "lower_arm_right",
                                           "lower_foot_left", "lower_foot_right", "lower_leg_left", "lower_leg_right",
                                           "upper_arm_left", "upper_arm_right", "upper_foot_left", "upper_foot_right",
                                           "upper_leg_left", "upper_leg_right"};
// The scientist part lists hold 4 parts for standing, 20 for walking and 6 for shuffling. Each
// list is passed with the row's prefix plus "_stand_", "_walk_" or "_shuffle_".
const BodyParts SCIENTIST_STAND_PARTS   = {"body", "foot_left", "foot_right", "head"};
const BodyParts SCIENTIST_WALK_PARTS    = {"arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1",
                                           "arm_lower_right_2", "arm_upper_left", "arm_upper_right", "body",
                                           "foot_left", "foot_right", "hand_left_1", "hand_left_2", "hand_right_1",
                                           "hand_right_2", "head", "leg_lower_left_1", "leg_lower_left_2",
                                           "leg_lower_right_1", "leg_lower_right_2", "leg_upper_left",
                                           "leg_upper_right"};
const BodyParts SCIENTIST_SHUFFLE_PARTS = {"body", "foot_left", "foot_right", "head", "leg_lower_left_1",
                                           "leg_lower_right_1"};

// A frog hops in one set at every speed.
const SetSpeeds FROG_SPEEDS    = SetSpeeds::walk(0.65).withBounds(0.0, 1000000.0).withRates(0.01, 5.0);
// The scientist's walk plays from a tenth of the normal rate.
const SetSpeeds SHUFFLE_SPEEDS = SetSpeeds::walk(0.1).withBounds(0.0, 1000000.0).withRates(0.001, 10.0);
// A prop's one set: every speed, normal rate.
const SetSpeeds PROP_SPEEDS    = SetSpeeds::stand().withBounds(0.0, 100000000.0);

// One scientist row. In every row, angularAccel is four times maxAngularVel, for example 220 and
// 880 for the base scientists.
struct Scientist {
    const char* key;
    const char* displayKey;
    double maxAngularVel;
    double angularAccel;
    const char* effectColour;
    const char* animationPrefix;
    bool shuffles; // one shuffling set instead of standing and walking
    Tally tally;
};

void addScientist(ElementEntityDefs* defs, const Scientist& row)
{
    // Held as a std::string so the suffixes below can be joined with +, which two string literals
    // could not do.
    const std::string prefix = row.animationPrefix;
    const Prototype e = newPrototype(row.key);
    e->setDisplayNameFromTable(row.displayKey);
    e->setEatenSound          ("death");
    // Turning values come from the row; the feet distance of 0.35 matches the frog's.
    setWalkerMotion(*e, row.maxAngularVel, row.angularAccel, 0.35);
    e->setFracDamage          (0.025);
    e->setEffectColour        (DOZE::Colour(row.effectColour));
    // A shuffling scientist gets only the single set at SHUFFLE_SPEEDS. Any other scientist gets a
    // stand set plus a walk set at 1.8.
    if (row.shuffles) {
        e->addVisualRep(animationSet(SHUFFLE_SPEEDS, prefix + "_shuffle_", SCIENTIST_SHUFFLE_PARTS));
    } else {
        // For the old scientist, the prefix becomes "modern_sciold_stand_" here and
        // "modern_sciold_walk_" on the next line.
        e->addVisualRep(animationSet(SetSpeeds::stand(), prefix + "_stand_", SCIENTIST_STAND_PARTS));
        e->addVisualRep(animationSet(SetSpeeds::walk(1.8), prefix + "_walk_", SCIENTIST_WALK_PARTS));
    }
    finishPrototype(defs, e, row.tally);
}

// A candy row. The tint is already a Colour built from floats, unlike the hex strings used by the
// other row types.
struct Candy {
    const char* key;
    const char* displayKey;
    DOZE::Colour tint;
};

// The tinted candy under a white overlay; while it is at most 35 wide, a tinted candy alone.
// The display key comes after the tint.
void addCandy(ElementEntityDefs* defs, const Candy& row)
{
    const Prototype e = newPrototype(row.key);
    e->setEatenSound          ("crunch");
    e->setStaticBody          (true);
    e->setColour              (row.tint);
    e->setDisplayNameFromTable(row.displayKey);
    // Kept as a pointer so setMiniImage can be called on it before it is handed to addVisualRep.
    VisualRepImages* picture = imageSet({"candy", ImagePiece::locked("candy_overlay")});
    picture->setMiniImage(35.0, "candy");
    e->addVisualRep(picture);
    // Each candy has a tally row of its own.
    finishPrototype(defs, e, Tally::ownRow());
}

struct LabProp {
    const char* key;
    const char* displayKey;
    const char* eatenSound;
    const char* effectColour;
    BodyParts animations; // full names
};

// Props pass an empty prefix, so each entry of row.animations is used as the whole animation name.
// PROP_SPEEDS gives them their one stand set.
void addLabProp(ElementEntityDefs* defs, const LabProp& row)
{
    const Prototype e = newPrototype(row.key);
    e->setDisplayNameFromTable(row.displayKey);
    e->setEatenSound          (row.eatenSound);
    e->setStaticBody          (true);
    e->setEffectColour        (DOZE::Colour(row.effectColour));
    e->addVisualRep           (animationSet(PROP_SPEEDS, "", row.animations));
    finishPrototype(defs, e, Tally::ownRow());
}

} // namespace

void addLabCreatureDefs(ElementEntityDefs* defs)
{
    {
        // The frog follows the same steps as addScientist, with turning values of 130 and 520 and
        // a single hop set.
        const Prototype e = newPrototype("frog_base");
        e->setDisplayNameFromTable("frog_disp");
        e->setEatenSound          ("frog");
        setWalkerMotion(*e, 130, 520, 0.35);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("626541"));
        e->addVisualRep           (animationSet(FROG_SPEEDS, "frog_walk_", FROG_PARTS));
        finishPrototype(defs, e, Tally::ownRow());
    }
    //                   key                        display key             turn        effect    animation prefix   shuffles tally
    addScientist(defs, {"scientist_old_base",      "scientist_old_disp",   220, 880, "b7b4b6", "modern_sciold",   false,   Tally::ownRow()});
    // The shuffle variants share the display key, effect colour and animation prefix of their base
    // scientist. They turn more slowly, at 120 and 480, and use Tally::none, so they add no tally
    // row.
    addScientist(defs, {"scientist_old_shuffle",   "scientist_old_disp",   120, 480, "b7b4b6", "modern_sciold",   true,    Tally::none()});
    addScientist(defs, {"scientist_young_base",    "scientist_young_disp", 220, 880, "ba794e", "modern_sciyoung", false,   Tally::ownRow()});
    addScientist(defs, {"scientist_young_shuffle", "scientist_young_disp", 120, 480, "ba794e", "modern_sciyoung", true,    Tally::none()});
}

void addCandyDefs(ElementEntityDefs* defs)
{
    //               key             display key          tint
    addCandy(defs, {"candy_red",    "candy_red_disp",    DOZE::Colour(1.0f,  0.25f, 0.25f, 1.0f)});
    // Tints are red, green, blue and alpha floats, and every candy is fully opaque.
    addCandy(defs, {"candy_green",  "candy_green_disp",  DOZE::Colour(0.29f, 0.86f, 0.29f, 1.0f)});
    addCandy(defs, {"candy_blue",   "candy_blue_disp",   DOZE::Colour(0.25f, 0.7f,  1.0f,  1.0f)});
    addCandy(defs, {"candy_brown",  "candy_brown_disp",  DOZE::Colour(0.42f, 0.26f, 0.18f, 1.0f)});
    addCandy(defs, {"candy_yellow", "candy_yellow_disp", DOZE::Colour(1.0f,  1.0f,  0.15f, 1.0f)});
    addCandy(defs, {"candy_orange", "candy_orange_disp", DOZE::Colour(0.93f, 0.55f, 0.16f, 1.0f)});
    addCandy(defs, {"candy_purple", "candy_purple_disp", DOZE::Colour(0.53f, 0.46f, 0.71f, 1.0f)});
    addCandy(defs, {"candy_pink",   "candy_pink_disp",   DOZE::Colour(0.95f, 0.6f,  0.87f, 1.0f)});
}

void addLabPropDefs(ElementEntityDefs* defs)
{
    //                 key             display key          eaten       effect    animations
    addLabProp(defs, {"oscilloscope", "oscilloscope_disp", "electric", "94c0b7", {"oscilloscope_1", "oscilloscope_2",
                                                                                  "oscilloscope_wave_1", "oscilloscope_wave_2",
                                                                                  "oscilloscope_wave_3", "oscilloscope_wave_4",
                                                                                  "oscilloscope_wave_5", "oscilloscope_wave_6"}});
    // The time machine and petri dish follow the oscilloscope: static, with an effect colour, one
    // set of whole-name animations and a tally row of their own.
    addLabProp(defs, {"timemachine",  "timemachine_disp",  "electric", "99d69c", {"timemachine", "timemachine_glow"}});
    addLabProp(defs, {"petridish",    "petridish_disp",    "glass",    "9da085", {"petri_bug_1", "petri_bug_2", "petri_bug_3",
                                                                                  "petridish_dish"}});
    {
        // A stone block the goo can push: a dynamic body, damped hard once its picture is
        // made, counted with the static stone block.
        const Prototype e = newPrototype("stoneblock1_pushable");
        e->setDisplayNameFromTable("stoneblock_disp");
        e->setEatenSound          ("stonea");
        setDefaultImagePair(*e, "stone1");
        // The picture is made here, before either damping call.
        e->createSpriteFromVars   ();
        e->setLinearDamping       (10.0);
        e->setAngularDamping      (10.0);
        e->setEffectColour        (DOZE::Colour("e6e3ce"));
        // Added through registerPrototype after the sprite is made by hand, and counted in the
        // "stoneblock1" tally row.
        registerPrototype(defs, e, Tally::joins("stoneblock1"));
    }
}

// clang-format on

/*
 * Registers the lab-stage prototypes: a frog, four scientists, eight candies, three lab props and
 * a pushable stone. Apart from the frog and the stone, each entry is a row struct passed to a
 * local builder (scientist, candy or labProp). The builder creates the Def with newDef, sets its
 * sounds, colours and pictures from the row, and ends with finish. Shared lists of part names are
 * passed with a prefix to parts() to make the piece lists.
 */
#include "elemententity.h"
#include "tablefamilyhelpers.h"
#include "tablethreefamilies.h"
#include "visualrepanimations.h"
#include "visualrepimages.h"

using namespace tablefamily;

namespace {

// The feet distance that every walker in this file passes to walker().
const double FEET = 0.35;
const double FRAC_DAMAGE = 0.025;

// The fifteen part names of the frog's walk set, used under the frog_walk_ prefix.
const std::vector<std::string> FROG_PARTS = {
    "body",            "hand_left",        "hand_right",      "lower_arm_left",
    "lower_arm_right", "lower_foot_left",  "lower_foot_right", "lower_leg_left",
    "lower_leg_right", "upper_arm_left",   "upper_arm_right", "upper_foot_left",
    "upper_foot_right", "upper_leg_left",  "upper_leg_right",
};

// The scientist lists hold four standing parts, twenty walking parts and six shuffle parts; the
// shuffle list is the standing list plus the two first lower-leg pieces.
const std::vector<std::string> SCIENTIST_STAND_PARTS = {"body", "foot_left", "foot_right", "head"};

const std::vector<std::string> SCIENTIST_WALK_PARTS = {
    "arm_lower_left_1",  "arm_lower_left_2",  "arm_lower_right_1", "arm_lower_right_2",
    "arm_upper_left",    "arm_upper_right",   "body",              "foot_left",
    "foot_right",        "hand_left_1",       "hand_left_2",       "hand_right_1",
    "hand_right_2",      "head",              "leg_lower_left_1",  "leg_lower_left_2",
    "leg_lower_right_1", "leg_lower_right_2", "leg_upper_left",    "leg_upper_right",
};

const std::vector<std::string> SCIENTIST_SHUFFLE_PARTS = {
    "body", "foot_left", "foot_right", "head", "leg_lower_left_1", "leg_lower_right_1",
};

// When shuffling is true, the scientist gets a single scaled shuffle set instead of a standing and
// walking pair; tally is passed unchanged to finish.
struct Scientist {
    const char* key;
    const char* displayKey;
    double maxAngularVel, angularAccel;
    const char* effectColour;
    const char* animationPrefix;
    bool shuffling;
    Tally tally;
};

// A scientist standing and walking, or shuffling in one set.
void scientist(ElementEntityDefs* defs, const Scientist& row)
{
    // The prefix is kept as a std::string so that the set names can be built with +; for example,
    // modern_sciold becomes modern_sciold_walk_.
    const std::string prefix = row.animationPrefix;
    Def def = newDef(row.key);
    def->setDisplayNameFromTable(row.displayKey);
    def->setEatenSound("death");
    walker(*def, row.maxAngularVel, row.angularAccel, FEET);
    def->setFracDamage(FRAC_DAMAGE);
    def->setEffectColour(hex(row.effectColour));
    if (row.shuffling) {
        def->addVisualRep(animationSet(scaledSet(true, 0.1, 0.001, 10.0, 0.0, 1000000.0),
                                       parts(prefix + "_shuffle_", SCIENTIST_SHUFFLE_PARTS)));
    } else {
        def->addVisualRep(animationSet(standing(0.0, 0.03), parts(prefix + "_stand_", SCIENTIST_STAND_PARTS)));
        def->addVisualRep(animationSet(walking(1.8), parts(prefix + "_walk_", SCIENTIST_WALK_PARTS)));
    }
    finish(defs, def, row.tally);
}

// A candy row holds only its keys and tint; the sound, the static body and the picture are the
// same for all eight candies.
struct Candy {
    const char* key;
    const char* displayKey;
    DOZE::Colour tint;
};

// A candy: the tinted candy under a white overlay; while it is at most 35 wide, only a
// tinted candy. The display key comes after the tint.
void candy(ElementEntityDefs* defs, const Candy& row)
{
    Def def = newDef(row.key);
    def->setEatenSound("crunch");
    def->setStaticBody(true);
    def->setColour(row.tint);
    def->setDisplayNameFromTable(row.displayKey);
    // The overlay is locked to WHITE while the base candy piece stays plain, so only the base
    // takes the row's tint.
    VisualRepImages* picture = imageSet({plain("candy"), locked("candy_overlay", WHITE)});
    picture->setMiniImage(35.0, "candy");
    def->addVisualRep(picture);
    finish(defs, def, own());
}

// The animations list goes straight into one unbounded animation set, so a row can join several
// groups of pieces, as the oscilloscope does.
struct LabProp {
    const char* key;
    const char* displayKey;
    const char* eatenSound;
    const char* effectColour;
    std::vector<Piece> animations;
};

// A still lab prop with one animation set at normal rate.
void labProp(ElementEntityDefs* defs, const LabProp& row)
{
    Def def = newDef(row.key);
    def->setDisplayNameFromTable(row.displayKey);
    def->setEatenSound(row.eatenSound);
    def->setStaticBody(true);
    def->setEffectColour(hex(row.effectColour));
    def->addVisualRep(animationSet(unbounded(), row.animations));
    finish(defs, def, own());
}

} // namespace

void addLabCreatureDefs(ElementEntityDefs* defs)
{
    // The frog has a walk set only.
    Def frog = newDef("frog_base");
    frog->setDisplayNameFromTable("frog_disp");
    frog->setEatenSound("frog");
    walker(*frog, 130.0, 520.0, FEET);
    frog->setFracDamage(FRAC_DAMAGE);
    frog->setEffectColour(hex("626541"));
    frog->addVisualRep(animationSet(scaledSet(true, 0.65, 0.01, 5.0, 0.0, 1000000.0),
                                    parts("frog_walk_", FROG_PARTS)));
    finish(defs, frog, own());

    //             key                        display key             turn         effect    prefix             shuffle tally
    scientist(defs, {"scientist_old_base",      "scientist_old_disp",   220.0, 880.0, "b7b4b6", "modern_sciold",   false, own()});
    scientist(defs, {"scientist_old_shuffle",   "scientist_old_disp",   120.0, 480.0, "b7b4b6", "modern_sciold",   true,  noTally()});
    scientist(defs, {"scientist_young_base",    "scientist_young_disp", 220.0, 880.0, "ba794e", "modern_sciyoung", false, own()});
    scientist(defs, {"scientist_young_shuffle", "scientist_young_disp", 120.0, 480.0, "ba794e", "modern_sciyoung", true,  noTally()});
}

void addCandyDefs(ElementEntityDefs* defs)
{
    //         key             display key          tint
    candy(defs, {"candy_red",    "candy_red_disp",    rgb(1.0f,  0.25f, 0.25f)});
    candy(defs, {"candy_green",  "candy_green_disp",  rgb(0.29f, 0.86f, 0.29f)});
    candy(defs, {"candy_blue",   "candy_blue_disp",   rgb(0.25f, 0.7f,  1.0f)});
    candy(defs, {"candy_brown",  "candy_brown_disp",  rgb(0.42f, 0.26f, 0.18f)});
    candy(defs, {"candy_yellow", "candy_yellow_disp", rgb(1.0f,  1.0f,  0.15f)});
    candy(defs, {"candy_orange", "candy_orange_disp", rgb(0.93f, 0.55f, 0.16f)});
    candy(defs, {"candy_purple", "candy_purple_disp", rgb(0.53f, 0.46f, 0.71f)});
    candy(defs, {"candy_pink",   "candy_pink_disp",   rgb(0.95f, 0.6f,  0.87f)});
}

void addLabPropDefs(ElementEntityDefs* defs)
{
    // The oscilloscope's pieces are two plain screen pieces joined with six oscilloscope_wave_
    // parts, eight pieces in all.
    labProp(defs, {"oscilloscope", "oscilloscope_disp", "electric", "94c0b7",
                   joined({plain("oscilloscope_1"), plain("oscilloscope_2")},
                          parts("oscilloscope_wave_", {"1", "2", "3", "4", "5", "6"}))});
    labProp(defs, {"timemachine", "timemachine_disp", "electric", "99d69c",
                   {plain("timemachine"), plain("timemachine_glow")}});
    labProp(defs, {"petridish", "petridish_disp", "glass", "9da085",
                   {plain("petri_bug_1"), plain("petri_bug_2"), plain("petri_bug_3"), plain("petridish_dish")}});

    // A stone block that the goo can push: a dynamic body, heavily damped once its
    // picture is made; counted with the static stone block.
    Def stone = newDef("stoneblock1_pushable");
    stone->setDisplayNameFromTable("stoneblock_disp");
    stone->setEatenSound("stonea");
    // The stone1 pair is set first and the sprite is made from it, then the two dampings of 10.0
    // are set, and computeInitialVars runs last, the same order the hoverboard uses.
    setDefaultPair(*stone, "stone1");
    stone->createSpriteFromVars();
    stone->setLinearDamping(10.0);
    stone->setAngularDamping(10.0);
    stone->setEffectColour(hex("e6e3ce"));
    stone->computeInitialVars();
    registerDef(defs, stone, link("stoneblock1"));
}

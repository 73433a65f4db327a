/*
 * Builds the table-2 prototypes for cats, larger animals, Egyptian people and rats. Shared
 * body-part lists are defined once at file scope, some extended with concatParts. Each block in
 * addTable2AnimalsAndPeople follows one sequence: newPrototype by key, sound and motion setters,
 * damage and colour, visual sets, then finishPrototype with a Tally. Species with one part list
 * for standing and walking use addStandAndWalkSets; those whose two lists differ add two
 * animationSet reps by hand. The blocks run in a fixed order, which is the order they are
 * finished.
 */
#include "table2families.h"

#include "dozecolour.h"
#include "elemententity.h"
#include "visualrepanimations.h"

using namespace tablerecipe;

namespace {

// The cow's hide, a start colour that the tint replaces.
const DOZE::Colour COW_HIDE(0.68f, 0.55f, 0.34f, 1.0f);

// A short wrapper so the part lists read compactly. Plain strings in those lists convert to
// ordinary BodyPart entries.
BodyPart locked(const char* part) { return BodyPart::locked(part); }
// Gives a part the start colour COW_HIDE. It is used only by the cow lists, on every cow part
// other than the eyes and horn.
BodyPart hide(const char* part) { return BodyPart::started(part, COW_HIDE); }

// clang-format off

// Both legs of the cats: the original content named the left leg twice and no right leg.
const BodyParts CAT_PARTS           = {"arm_left", "arm_right", "body", "head", "leg_left", "leg_right", "tail"};
// Seven cat parts plus laser, eight in all. It needs CAT_PARTS defined above it, since
// namespace-scope constants in one file are initialised in the order written.
const BodyParts CAT_LASER_PARTS     = concatParts(CAT_PARTS, {"laser"});
const BodyParts JACKAL_PARTS        = {"arm_lower_left", "arm_lower_right", "arm_upper_left", "arm_upper_right", "body",
                                       "head", "tail"};
// Eleven parts. The walk list adds feet and hands for fifteen, which is why the horse cannot use
// one shared list.
const BodyParts HORSE_STAND_PARTS   = {"arm_left", "arm_right", "body_lower", "body_middle", "body_upper",
                                       locked("eyes"), "head", "leg_left", "leg_right", locked("mane"),
                                       locked("tail")};
const BodyParts HORSE_WALK_PARTS    = {"arm_left", "arm_right", "body_lower", "body_middle", "body_upper",
                                       locked("eyes"), "foot_left", "foot_right", "hand_left", "hand_right", "head",
                                       "leg_left", "leg_right", locked("mane"), locked("tail")};
// Nine parts with no arms, while COW_WALK_PARTS has fifteen, including both arms.
const BodyParts COW_STAND_PARTS     = {hide("body_lower"), hide("body_middle"), hide("body_upper"), locked("eyes"),
                                       hide("head"), locked("horn"), hide("leg_left"), hide("leg_right"),
                                       hide("tail")};
const BodyParts COW_WALK_PARTS      = {hide("arm_left"), hide("arm_right"), hide("body_lower"), hide("body_middle"),
                                       hide("body_upper"), locked("eyes"), hide("foot_left"), hide("foot_right"),
                                       hide("hand_left"), hide("hand_right"), hide("head"), locked("horn"),
                                       hide("leg_left"), hide("leg_right"), hide("tail")};
const BodyParts HIPPO_PARTS         = {"body", "foot_lower_left", "foot_lower_right", "foot_upper_left",
                                       "foot_upper_right", "head"};
const BodyParts COBRA_PARTS         = {"body_1", "body_2", "body_3", "body_4", "body_5", "body_6", "head", "tail",
                                       "tongue"};
// Shared by the peasant and noble stand sets; the soldier has its own list with shield and spear.
const BodyParts PERSON_STAND_PARTS  = {"body", "foot_left", "foot_right", "head"};
const BodyParts PEASANT_WALK_PARTS  = {"arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1", "arm_lower_right_2",
                                       "arm_upper_left", "arm_upper_right", "body", "foot_left", "foot_right",
                                       "hand_left_1", "hand_left_2", "hand_right_1", "hand_right_2", "head",
                                       "leg_lower_left_1", "leg_lower_left_2", "leg_lower_right_1",
                                       "leg_lower_right_2", "leg_upper_left", "leg_upper_right"};
// Twenty parts like the peasant walk list, but with leg_left and leg_right where that list has
// leg_upper_left and leg_upper_right.
const BodyParts NOBLE_WALK_PARTS    = {"arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1", "arm_lower_right_2",
                                       "arm_upper_left", "arm_upper_right", "body", "foot_left", "foot_right",
                                       "hand_left_1", "hand_left_2", "hand_right_1", "hand_right_2", "head",
                                       "leg_left", "leg_lower_left_1", "leg_lower_left_2", "leg_lower_right_1",
                                       "leg_lower_right_2", "leg_right"};
const BodyParts SOLDIER_STAND_PARTS = {"arm_lower_left_1", "arm_upper_left", "body", "foot_left", "foot_right",
                                       "hand_left_1", "head", "shield_right", "spear"};
const BodyParts SOLDIER_WALK_PARTS  = {"arm_lower_left_1", "arm_upper_left", "body", "foot_left", "foot_right",
                                       "hand_left_1", "head", "leg_lower_left_1", "leg_lower_left_2",
                                       "leg_lower_right_1", "leg_lower_right_2", "leg_upper_left", "leg_upper_right",
                                       "shield_right", "spear"};
const BodyParts RAT_PARTS           = {"arm_left", "arm_right", "body", locked("foot_lower_left"),
                                       locked("foot_lower_right"), locked("foot_upper_left"),
                                       locked("foot_upper_right"), "head", "leg_left", "leg_right", locked("tail")};
// Unlike the cat's laser, the rat's laser is appended locked, making twelve parts in all.
const BodyParts RAT_LASER_PARTS     = concatParts(RAT_PARTS, {locked("laser")});

} // namespace

// Takes defs by pointer and passes it to every finishPrototype. Each prototype is built and
// finished in its own scope, so the name e can be reused.
void addTable2AnimalsAndPeople(ElementEntityDefs* defs)
{
    // --- Cats: the plain one and the kind that gets a random name in a level.
    {
        // Takes no display key from the table, unlike zorvan_base, which borrows cat_disp.
        const Prototype e = newPrototype("cat_base");
        e->setEatenSound          ("cat");
        e->setNormalDeathSound    ("cat");
        // In every setWalkerMotion call in these tables the second number is four times the first;
        // here it is 160 and 640.
        setWalkerMotion(*e, 160, 640, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("7c7062"));
        addStandAndWalkSets(*e, "mau", CAT_PARTS, 0.6);
        // Tally::none, where both zorvan variants use Tally::ownRow.
        finishPrototype(defs, e, Tally::none());
    }
    {
        const Prototype e = newPrototype("zorvan_base");
        e->setDisplayNameFromTable("cat_disp");
        e->setEatenSound          ("cat");
        e->setNormalDeathSound    ("cat");
        setWalkerMotion(*e, 160, 640, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("dcb67c"));
        // Only the zorvan cats set this flag.
        e->setRandomCatName       (true);
        addStandAndWalkSets(*e, "zorvan", CAT_PARTS, 0.6);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        // Identical to zorvan_base except for the display key, attack sound and part list. Both
        // use the zorvan prefix, so the laser set differs only by its extra part.
        const Prototype e = newPrototype("zorvan_laser_base");
        e->setDisplayNameFromTable("cat_laser_disp");
        e->setEatenSound          ("cat");
        e->setNormalDeathSound    ("cat");
        e->setAttackSound         ("laser");
        setWalkerMotion(*e, 160, 640, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("dcb67c"));
        e->setRandomCatName       (true);
        addStandAndWalkSets(*e, "zorvan", CAT_LASER_PARTS, 0.6);
        finishPrototype(defs, e, Tally::ownRow());
    }

    // --- Larger animals. The horse's and the cow's eyes, mane, horns and tail keep their
    // own colours.
    {
        // Unlike the cats, the jackal sets no normal death sound.
        const Prototype e = newPrototype("jackal_base");
        e->setDisplayNameFromTable("jackal_disp");
        e->setEatenSound          ("dog");
        setWalkerMotion(*e, 140, 560, 0.25);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("c4b672"));
        // Rate 0.65, the highest passed to addStandAndWalkSets in this file.
        addStandAndWalkSets(*e, "jack", JACKAL_PARTS, 0.65);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("horse_base");
        e->setDisplayNameFromTable("horse_disp");
        e->setEatenSound          ("horse");
        setWalkerMotion(*e, 150, 600, 0.3);
        e->setFracDamage          (0.025);
        // Uses setColour, not setEffectColour, as does rat_laser_base. Every other block here sets
        // an effect colour or no colour at all.
        e->setColour              (DOZE::Colour(0.39f, 0.36f, 0.3f, 1.0f));
        e->addVisualRep(animationSet(SetSpeeds::stand(),   "horse_stand_", HORSE_STAND_PARTS));
        // Walk rate 1.0, against the cow's 0.65 and the people's 1.8.
        e->addVisualRep(animationSet(SetSpeeds::walk(1.0), "horse_walk_",  HORSE_WALK_PARTS));
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        // Sets no display key and no colour of its own; its parts take COW_HIDE through hide().
        const Prototype e = newPrototype("cow_base");
        e->setEatenSound          ("cow");
        setWalkerMotion(*e, 100, 400, 0.25);
        e->setFracDamage          (0.025);
        e->addVisualRep(animationSet(SetSpeeds::stand(),    "cow_stand_", COW_STAND_PARTS));
        e->addVisualRep(animationSet(SetSpeeds::walk(0.65), "cow_walk_",  COW_WALK_PARTS));
        finishPrototype(defs, e, Tally::none());
    }
    {
        const Prototype e = newPrototype("hippo_base");
        e->setDisplayNameFromTable("hippo_disp");
        e->setEatenSound          ("hippo");
        setWalkerMotion(*e, 110, 440, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("6f5860"));
        addStandAndWalkSets(*e, "hippo", HIPPO_PARTS, 0.3);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("cobra_base");
        e->setDisplayNameFromTable("cobra_disp");
        e->setEatenSound          ("snake");
        setWalkerMotion(*e, 80, 320, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("696349"));
        addStandAndWalkSets(*e, "cobra", COBRA_PARTS, 0.3);
        finishPrototype(defs, e, Tally::ownRow());
    }

    // --- Egyptian people.
    {
        // The three Egyptian blocks share motion numbers 220 and 880 and walk rate 1.8. The
        // peasant differs only in the third motion number, 0.25 against 0.35.
        const Prototype e = newPrototype("egypt_peasant_base");
        e->setDisplayNameFromTable("egyptworker_disp");
        e->setEatenSound          ("death");
        setWalkerMotion(*e, 220, 880, 0.25);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("b58d59"));
        e->addVisualRep(animationSet(SetSpeeds::stand(),   "egypt_peasant_stand_", PERSON_STAND_PARTS));
        e->addVisualRep(animationSet(SetSpeeds::walk(1.8), "egypt_peasant_walk_",  PEASANT_WALK_PARTS));
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("egypt_noble_base");
        e->setDisplayNameFromTable("egyptnoblewoman_disp");
        // ladydeath here, where the peasant and soldier use death.
        e->setEatenSound          ("ladydeath");
        setWalkerMotion(*e, 220, 880, 0.35);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("ece9e4"));
        e->addVisualRep(animationSet(SetSpeeds::stand(),   "egypt_noble_stand_", PERSON_STAND_PARTS));
        e->addVisualRep(animationSet(SetSpeeds::walk(1.8), "egypt_noble_walk_",  NOBLE_WALK_PARTS));
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("egypt_soldier_base");
        e->setDisplayNameFromTable("egyptsoldier_disp");
        e->setEatenSound          ("death");
        setWalkerMotion(*e, 220, 880, 0.35);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("bfa176"));
        // SOLDIER_STAND_PARTS rather than PERSON_STAND_PARTS, so the standing soldier keeps its
        // shield and spear.
        e->addVisualRep(animationSet(SetSpeeds::stand(),   "egypt_soldier_stand_", SOLDIER_STAND_PARTS));
        e->addVisualRep(animationSet(SetSpeeds::walk(1.8), "egypt_soldier_walk_",  SOLDIER_WALK_PARTS));
        finishPrototype(defs, e, Tally::ownRow());
    }

    // --- Rats; their feet, tails and laser keep their own colours.
    {
        // No effect colour and Tally::none, while the laser rat sets both a colour and its own
        // tally row.
        const Prototype e = newPrototype("rat_base");
        e->setDisplayNameFromTable("rat_disp");
        e->setEatenSound          ("mouse");
        e->setNormalDeathSound    ("mouse");
        setWalkerMotion(*e, 160, 640, 0.25);
        e->setFracDamage          (0.025);
        addStandAndWalkSets(*e, "rat", RAT_PARTS, 0.45);
        finishPrototype(defs, e, Tally::none());
    }
    {
        const Prototype e = newPrototype("rat_laser_base");
        e->setDisplayNameFromTable("rat_laser_disp");
        e->setEatenSound          ("mouse");
        e->setNormalDeathSound    ("mouse");
        e->setAttackSound         ("laser");
        e->setColour              (DOZE::Colour(0.78f, 0.63f, 0.45f, 1.0f));
        setWalkerMotion(*e, 160, 640, 0.25);
        e->setFracDamage          (0.025);
        // Same prefix and rate as rat_base; only the part list adds the locked laser.
        addStandAndWalkSets(*e, "rat", RAT_LASER_PARTS, 0.45);
        finishPrototype(defs, e, Tally::ownRow());
    }
}

// clang-format on

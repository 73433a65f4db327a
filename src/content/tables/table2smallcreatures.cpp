/*
 * Builds the first table-2 family: insects, a worm, a larva, a snail, the lava and volcano, then
 * the scarab. It also defines concatParts, which both table-2 files use to grow part lists. The
 * insect part lists are built in a chain from INSECT_ARM_PARTS, each needing the one above to be
 * initialised first. Each block creates a prototype by key, applies sounds, motion, damage, colour
 * and visual sets, then registers it with a Tally. The lava also gets entity reactions, and the
 * two props use PROP_SPEEDS animation sets.
 */
#include "table2families.h"

#include "condition.h"
#include "dozecolour.h"
#include "elemententity.h"
#include "entityreaction.h"
#include "visualrepanimations.h"

using namespace tablerecipe;

namespace {

// clang-format off

// The arms of six-legged creatures.
const BodyParts INSECT_ARM_PARTS  = {"arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1", "arm_lower_right_2",
                                     "arm_middle_left_1", "arm_middle_left_2", "arm_middle_right_1",
                                     "arm_middle_right_2", "arm_upper_left_1", "arm_upper_left_2", "arm_upper_right_1",
                                     "arm_upper_right_2"};
// Twelve arms plus body and six hands, nineteen parts.
const BodyParts TERMITE_PARTS     = concatParts(INSECT_ARM_PARTS, {"body", "hand_lower_left", "hand_lower_right",
                                                                   "hand_middle_left", "hand_middle_right",
                                                                   "hand_upper_left", "hand_upper_right"});
// Twenty parts; TERMITE_PARTS itself has no head entry.
const BodyParts ANT_PARTS         = concatParts(TERMITE_PARTS, {"head"});
// Twenty-one parts, laser last. Four constants are chained by concatParts, so their order of
// definition must stay as written.
const BodyParts ANT_LASER_PARTS   = concatParts(ANT_PARTS, {"laser"});
// Arms plus body only: thirteen parts with no hands or head.
const BodyParts APHID_PARTS       = concatParts(INSECT_ARM_PARTS, {"body"});
// Shared by both butterflies' stand and walk sets.
const BodyParts WINGED_PARTS      = {"body", "wing_left", "wing_right"};
const BodyParts GRASSHOPPER_PARTS = {"arm_lower_left_1", "arm_lower_left_2", "arm_lower_right_1", "arm_lower_right_2",
                                     "arm_upper_left_1", "arm_upper_left_2", "arm_upper_right_1", "arm_upper_right_2",
                                     "body", "foot_left", "foot_right", "leg_left", "leg_right"};
// Three body segments, shared by stand and walk through addStandAndWalkSets.
const BodyParts WORM_PARTS        = {"body_lower", "body_middle", "body_upper"};
const BodyParts LARVA_PARTS       = {"body", "hand_left_1", "hand_left_2", "hand_left_3", "hand_left_4", "hand_left_5",
                                     "hand_left_6", "hand_left_7", "hand_right_1", "hand_right_2", "hand_right_3",
                                     "hand_right_4", "hand_right_5", "hand_right_6", "hand_right_7"};
// Used by both snail sets, which are added by hand because of the stand bounds.
const BodyParts SNAIL_PARTS       = {"body_lower", "body_upper", "shell"};
const BodyParts SCARAB_PARTS      = {"arm_lower_left", "arm_lower_right", "arm_middle_left", "arm_middle_right",
                                     "arm_upper_left", "arm_upper_right", "body", "hand_lower_left",
                                     "hand_lower_right", "hand_middle_left", "hand_middle_right", "hand_upper_left",
                                     "hand_upper_right"};
// Full animation names.
const BodyParts VOLCANO_ANIMATIONS = {"volcano_erupt_1", "volcano_erupt_2a", "volcano_erupt_2b", "volcano_erupt_2c",
                                      "volcano_erupt_3a", "volcano_erupt_3b", "volcano_erupt_3c", "volcano_erupt_4a",
                                      "volcano_erupt_4b", "volcano_erupt_4c"};

// The one set of a prop: every speed, normal rate.
const SetSpeeds PROP_SPEEDS = SetSpeeds::stand().withBounds(0.0, 1000000.0);

} // namespace

// first is taken by value, so the caller's list is copied and left unchanged. then is appended
// after it in order, and an empty then returns the copy as it is. It is called during static
// initialisation of other constants and touches no state of its own.
BodyParts concatParts(BodyParts first, const BodyParts& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Builds in the order the header lists, with the lava and volcano between the snail and the
// scarab.
void addTable2SmallCreatures(ElementEntityDefs* defs)
{
    // --- Insects, a worm, a larva and a snail.
    {
        // The ant and its laser variant differ only in display key, attack sound and part list.
        const Prototype e = newPrototype("ant_base");
        e->setDisplayNameFromTable("ant_disp");
        e->setEatenSound          ("crunch");
        setWalkerMotion(*e, 100, 400, 0.4);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("8e5036"));
        addStandAndWalkSets(*e, "ant", ANT_PARTS, 0.3);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("ant_laser_base");
        e->setDisplayNameFromTable("ant_laser_disp");
        e->setEatenSound          ("crunch");
        e->setAttackSound         ("laser");
        setWalkerMotion(*e, 100, 400, 0.4);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("8e5036"));
        addStandAndWalkSets(*e, "ant", ANT_LASER_PARTS, 0.3);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("termite_base");
        e->setDisplayNameFromTable("termite_disp");
        e->setEatenSound          ("crunch");
        setWalkerMotion(*e, 90, 360, 0.4);
        // Only the termite and the aphid call this.
        e->createEntityForceHardTurn();
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("91852b"));
        addStandAndWalkSets(*e, "ter", TERMITE_PARTS, 0.3);
        // Without createSpriteFromVars: it has no single sprite to make anyway.
        registerPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("aphid_base");
        e->setDisplayNameFromTable("aphid_disp");
        e->setEatenSound          ("crunch");
        setWalkerMotion(*e, 110, 440, 0.4);
        e->createEntityForceHardTurn();
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("97ba4a"));
        addStandAndWalkSets(*e, "aphid", APHID_PARTS, 0.3);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        // Neither butterfly calls setFracDamage, unlike the other walkers in this function. The
        // two butterflies differ only in effect colour and animation prefix.
        const Prototype e = newPrototype("butterfly1_base");
        e->setDisplayNameFromTable("butterfly_disp");
        e->setEatenSound          ("smallsquish");
        setWalkerMotion(*e, 80, 320, 0.4);
        e->setEffectColour        (DOZE::Colour("dcca68"));
        e->addVisualRep(animationSet(SetSpeeds::stand(),                       "butt_stand_", WINGED_PARTS));
        // withRates(0.1, 2.5) is applied on top of walk(0.3), and only for the winged walk sets.
        e->addVisualRep(animationSet(SetSpeeds::walk(0.3).withRates(0.1, 2.5), "butt_walk_",  WINGED_PARTS));
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("butterfly2_base");
        e->setDisplayNameFromTable("butterfly_disp");
        e->setEatenSound          ("smallsquish");
        setWalkerMotion(*e, 80, 320, 0.4);
        e->setEffectColour        (DOZE::Colour("753621"));
        e->addVisualRep(animationSet(SetSpeeds::stand(),                       "moth_stand_", WINGED_PARTS));
        e->addVisualRep(animationSet(SetSpeeds::walk(0.3).withRates(0.1, 2.5), "moth_walk_",  WINGED_PARTS));
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        // No display key and Tally::none, as with cat_base, cow_base and rat_base in the other
        // table-2 file.
        const Prototype e = newPrototype("grasshopper_base");
        e->setEatenSound          ("crunch");
        setWalkerMotion(*e, 160, 640, 0.35);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("6c7641"));
        addStandAndWalkSets(*e, "grasshop", GRASSHOPPER_PARTS, 0.3);
        finishPrototype(defs, e, Tally::none());
    }
    {
        const Prototype e = newPrototype("worm_base");
        e->setDisplayNameFromTable("worm_disp");
        e->setEatenSound          ("smallsquish");
        setWalkerMotion(*e, 40, 160, 0.2);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("c79e8f"));
        addStandAndWalkSets(*e, "worm", WORM_PARTS, 0.2);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("larva_base");
        e->setDisplayNameFromTable("larva_disp");
        e->setEatenSound          ("smallsquish");
        // The slowest motion after the snail, 35 and 140, and the lowest animation rate in this
        // file, 0.07.
        setWalkerMotion(*e, 35, 140, 0.4);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("dcdab2"));
        addStandAndWalkSets(*e, "larva", LARVA_PARTS, 0.07);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("snail_base");
        e->setDisplayNameFromTable("snail_disp");
        e->setEatenSound          ("crunch");
        setWalkerMotion(*e, 30, 120, 0.4);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("a8b36a"));
        // The snail's stand set alone gets explicit bounds, 0.0 to 0.01; the other explicit stand
        // sets here use SetSpeeds::stand() unchanged.
        e->addVisualRep(animationSet(SetSpeeds::stand().withBounds(0.0, 0.01), "snail_stand_", SNAIL_PARTS));
        e->addVisualRep(animationSet(SetSpeeds::walk(0.2),                     "snail_walk_",  SNAIL_PARTS));
        finishPrototype(defs, e, Tally::ownRow());
    }

    // --- The lava, which eats what it touches, and the volcano.
    {
        // No eaten sound, unlike the volcano and every creature above.
        const Prototype e = newPrototype("lava");
        e->setDisplayNameFromTable("lava_disp");
        // The lava moves like a walker, with the aphid's numbers 110 and 440.
        setWalkerMotion(*e, 110, 440, 0.4);
        e->setFracDamage          (0.025);
        // Passes other lava and volcanoes, hurts a smaller goo (eats it in a deadly level),
        // leaves a larger one alone and eats everything else.
        e->addEntityReaction           ("lava",    Condition::ALL,          REACTION_NONE,   false);
        e->addEntityReaction           ("volcano", Condition::ALL,          REACTION_NONE,   false);
        e->addEntityReaction           ("goo",     Condition::SMALLER,      REACTION_DAMAGE, true);
        e->addEntityReaction           ("goo",     Condition::LARGER_EQUAL, REACTION_NONE,   false);
        // Added after the four named reactions, with no entity key.
        e->addEntityReactionAllEntities(           Condition::ALL,          REACTION_EAT);
        e->setEffectColour        (DOZE::Colour("a13516"));
        // An empty prefix, so the three names are passed whole, as VOLCANO_ANIMATIONS is below.
        e->addVisualRep(animationSet(PROP_SPEEDS, "", {"lava_1", "lava_2", "lava_3"}));
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        // No walker motion or fractional damage; it calls setStaticBody(true) instead, and its
        // eruption frames come from VOLCANO_ANIMATIONS.
        const Prototype e = newPrototype("volcano");
        e->setDisplayNameFromTable("volcano_disp");
        e->setEatenSound          ("stonea");
        e->setStaticBody          (true);
        e->setEffectColour        (DOZE::Colour("605854"));
        e->addVisualRep(animationSet(PROP_SPEEDS, "", VOLCANO_ANIMATIONS));
        finishPrototype(defs, e, Tally::ownRow());
    }

    // --- The scarab.
    {
        // Same first two motion numbers as the ant, 100 and 400, with a smaller third value, 0.35.
        const Prototype e = newPrototype("scarab_base");
        e->setDisplayNameFromTable("scarab_disp");
        e->setEatenSound          ("crunch");
        setWalkerMotion(*e, 100, 400, 0.35);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("576784"));
        addStandAndWalkSets(*e, "scar", SCARAB_PARTS, 0.25);
        finishPrototype(defs, e, Tally::ownRow());
    }
}

// clang-format on

/*
 * Builds the first group of entity prototypes: eighteen dinosaurs, then a crocodile, a turtle, a
 * possum, a shrew and a dragonfly. Each is handed to the defs catalogue. Every block takes the
 * same path. newPrototype creates the prototype under a key ending in _base, setters fill in what
 * it needs of name key, eaten sound, turning motion, damage fraction and effect colour, and visual
 * reps are added. finishPrototype registers it with its tally choice as the block's last step. The
 * body-part lists above are shared by species whose sets use the same parts, so an edit to one
 * list reaches every species that names it.
 */
#include "entitydefinitiontables.h"

#include "dozecolour.h"
#include "elemententity.h"
#include "tablerecipe.h"
#include "visualrepanimations.h"

// The first table: the dinosaurs and a few other walking creatures, each with a stand set
// and a walk set of body-part animations. No reactions, controllers or components: their
// level variants add those.

using namespace tablerecipe;

namespace {

// clang-format off

// Body parts, in the order both sets add them.
const BodyParts ALA_PARTS           = {"body_lower", "body_upper", "foot_left", "foot_right", "hand_left", "hand_right",
                                       "head", "neck_1", "neck_2", "tail_1", "tail_2", "tail_3"};
// Shared by six species, each with its own prefix: albertosaurus, corythosaurus, maiasaura,
// nanotyrannus, parasaurolophus and tyrannosaurus. A change here reaches all six.
const BodyParts BIG_BIPED_PARTS     = {"body_lower", "body_upper", "foot_left", "foot_right", "hand_left", "hand_right",
                                       "head", "tail"};
// Used by the bambiraptor, stegoceras and stygimoloch through addStandAndWalkSets, and by the
// turtle's two hand-built sets.
const BodyParts SMALL_BIPED_PARTS   = {"body", "foot_left", "foot_right", "hand_left", "hand_right", "head", "tail"};
// Shared by the euoplocephalus, styracosaurus and pachyrhinosaurus.
const BodyParts ARMOURED_PARTS      = {"body", "foot_lower_left", "foot_lower_right", "foot_upper_left",
                                       "foot_upper_right", "head", "tail"};
// Used only by the triceratops. Its two sets are added directly with animationSet rather than
// through addStandAndWalkSets.
const BodyParts TRICERATOPS_PARTS   = {"body", "head", "tail1", "tail2", "foot_lower_left", "foot_lower_right",
                                       "foot_upper_left", "foot_upper_right"};
const BodyParts STRUTHIOMIMUS_PARTS = {"body_lower", "body_upper", "foot_left", "foot_right", "hand_left", "hand_right",
                                       "head", "neck", "tail"};
// Shared by the nothronychus and oryctodromeus.
const BodyParts NECKED_BIPED_PARTS  = {"body_lower", "body_upper", "foot_left", "foot_right", "head", "neck", "tail"};
const BodyParts TROODON_PARTS       = {"body_lower", "body_upper", "foot_left", "foot_right", "head", "tail"};
const BodyParts CROC_PARTS          = {"arm_left", "arm_right", "body", "foot_left", "foot_right", "hand_left",
                                       "hand_right", "head", "leg_left", "leg_right", "neck", "tail"};
// Shared by the possum, which has both sets, and the shrew, which has only a walk set.
const BodyParts SMALL_MAMMAL_PARTS  = {"arm_left", "arm_right", "body", "foot_lower_left", "foot_lower_right",
                                       "foot_upper_left", "foot_upper_right", "head", "leg_left", "leg_right", "tail"};
const BodyParts DRAGONFLY_PARTS     = {"arm_lower_left", "arm_lower_right", "arm_middle_left", "arm_middle_right",
                                       "arm_upper_left", "arm_upper_right", "body", "hand_lower_left",
                                       "hand_lower_right", "hand_middle_left", "hand_middle_right", "hand_upper_left",
                                       "hand_upper_right", "wings_left", "wings_right"};

} // namespace

// Each of the 23 blocks keeps its prototype handle in its own scope, so every block can call it e,
// and each ends by registering it with finishPrototype. The keys registered here are copied by
// level-variant rows, such as possum_base or tyrannosaurus_base in the dinosaur variants.
void elementEntityDefsInit1(ElementEntityDefs* defs)
{
    // --- Dinosaurs.
    {
        const Prototype e = newPrototype("alamosaurus_base");
        e->setDisplayNameFromTable("alamosaurus_disp");
        e->setEatenSound          ("dinobigherba");
        // In every setWalkerMotion call in this table the second number is four times the first,
        // here 75 and 300. The triceratops sets its motion by hand and keeps the same ratio with
        // 100 and 400.
        setWalkerMotion(*e, 75, 300, 0.2);
        e->setEffectColour        (DOZE::Colour("bd9338"));
        // The alamosaurus is the only prototype in this table with no setFracDamage call, so it
        // keeps whatever fraction a new prototype starts with.
        addStandAndWalkSets(*e, "ala", ALA_PARTS, 0.12);
        // Tally::ownRow() gives the alamosaurus a tally row under its own key. Its level variant
        // alamosaurus_dino1 joins that row by naming alamosaurus_base.
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("albertosaurus_base");
        e->setDisplayNameFromTable("albertosaurus_disp");
        e->setEatenSound          ("dinobigcarna");
        setWalkerMotion(*e, 150, 600, 0.2);
        // The albertosaurus and the tyrannosaurus take 0.05. That is twice the 0.025 used by every
        // other prototype here that sets a fraction.
        e->setFracDamage          (0.05);
        e->setEffectColour        (DOZE::Colour("532427"));
        // Only this call and the tyrannosaurus's pass the extra list. Both name bigstepa twice
        // with different numbers: 0.05 and 0.55 here, against 0.05 and 0.675 there.
        addStandAndWalkSets(*e, "alberta", BIG_BIPED_PARTS, 0.5, {{"bigstepa", 0.05}, {"bigstepa", 0.55}});
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("bambiraptor_base");
        e->setDisplayNameFromTable("bambiraptor_disp");
        e->setEatenSound          ("bambiraptor");
        setWalkerMotion(*e, 250, 1000, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("55586b"));
        addStandAndWalkSets(*e, "bambi", SMALL_BIPED_PARTS, 0.6);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("euoplocephalus_base");
        e->setEatenSound          ("dinobigherba");
        e->setDisplayNameFromTable("euoplocephalus_disp");
        setWalkerMotion(*e, 115, 460, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("807337"));
        addStandAndWalkSets(*e, "euo", ARMOURED_PARTS, 0.15);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("corythosaurus_base");
        e->setDisplayNameFromTable("corythosaurus_disp");
        e->setEatenSound          ("dinobigherba");
        setWalkerMotion(*e, 160, 640, 0.25);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("6d8c47"));
        addStandAndWalkSets(*e, "cory", BIG_BIPED_PARTS, 0.4);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("maiasaura_base");
        e->setDisplayNameFromTable("maiasaura_disp");
        e->setEatenSound          ("dinobigherba");
        setWalkerMotion(*e, 110, 440, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("6f5724"));
        addStandAndWalkSets(*e, "maia", BIG_BIPED_PARTS, 0.3);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("nanotyrannus_base");
        e->setDisplayNameFromTable("nanotyrannus_disp");
        e->setEatenSound          ("dinosmallcarna");
        setWalkerMotion(*e, 160, 640, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("806635"));
        addStandAndWalkSets(*e, "nano", BIG_BIPED_PARTS, 0.8);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("triceratops_base");
        e->setDisplayNameFromTable("triceratops_disp");
        e->setEatenSound          ("dinobigherba");
        // A walker without a feet distance of its own: it keeps 0.4.
        e->setDirectedTravel      (true);
        e->setMoveToTurn          (false);
        e->setMaxAngularVel       (100);
        e->setAngularAccel        (400);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("7a94ac"));
        // Walks only above 0.02 widths per second.
        e->addVisualRep(animationSet(SetSpeeds::stand(),                                  "tricer_stand_", TRICERATOPS_PARTS));
        // Both triceratops sets list TRICERATOPS_PARTS, so its stand and walk animations cover the
        // same parts in the same order.
        e->addVisualRep(animationSet(SetSpeeds::walk(0.35).withBounds(0.02, 10000000.0), "tricer_walk_",  TRICERATOPS_PARTS));
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("struthiomimus_base");
        e->setDisplayNameFromTable("struthiomimus_disp");
        e->setEatenSound          ("dinosmallherba");
        setWalkerMotion(*e, 350, 1400, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("7d807e"));
        addStandAndWalkSets(*e, "struth", STRUTHIOMIMUS_PARTS, 0.6);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("parasaurolophus_base");
        e->setDisplayNameFromTable("parasaurolophus_disp");
        e->setEatenSound          ("dinobigherba");
        setWalkerMotion(*e, 100, 400, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("76906a"));
        addStandAndWalkSets(*e, "para", BIG_BIPED_PARTS, 0.35);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("nothronychus_base");
        e->setDisplayNameFromTable("nothronychus_disp");
        e->setEatenSound          ("dinosmallherba");
        setWalkerMotion(*e, 170, 680, 0.4);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("615649"));
        addStandAndWalkSets(*e, "noth", NECKED_BIPED_PARTS, 0.4);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("styracosaurus_base");
        e->setDisplayNameFromTable("styracosaurus_disp");
        e->setEatenSound          ("dinobigherba");
        setWalkerMotion(*e, 100, 400, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("957f52"));
        addStandAndWalkSets(*e, "styrac", ARMOURED_PARTS, 0.17);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("pachyrhinosaurus_base");
        e->setDisplayNameFromTable("pachyrhinosaurus_disp");
        e->setEatenSound          ("dinobigherba");
        setWalkerMotion(*e, 75, 300, 0.4);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("3f5335"));
        addStandAndWalkSets(*e, "pachyr", ARMOURED_PARTS, 0.5);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("oryctodromeus_base");
        e->setDisplayNameFromTable("oryctodromeus_disp");
        e->setEatenSound          ("dinosmallherba");
        setWalkerMotion(*e, 180, 720, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("b19929"));
        addStandAndWalkSets(*e, "ory", NECKED_BIPED_PARTS, 0.35);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("stegoceras_base");
        e->setDisplayNameFromTable("stegoceras_disp");
        e->setEatenSound          ("dinosmallherba");
        setWalkerMotion(*e, 160, 640, 0.4);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("715c49"));
        addStandAndWalkSets(*e, "steg", SMALL_BIPED_PARTS, 0.6);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("troodon_base");
        e->setDisplayNameFromTable("troodon_disp");
        e->setEatenSound          ("dinosmallherba");
        setWalkerMotion(*e, 200, 800, 0.4);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("868e44"));
        addStandAndWalkSets(*e, "troo", TROODON_PARTS, 0.7);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("tyrannosaurus_base");
        e->setDisplayNameFromTable("tyrannosaurus_disp");
        e->setEatenSound          ("dinobigcarna");
        setWalkerMotion(*e, 140, 560, 0.4);
        e->setFracDamage          (0.05);
        e->setEffectColour        (DOZE::Colour("58514a"));
        addStandAndWalkSets(*e, "tyran", BIG_BIPED_PARTS, 0.55, {{"bigstepa", 0.05}, {"bigstepa", 0.675}});
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("stygimoloch_base");
        e->setDisplayNameFromTable("stygimoloch_disp");
        e->setEatenSound          ("dinosmallherba");
        setWalkerMotion(*e, 150, 600, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("979140"));
        addStandAndWalkSets(*e, "styg", SMALL_BIPED_PARTS, 0.45);
        finishPrototype(defs, e, Tally::ownRow());
    }

    // --- A crocodile, a turtle, two small mammals and a dragonfly. The first four have no
    // display name and no tally row of their own: their level variants give them one.
    {
        // The croc shares the dinobigcarna sound with the albertosaurus and the tyrannosaurus, but
        // it keeps the common 0.025 damage fraction.
        const Prototype e = newPrototype("croc_base");
        e->setEatenSound          ("dinobigcarna");
        setWalkerMotion(*e, 75, 300, 0.35);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("667839"));
        addStandAndWalkSets(*e, "croc", CROC_PARTS, 0.3);
        finishPrototype(defs, e, Tally::none());
    }
    {
        // The agomphus variants in the dinosaur table copy this prototype. They supply the
        // agomphus_disp key and a tally row keyed agomphus, which Tally::none() here leaves to
        // them.
        const Prototype e = newPrototype("turtle_base");
        e->setEatenSound          ("crunch");
        setWalkerMotion(*e, 75, 300, 0.35);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("908b64"));
        // Walks at up to ten times the normal rate.
        e->addVisualRep(animationSet(SetSpeeds::stand(),                         "turt_stand_", SMALL_BIPED_PARTS));
        // Both turtle sets reuse SMALL_BIPED_PARTS under their own turt_ prefixes.
        e->addVisualRep(animationSet(SetSpeeds::walk(0.07).withRates(0.1, 10.0), "turt_walk_",  SMALL_BIPED_PARTS));
        finishPrototype(defs, e, Tally::none());
    }
    {
        // Copied by alphadon_dino1, which adds the alphadon_disp key and opens a tally row of its
        // own.
        const Prototype e = newPrototype("possum_base");
        e->setEatenSound          ("mouse");
        setWalkerMotion(*e, 150, 600, 0.2);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("6d6960"));
        addStandAndWalkSets(*e, "poss", SMALL_MAMMAL_PARTS, 0.3);
        finishPrototype(defs, e, Tally::none());
    }
    {
        // Copied by cimolestes_dino1 and cimolestes_dino2, which supply the cimolestes_disp key.
        // The first opens the tally row and the second joins it.
        const Prototype e = newPrototype("shrew_base");
        e->setEatenSound          ("mouse");
        setWalkerMotion(*e, 150, 600, 0.2);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("504030"));
        // A walk set only: it is current at every speed.
        e->addVisualRep(animationSet(SetSpeeds::walk(0.3), "shrew_walk_", SMALL_MAMMAL_PARTS));
        finishPrototype(defs, e, Tally::none());
    }
    {
        // Unlike the four prototypes before it, the dragonfly has its own display name and tally
        // row. Its variant dragonfly_dino1 therefore gives no display key and joins the row under
        // dragonfly_base.
        const Prototype e = newPrototype("dragonfly_base");
        e->setDisplayNameFromTable("dragonfly_disp");
        e->setEatenSound          ("crunch");
        setWalkerMotion(*e, 85, 340, 0.3);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("9fa668"));
        addStandAndWalkSets(*e, "drag", DRAGONFLY_PARTS, 0.4);
        finishPrototype(defs, e, Tally::ownRow());
    }

}

// clang-format on

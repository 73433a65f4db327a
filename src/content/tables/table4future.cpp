/*
 * Registers the future people, vehicles, machines and shots of the fourth table. Most prototypes
 * follow one path: newPrototype, then setters for sound, motion, damage and colour, then a visual
 * rep or image pair, then finishPrototype with a tally. The hoverboard and the parked shuttle call
 * createSpriteFromVars themselves and then registerPrototype, so any settings that must come after
 * the picture follow it. The four future people come ready-made from defs->createFuturePersonBase.
 * WHITE_SKIN and ALL_SPEEDS are shared across these functions.
 */
#include "table4families.h"

#include "dozecolour.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "tablefamilyhelpers.h"
#include "tablerecipe.h"
#include "visualrepanimations.h"
#include "visualrepgoo.h"
#include "visualrepimages.h"

using namespace tablerecipe;
using namespace tablefamily;

// clang-format off

namespace {

// The white person's skin, also the hover rider's.
const DOZE::Colour WHITE_SKIN(0.914f, 0.734f, 0.575f, 1.0f);
// A one-set machine or prop: every speed, normal rate.
const SetSpeeds ALL_SPEEDS = SetSpeeds::stand().withBounds(0.0, 10000000.0);

} // namespace

// The white person uses Tally::newRow("future_person") and the three others use Tally::joins with
// that name. Each call passes a key, a skin colour and an effect colour.
void addFuturePersonBaseDefs(ElementEntityDefs* defs)
{
    //                                              key                             skin                                       effect
    registerPrototype(defs, defs->createFuturePersonBase("future_person_white_base",     WHITE_SKIN,                                DOZE::Colour("8b92ab")),
                      Tally::newRow("future_person"));
    registerPrototype(defs, defs->createFuturePersonBase("future_person_greyalien_base", DOZE::Colour(0.63f, 0.68f, 0.58f, 1.0f), DOZE::Colour("8faad0")),
                      Tally::joins("future_person"));
    registerPrototype(defs, defs->createFuturePersonBase("future_person_blue_base",      DOZE::Colour(0.25f, 0.63f, 0.97f, 1.0f), DOZE::Colour("6d97d3")),
                      Tally::joins("future_person"));
    registerPrototype(defs, defs->createFuturePersonBase("future_person_green_base",     DOZE::Colour(0.19f, 0.82f, 0.25f, 1.0f), DOZE::Colour("5cbdcb")),
                      Tally::joins("future_person"));
}

// Moves like the scientists, with turning values of 170 and 680 and a feet distance of 0.35.
void addHoverRiderDef(ElementEntityDefs* defs)
{
    // Only the hair takes the tint.
    const Prototype e = newPrototype("hoverguy_base");
    e->setDisplayNameFromTable("hoverguy_disp");
    e->setEatenSound          ("death");
    setWalkerMotion(*e, 170, 680, 0.35);
    e->setFracDamage          (0.025);
    e->setColour              (DOZE::Colour("cc2222"));
    e->setEffectColour        (DOZE::Colour("62b9d5"));
    // Every piece except "hair" is locked, and the head is locked to WHITE_SKIN, the same colour
    // as the white person base.
    e->addVisualRep           (animationSet(ALL_SPEEDS, "hoverguy_",
                                              {BodyPart::locked("board"), BodyPart::locked("body"),
                                               BodyPart::locked("foot_upper_left"), BodyPart::locked("foot_upper_right"),
                                               BodyPart::locked("head", WHITE_SKIN), "hair"}));
    finishPrototype(defs, e, Tally::ownRow());
}

void addHoverboardDef(ElementEntityDefs* defs)
{
    // Passes the writing pad by; its reaction comes once its picture is made.
    const Prototype e = newPrototype("hoverboard");
    e->setDisplayNameFromTable("hoverboard_disp");
    e->setEatenSound          ("plasticlarge");
    // Not directed and not turned toward its motion, with both dampings set to 0.5.
    e->setDirectedTravel      (false);
    e->setMoveToTurn          (false);
    e->setAngularDamping      (0.5);
    e->setLinearDamping       (0.5);
    e->setFracDamage          (0.025);
    e->setEffectColour        (DOZE::Colour("77a37f"));
    setDefaultImagePair(*e, "hoverboard");
    e->createSpriteFromVars   ();
    // Added after createSpriteFromVars. Because the sprite is already made here, the prototype is
    // added through registerPrototype.
    e->addEntityReaction      ("writingpad", 1, 0, false);
    registerPrototype(defs, e, Tally::ownRow());
}

void addNanobotDef(ElementEntityDefs* defs)
{
    const Prototype e = newPrototype("nanobot_base");
    e->setDisplayNameFromTable  ("nanobot_disp");
    e->setEatenSound            ("microscope");
    // Not directed and not turned toward its motion, with wobble on. Since there is no
    // setWalkerMotion call, it sets the feet distance of 0.35 itself.
    e->setDirectedTravel        (false);
    e->setMoveToTurn            (false);
    e->setWobble                (true);
    e->setAnimFeetDistFromCenter(0.35);
    e->setFracDamage            (0.025);
    e->setEffectColour          (DOZE::Colour("afafaf"));
    e->addVisualRep             (animationSet(ALL_SPEEDS, "nanobot_walk_", {"arm_left", "arm_right", "body"}));
    finishPrototype(defs, e, Tally::ownRow());
}

void addLaserboltDef(ElementEntityDefs* defs)
{
    // A shot: gone after six seconds, never carried into the next stage, never counted. A
    // hit takes 0.005 of a victim at least 50 times its area, 0.025 of one at most 10 times.
    const Prototype e = newPrototype("laserbolt_base");
    e->setDisplayNameFromTable("laserbolt_disp");
    // Travels along its heading without turning toward its motion, and both dampings are set to
    // zero.
    e->setDirectedTravel      (true);
    e->setMoveToTurn          (false);
    e->setTransferLevels      (0);
    e->setIgnoreIfBiggerArea  (2.0);
    e->setLifeLength          (6.0);
    e->setAngularDamping      (0.0);
    e->setLinearDamping       (0.0);
    e->setFracDamageMax       (0.025, 0.1);
    e->setFracDamageMin       (0.005, 0.02);
    e->setEffectColour        (DOZE::Colour("ff5555"));
    setDefaultImagePair(*e, "laser_bolt");
    finishPrototype(defs, e, Tally::none());
}

void addFutureMachineDefs(ElementEntityDefs* defs)
{
    {
        const Prototype e = newPrototype("future_tank_base");
        e->setDisplayNameFromTable("future_tank_disp");
        e->setEatenSound          ("metalcrunch");
        e->setAttackSound         ("laser");
        e->setLoopSound           ("tanktreads");
        // Turns slowly at 50 and 200, still four to one, with a wider feet distance of 0.4.
        setWalkerMotion(*e, 50, 200, 0.4);
        e->setFracDamage          (0.025);
        e->setIgnoreIfBiggerArea  (16.0);
        e->setEffectColour        (DOZE::Colour("a1a2a1"));
        // Gives the tank its stand and walk sets from the "tank" prefix and three parts, passing
        // 0.1 as the helper's last argument.
        addStandAndWalkSets(*e, "tank", {"body", "tread_left", "tread_right"}, 0.1);
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        // The fabric of space lets everything through.
        const Prototype e = newPrototype("fabricspace");
        e->setDisplayNameFromTable     ("fabricspace_disp");
        e->setEatenSound               ("rip");
        e->setStaticBody               (true);
        e->setDirectedTravel           (false);
        e->setMoveToTurn               (false);
        e->setMaxAngularVel            (120);
        e->setAngularAccel             (480);
        e->setAnimFeetDistFromCenter   (0.35);
        e->setFracDamage               (0.025);
        e->setEffectColour             (DOZE::Colour("aaaaaa"));
        // Uses the same (1, 0) values as the hoverboard's "writingpad" reaction, applied here to
        // all entities.
        e->addEntityReactionAllEntities(1, 0);
        // Tiles "2" to "4" are locked to "444444"; only "background" is left unlocked.
        e->addVisualRep                (animationSet(ALL_SPEEDS, "time_tile_",
                                                     {BodyPart::locked("2", DOZE::Colour("444444")),
                                                      BodyPart::locked("3", DOZE::Colour("444444")),
                                                      BodyPart::locked("4", DOZE::Colour("444444")), "background"}));
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        // Combines the tank's eaten, laser attack and loop sounds with fabricspace's undirected,
        // unturned motion and turning values.
        const Prototype e = newPrototype("ufo_base");
        e->setDisplayNameFromTable  ("ufo_disp");
        e->setEatenSound            ("metalcrunch");
        e->setAttackSound           ("laser");
        e->setLoopSound             ("ufo");
        e->setDirectedTravel        (false);
        e->setMoveToTurn            (false);
        e->setMaxAngularVel         (120);
        e->setAngularAccel          (480);
        e->setAnimFeetDistFromCenter(0.35);
        e->setFracDamage            (0.025);
        e->setEffectColour          (DOZE::Colour("b7b4b6"));
        e->addVisualRep             (animationSet(ALL_SPEEDS, "ufo_walk_", {"bottom", "top"}));
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("vacuum_base");
        e->setDisplayNameFromTable("vacuum_disp");
        e->setEatenSound          ("metalcrunch");
        e->setLoopSound           ("vacuum");
        // Directed along its heading, with no turning values and no visual rep other than the
        // image pair "vaccum".
        e->setDirectedTravel      (true);
        e->setMoveToTurn          (false);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("97a384"));
        setDefaultImagePair(*e, "vaccum");
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("hovercar_base");
        e->setDisplayNameFromTable("hovercar_disp");
        e->setEatenSound          ("metalcrunch");
        e->setDirectedTravel      (true);
        e->setMoveToTurn          (false);
        // The hovercar and the shuttlecraft both set setDestroySelfExplosion and the "explosion"
        // death sound. The shuttlecraft turns faster, at 160 and 640 against 120 and 480.
        e->setDestroySelfExplosion(true);
        e->setNormalDeathSound    ("explosion");
        e->setMaxAngularVel       (120);
        e->setAngularAccel        (480);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("b7b4b6"));
        // The windows piece is locked and the body piece is not.
        e->addVisualRep           (imageSet({"hovercar_body", ImagePiece::locked("hovercar_windows")}));
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        const Prototype e = newPrototype("shuttlecraft_base");
        e->setDisplayNameFromTable("shuttlecraft_disp");
        e->setEatenSound          ("metalcrunch");
        e->setLoopSound           ("ufo");
        e->setDirectedTravel      (true);
        e->setMoveToTurn          (false);
        e->setDestroySelfExplosion(true);
        e->setNormalDeathSound    ("explosion");
        e->setMaxAngularVel       (160);
        e->setAngularAccel        (640);
        e->setFracDamage          (0.025);
        e->setEffectColour        (DOZE::Colour("d0d0d2"));
        setDefaultImagePair(*e, "shuttle_craft");
        finishPrototype(defs, e, Tally::ownRow());
    }
    {
        // The same craft parked: static once its picture is made; its hits take nothing.
        const Prototype e = newPrototype("shuttlecraft_stationary");
        e->setDisplayNameFromTable("shuttlecraft_disp");
        e->setEatenSound          ("metalcrunch");
        // The picture is made before setStaticBody, so the parked craft is made static only after
        // its sprite exists. It shares its display key, picture and effect colour with
        // shuttlecraft_base and joins that tally row.
        setDefaultImagePair(*e, "shuttle_craft");
        e->createSpriteFromVars   ();
        e->setStaticBody          (true);
        e->setEffectColour        (DOZE::Colour("d0d0d2"));
        registerPrototype(defs, e, Tally::joins("shuttlecraft_base"));
    }
    {
        // An enemy goo grows by what it eats and explodes when it dies; its hits take nothing.
        const Prototype e = newPrototype("goo_enemy_base");
        e->setDisplayNameFromTable   ("goo_disp");
        // Growth by eating, the area limit of 10000 and the colour modifier are all set before the
        // goo visual rep is added.
        e->setGrowEat                (true);
        e->setDirectedTravel         (false);
        e->setMoveToTurn             (false);
        e->setIgnoreIfBiggerArea     (10000.0);
        e->setDestroySelfExplosion   (true);
        e->setEatenSound             ("goodie1");
        e->setNormalDeathSound       ("explosion");
        e->createEntityColourModifier();
        e->setAngularDamping         (4.0);
        // The enemy goo is drawn by a VisualRepGoo rather than an image set or animation set.
        e->addVisualRep              (new VisualRepGoo());
        finishPrototype(defs, e, Tally::ownRow());
    }
}

// clang-format on

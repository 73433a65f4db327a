/*
 * Fills the entity registry with the future-stage prototypes: four coloured future people, a hover
 * rider and board, a nanobot, a laser shot, several machines and an enemy goo. Each add function
 * makes a Def with newDef and sets its display key, sounds, travel style, damage share, colours
 * and pictures. It then hands the Def on with a tally tag: own, group, link or noTally. The future
 * people, the hoverboard and the parked shuttle go through registerDef, and the rest go through
 * finish.
 */
#include "elemententity.h"
#include "elemententitydefs.h"
#include "tablefamilyhelpers.h"
#include "tablefourfamilies.h"
#include "visualrepanimations.h"
#include "visualrepgoo.h"
#include "visualrepimages.h"

using namespace tablefamily;

namespace {

// Used as the feet distance from centre, either passed straight to setAnimFeetDistFromCenter or as
// walker's last argument; the tank passes its own 0.4 instead.
const double FEET = 0.35;
// Most entries here set this damage share; the laser shot writes 0.025 out as its upper bound
// rather than using this name.
const double FRAC_DAMAGE = 0.025;
// The hover rider's head has the white person's skin.
const DOZE::Colour WHITE_SKIN = rgb(0.914f, 0.734f, 0.575f);

} // namespace

// Each row passes a registry key, a skin colour and an effect colour to createFuturePersonBase;
// only the white row takes its skin from WHITE_SKIN, and the other three give rgb values inline.
void addFuturePersonBaseDefs(ElementEntityDefs* defs)
{
    //                                            key                             skin                       effect
    registerDef(defs, defs->createFuturePersonBase("future_person_white_base",     WHITE_SKIN,                hex("8b92ab")), group("future_person"));
    // The other three rows join, through link(), the future_person group that the white row opens
    // with group().
    registerDef(defs, defs->createFuturePersonBase("future_person_greyalien_base", rgb(0.63f, 0.68f, 0.58f), hex("8faad0")), link("future_person"));
    registerDef(defs, defs->createFuturePersonBase("future_person_blue_base",      rgb(0.25f, 0.63f, 0.97f), hex("6d97d3")), link("future_person"));
    registerDef(defs, defs->createFuturePersonBase("future_person_green_base",     rgb(0.19f, 0.82f, 0.25f), hex("5cbdcb")), link("future_person"));
}

void addHoverRiderDef(ElementEntityDefs* defs)
{
    // Only the hair takes the tint.
    Def rider = newDef("hoverguy_base");
    rider->setDisplayNameFromTable("hoverguy_disp");
    rider->setEatenSound("death");
    // A turn rate of 170 with an acceleration of 680 keeps the four-to-one ratio that every walker
    // call in these tables uses, such as the tank's 50 and 200.
    walker(*rider, 170.0, 680.0, FEET);
    rider->setFracDamage(FRAC_DAMAGE);
    rider->setColour(hex("cc2222"));
    rider->setEffectColour(hex("62b9d5"));
    // One standing set with an upper bound of 10000000.0 is the rider's only animation set; unlike
    // the tank, it has no walking set.
    rider->addVisualRep(animationSet(standing(0.0, 10000000.0),
                                     {locked("hoverguy_board", WHITE), locked("hoverguy_body", WHITE),
                                      locked("hoverguy_foot_upper_left", WHITE),
                                      locked("hoverguy_foot_upper_right", WHITE),
                                      locked("hoverguy_head", WHITE_SKIN), plain("hoverguy_hair")}));
    finish(defs, rider, own());
}

void addHoverboardDef(ElementEntityDefs* defs)
{
    // Passes the writing pad by.
    Def board = newDef("hoverboard");
    board->setDisplayNameFromTable("hoverboard_disp");
    board->setEatenSound("plasticlarge");
    freeTravel(*board);
    board->setAngularDamping(0.5);
    board->setLinearDamping(0.5);
    board->setFracDamage(FRAC_DAMAGE);
    board->setEffectColour(hex("77a37f"));
    setDefaultPair(*board, "hoverboard");
    // The board sets its picture pair, then builds its sprite, then sets its damage and colour,
    // and computes its initial vars last before registerDef; the parked shuttle follows the same
    // pattern.
    board->createSpriteFromVars();
    board->computeInitialVars();
    board->addEntityReaction("writingpad", 1, 0, false);
    registerDef(defs, board, own());
}

void addNanobotDef(ElementEntityDefs* defs)
{
    // Travels freely with wobble on, and has only a standing set built from three nanobot_walk_
    // parts.
    Def nanobot = newDef("nanobot_base");
    nanobot->setDisplayNameFromTable("nanobot_disp");
    nanobot->setEatenSound("microscope");
    freeTravel(*nanobot);
    nanobot->setWobble(true);
    nanobot->setAnimFeetDistFromCenter(FEET);
    nanobot->setFracDamage(FRAC_DAMAGE);
    nanobot->setEffectColour(hex("afafaf"));
    nanobot->addVisualRep(animationSet(standing(0.0, 10000000.0),
                                       parts("nanobot_walk_", {"arm_left", "arm_right", "body"})));
    finish(defs, nanobot, own());
}

void addLaserboltDef(ElementEntityDefs* defs)
{
    // A shot: gone after six seconds, never carried to the next stage, never counted. Its
    // hit takes 0.005 of a victim 50 times its area or more, up to 0.025 of one 10 times.
    Def bolt = newDef("laserbolt_base");
    bolt->setDisplayNameFromTable("laserbolt_disp");
    directedTravel(*bolt);
    bolt->setTransferLevels(0);
    bolt->setIgnoreIfBiggerArea(2.0);
    bolt->setLifeLength(6.0);
    bolt->setAngularDamping(0.0);
    bolt->setLinearDamping(0.0);
    bolt->setFracDamageMax(0.025, 0.1);
    bolt->setFracDamageMin(0.005, 0.02);
    bolt->setEffectColour(hex("ff5555"));
    setDefaultPair(*bolt, "laser_bolt");
    finish(defs, bolt, noTally());
}

void addFutureMachineDefs(ElementEntityDefs* defs)
{
    Def tank = newDef("future_tank_base");
    tank->setDisplayNameFromTable("future_tank_disp");
    tank->setEatenSound("metalcrunch");
    tank->setAttackSound("laser");
    tank->setLoopSound("tanktreads");
    walker(*tank, 50.0, 200.0, 0.4);
    tank->setFracDamage(FRAC_DAMAGE);
    tank->setIgnoreIfBiggerArea(16.0);
    tank->setEffectColour(hex("a1a2a1"));
    // The tank has a standing set and a walking set over the same three part names; 0.03 caps the
    // standing set, and walking(0.1) gives the walk's normal rate.
    tank->addVisualRep(animationSet(standing(0.0, 0.03), parts("tank_stand_", {"body", "tread_left", "tread_right"})));
    tank->addVisualRep(animationSet(walking(0.1), parts("tank_walk_", {"body", "tread_left", "tread_right"})));
    finish(defs, tank, own());

    // The fabric of space lets everything through.
    Def fabric = newDef("fabricspace");
    fabric->setDisplayNameFromTable("fabricspace_disp");
    fabric->setEatenSound("rip");
    fabric->setStaticBody(true);
    freeTravel(*fabric);
    fabric->setMaxAngularVel(120.0);
    fabric->setAngularAccel(480.0);
    fabric->setAnimFeetDistFromCenter(FEET);
    fabric->setFracDamage(FRAC_DAMAGE);
    fabric->setEffectColour(hex("aaaaaa"));
    // This is the same 1, 0 reaction pair that the hoverboard gives only to the writing pad, here
    // applied to every entity.
    fabric->addEntityReactionAllEntities(1, 0);
    fabric->addVisualRep(animationSet(standing(0.0, 10000000.0),
                                      joined(lockedParts("time_tile_", {"2", "3", "4"}, hex("444444")),
                                             {plain("time_tile_background")})));
    finish(defs, fabric, own());

    Def ufo = newDef("ufo_base");
    ufo->setDisplayNameFromTable("ufo_disp");
    ufo->setEatenSound("metalcrunch");
    ufo->setAttackSound("laser");
    ufo->setLoopSound("ufo");
    freeTravel(*ufo);
    ufo->setMaxAngularVel(120.0);
    ufo->setAngularAccel(480.0);
    ufo->setAnimFeetDistFromCenter(FEET);
    ufo->setFracDamage(FRAC_DAMAGE);
    ufo->setEffectColour(hex("b7b4b6"));
    ufo->addVisualRep(animationSet(standing(0.0, 10000000.0), parts("ufo_walk_", {"bottom", "top"})));
    finish(defs, ufo, own());

    Def vacuum = newDef("vacuum_base");
    vacuum->setDisplayNameFromTable("vacuum_disp");
    vacuum->setEatenSound("metalcrunch");
    vacuum->setLoopSound("vacuum");
    directedTravel(*vacuum);
    vacuum->setFracDamage(FRAC_DAMAGE);
    vacuum->setEffectColour(hex("97a384"));
    setDefaultPair(*vacuum, "vaccum");
    finish(defs, vacuum, own());

    Def hovercar = newDef("hovercar_base");
    hovercar->setDisplayNameFromTable("hovercar_disp");
    hovercar->setEatenSound("metalcrunch");
    directedTravel(*hovercar);
    // The hovercar and the shuttle both use directedTravel and explode on death with the explosion
    // sound; the shuttle turns faster, 160 against 120.
    hovercar->setDestroySelfExplosion(true);
    hovercar->setNormalDeathSound("explosion");
    hovercar->setMaxAngularVel(120.0);
    hovercar->setAngularAccel(480.0);
    hovercar->setFracDamage(FRAC_DAMAGE);
    hovercar->setEffectColour(hex("b7b4b6"));
    hovercar->addVisualRep(imageSet({plain("hovercar_body"), locked("hovercar_windows", WHITE)}));
    finish(defs, hovercar, own());

    Def shuttle = newDef("shuttlecraft_base");
    shuttle->setDisplayNameFromTable("shuttlecraft_disp");
    shuttle->setEatenSound("metalcrunch");
    shuttle->setLoopSound("ufo");
    directedTravel(*shuttle);
    shuttle->setDestroySelfExplosion(true);
    shuttle->setNormalDeathSound("explosion");
    shuttle->setMaxAngularVel(160.0);
    shuttle->setAngularAccel(640.0);
    shuttle->setFracDamage(FRAC_DAMAGE);
    shuttle->setEffectColour(hex("d0d0d2"));
    setDefaultPair(*shuttle, "shuttle_craft");
    finish(defs, shuttle, own());

    // The same craft parked: a static body made after its picture; its hits take nothing.
    Def parked = newDef("shuttlecraft_stationary");
    parked->setDisplayNameFromTable("shuttlecraft_disp");
    parked->setEatenSound("metalcrunch");
    // Shares the shuttle_craft pair and the display key with the moving shuttle, and is registered
    // after shuttlecraft_base, which its link() names.
    setDefaultPair(*parked, "shuttle_craft");
    parked->createSpriteFromVars();
    // Here setStaticBody comes after createSpriteFromVars, whereas the fabric sets it before any
    // picture; computeInitialVars still runs last.
    parked->setStaticBody(true);
    parked->setEffectColour(hex("d0d0d2"));
    parked->computeInitialVars();
    registerDef(defs, parked, link("shuttlecraft_base"));

    // An enemy goo grows by what it eats and explodes when it dies; its hits take nothing.
    Def enemyGoo = newDef("goo_enemy_base");
    enemyGoo->setDisplayNameFromTable("goo_disp");
    // Like the player goo, it grows by eating, has a colour modifier and a VisualRepGoo picture,
    // and uses an angular damping of 4.0.
    enemyGoo->setGrowEat(true);
    freeTravel(*enemyGoo);
    enemyGoo->setIgnoreIfBiggerArea(10000.0);
    enemyGoo->setDestroySelfExplosion(true);
    enemyGoo->setEatenSound("goodie1");
    enemyGoo->setNormalDeathSound("explosion");
    enemyGoo->createEntityColourModifier();
    enemyGoo->setAngularDamping(4.0);
    enemyGoo->addVisualRep(new VisualRepGoo());
    finish(defs, enemyGoo, own());
}

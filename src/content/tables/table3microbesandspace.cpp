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

// Bodies in space hardly slow down.
constexpr double SPACE_DAMPING = 0.25;
// A drifter that keeps the default linear damping.
constexpr double DEFAULT_DAMPING = 4.0;

struct Drifter {
    const char* key;
    const char* displayKey;
    const char* eatenSound; // null: none
    const char* deathSound; // null: none
    bool wobble;
    double angularDamping;
    double linearDamping;
    const char* effectColour; // null: white
    const char* tint;         // null: white
    const char* pair;         // the own picture; null: the image set
    ImagePieces sprites;
};

// Something that floats free: pushed straight, never turned.
void addDrifter(ElementEntityDefs* defs, const Drifter& row)
{
    const Prototype e = newPrototype(row.key);
    e->setDisplayNameFromTable(row.displayKey);
    if (row.eatenSound) {
        e->setEatenSound(row.eatenSound);
    }
    if (row.deathSound) {
        e->setNormalDeathSound(row.deathSound);
    }
    e->setDirectedTravel(false);
    e->setMoveToTurn(false);
    e->setWobble(row.wobble);
    e->setAngularDamping(row.angularDamping);
    e->setLinearDamping(row.linearDamping);
    e->setFracDamage(0.025);
    if (row.effectColour) {
        e->setEffectColour(DOZE::Colour(row.effectColour));
    }
    if (row.tint) {
        e->setColour(DOZE::Colour(row.tint));
    }
    if (row.pair) {
        setDefaultImagePair(*e, row.pair);
    } else {
        e->addVisualRep(imageSet(row.sprites));
    }
    finishPrototype(defs, e, Tally::ownRow());
}

struct Steerer {
    const char* key;
    const char* displayKey;
    const char* eatenSound;
    double maxAngularVel;
    double angularAccel;
    const char* effectColour;
    const char* pair;     // the own picture; null: the animation set
    BodyParts animations; // full names
};

// A microbe or brain that faces its heading and turns toward its goal.
void addSteerer(ElementEntityDefs* defs, const Steerer& row)
{
    const Prototype e = newPrototype(row.key);
    e->setDisplayNameFromTable(row.displayKey);
    e->setEatenSound          (row.eatenSound);
    setWalkerMotion(*e, row.maxAngularVel, row.angularAccel, 0.35);
    e->setFracDamage          (0.025);
    e->setEffectColour        (DOZE::Colour(row.effectColour));
    if (row.pair) {
        setDefaultImagePair(*e, row.pair);
    } else {
        e->addVisualRep(animationSet(SetSpeeds::stand().withBounds(0.0, 10000000.0), "", row.animations));
    }
    finishPrototype(defs, e, Tally::ownRow());
}

} // namespace

void addMicrobeAndSpaceDefs(ElementEntityDefs* defs)
{
    const double keep  = DEFAULT_DAMPING;
    const double space = SPACE_DAMPING;
    //                key               display key      eaten          death     wobble ang  lin    effect    tint     pair
    addDrifter(defs, {"amoeba1_base",   "amoeba_disp",   "smallsquish", nullptr,  false, 0.0, keep,  "95b463", nullptr, "amoeba",     {}});
    addDrifter(defs, {"asteroid1_base", "asteroid_disp", "stonea",      "stonea", false, 0.0, space, "cccccc", nullptr, "asteroid_1", {}});
    addDrifter(defs, {"asteroid2_base", "asteroid_disp", "stonea",      "stonea", false, 0.0, space, "cccccc", nullptr, "asteroid_2", {}});
    addDrifter(defs, {"bacteria1_base", "bacteria_disp", "smallsquish", nullptr,  true,  1.0, keep,  "b9be66", nullptr, "bacteria_1", {}});

    //                key               display key      eaten          turn       effect    pair
    addSteerer(defs, {"bacteria2_base", "bacteria_disp", "smallsquish", 200, 800, "c2cef1", "bacteria_2", {}});
    addSteerer(defs, {"bacteria3_base", "bacteria_disp", "smallsquish", 120, 480, "acae87", nullptr,      {"bacteria_walk_body_1",
                                                                                                           "bacteria_walk_body_2",
                                                                                                           "bacteria_walk_body_3",
                                                                                                           "bacteria_walk_body_4",
                                                                                                           "bacteria_walk_head"}});
    {
        // Eats every smaller entity and damages a smaller goo (eats it in a deadly level);
        // silent. Its reactions come once its picture is made.
        const Prototype e = newPrototype("blackhole");
        e->setDisplayNameFromTable("blackhole_disp");
        e->setStaticBody          (true);
        e->setEffectColour        (DOZE::Colour("613e64"));
        e->addVisualRep           (animationSet(SetSpeeds::stand().withBounds(0.0, 100000000.0), "",
                                                         {"blackhole_walk"}));
        e->createSpriteFromVars        ();
        e->addEntityReactionAllEntities(2, 2);
        e->addEntityReaction           ("goo", 2, 3, true);
        registerPrototype(defs, e, Tally::ownRow());
    }
    addSteerer(defs, {"brain_base",     "brain_disp",    "brain",       120, 480, "bc96a5", "brain",      {}});

    // The moon's rocky picture serves the small planets under their own tint.
    //                key               display key      eaten          death     wobble ang  lin    effect    tint      pair
    addDrifter(defs, {"earth_base",     "earth_disp",    "stonea",      nullptr,  false, 0.0, keep,  "37647a", nullptr,  "earth", {}});
    addDrifter(defs, {"moon_base",      "moon_disp",     "stonea",      nullptr,  false, 0.0, space, "bbbbbb", nullptr,  nullptr, {"planet_rockey"}});
    addDrifter(defs, {"mercury_base",   "mercury_disp",  "stonea",      nullptr,  false, 0.0, space, nullptr,  "e8b36d", nullptr, {"planet_rockey"}});
    addDrifter(defs, {"venus_base",     "venus_disp",    "stonea",      nullptr,  false, 0.0, space, nullptr,  "e6a14f", nullptr, {"planet_rockey"}});
    addDrifter(defs, {"mars_base",      "mars_disp",     "stonea",      nullptr,  false, 0.0, space, nullptr,  "caaa6f", nullptr, {"planet_rockey"}});
    addDrifter(defs, {"jupiter_base",   "jupiter_disp",  nullptr,       nullptr,  false, 0.0, space, "b88345", nullptr,  nullptr, {ImagePiece::locked("planet_gas", DOZE::Colour("f0a250")),
                                                                                                                                  ImagePiece::locked("planet_gas_2", DOZE::Colour("bcb579"))}});
}

// clang-format on

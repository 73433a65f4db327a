#include "elemententity.h"
#include "tablefamilyhelpers.h"
#include "tablethreefamilies.h"
#include "visualrepanimations.h"
#include "visualrepimages.h"

using namespace tablefamily;

namespace {

const double FEET = 0.35;
const double FRAC_DAMAGE = 0.025;
// Drifters in space hardly slow down.
const double SPACE_DAMPING = 0.25;
// A damping a drifter leaves at its default.
const double DEFAULT_DAMPING = -1.0;

struct Drifter {
    const char* key;
    const char* displayKey;
    const char* eatenSound; // null: none
    const char* deathSound; // null: none
    bool wobble;
    double angularDamping, linearDamping;
    const char* effectColour; // null: none
    const char* tint;         // null: none
    const char* pair;         // the own picture, or null for the image set
    std::vector<Piece> sprites;
};

// Something that floats free: pushed straight, never turned.
void drifter(ElementEntityDefs* defs, const Drifter& row)
{
    Def def = newDef(row.key);
    def->setDisplayNameFromTable(row.displayKey);
    if (row.eatenSound) {
        def->setEatenSound(row.eatenSound);
    }
    if (row.deathSound) {
        def->setNormalDeathSound(row.deathSound);
    }
    freeTravel(*def);
    if (row.wobble) {
        def->setWobble(true);
    }
    if (row.angularDamping != DEFAULT_DAMPING) {
        def->setAngularDamping(row.angularDamping);
    }
    if (row.linearDamping != DEFAULT_DAMPING) {
        def->setLinearDamping(row.linearDamping);
    }
    def->setFracDamage(FRAC_DAMAGE);
    if (row.effectColour) {
        def->setEffectColour(hex(row.effectColour));
    }
    if (row.tint) {
        def->setColour(hex(row.tint));
    }
    if (row.pair) {
        setDefaultPair(*def, row.pair);
    } else {
        def->addVisualRep(imageSet(row.sprites));
    }
    finish(defs, def, own());
}

struct Crawler {
    const char* key;
    const char* displayKey;
    const char* eatenSound;
    double maxAngularVel, angularAccel;
    const char* effectColour;
    const char* pair; // the own picture, or null for the animation set
    std::vector<Piece> animations;
};

// A microbe or brain that steers and turns.
void crawler(ElementEntityDefs* defs, const Crawler& row)
{
    Def def = newDef(row.key);
    def->setDisplayNameFromTable(row.displayKey);
    def->setEatenSound(row.eatenSound);
    walker(*def, row.maxAngularVel, row.angularAccel, FEET);
    def->setFracDamage(FRAC_DAMAGE);
    def->setEffectColour(hex(row.effectColour));
    if (row.pair) {
        setDefaultPair(*def, row.pair);
    } else {
        def->addVisualRep(animationSet(standing(0.0, 10000000.0), row.animations));
    }
    finish(defs, def, own());
}

} // namespace

void addMicrobeAndSpaceDefs(ElementEntityDefs* defs)
{
    const double keep = DEFAULT_DAMPING;
    //              key               display key      eaten          death    wobble ang   lin            effect    tint     pair
    drifter(defs, {"amoeba1_base",   "amoeba_disp",   "smallsquish", nullptr,  false, 0.0, keep,          "95b463", nullptr, "amoeba",     {}});
    drifter(defs, {"asteroid1_base", "asteroid_disp", "stonea",      "stonea", false, 0.0, SPACE_DAMPING, "cccccc", nullptr, "asteroid_1", {}});
    drifter(defs, {"asteroid2_base", "asteroid_disp", "stonea",      "stonea", false, 0.0, SPACE_DAMPING, "cccccc", nullptr, "asteroid_2", {}});
    drifter(defs, {"bacteria1_base", "bacteria_disp", "smallsquish", nullptr,  true,  1.0, keep,          "b9be66", nullptr, "bacteria_1", {}});

    //              key               display key      eaten          turn           effect    pair
    crawler(defs, {"bacteria2_base", "bacteria_disp", "smallsquish", 200.0, 800.0, "c2cef1", "bacteria_2", {}});
    crawler(defs, {"bacteria3_base", "bacteria_disp", "smallsquish", 120.0, 480.0, "acae87", nullptr,
                   joined(parts("bacteria_walk_body_", {"1", "2", "3", "4"}), {plain("bacteria_walk_head")})});

    // The black hole eats every smaller entity and damages a smaller goo (eats it in a
    // deadly level); it makes no sound.
    Def blackhole = newDef("blackhole");
    blackhole->setDisplayNameFromTable("blackhole_disp");
    blackhole->setStaticBody(true);
    blackhole->setEffectColour(hex("613e64"));
    blackhole->addVisualRep(animationSet(unbounded(), {plain("blackhole_walk")}));
    blackhole->createSpriteFromVars();
    blackhole->computeInitialVars();
    blackhole->addEntityReactionAllEntities(2, 2);
    blackhole->addEntityReaction("goo", 2, 3, true);
    registerDef(defs, blackhole, own());

    crawler(defs, {"brain_base",     "brain_disp",    "brain",       120.0, 480.0, "bc96a5", "brain",      {}});

    // The moon's rocky picture serves the small planets under their own tint.
    //              key               display key      eaten          death    wobble ang   lin            effect    tint      pair
    drifter(defs, {"earth_base",     "earth_disp",    "stonea",      nullptr,  false, 0.0, keep,          "37647a", nullptr,  "earth", {}});
    drifter(defs, {"moon_base",      "moon_disp",     "stonea",      nullptr,  false, 0.0, SPACE_DAMPING, "bbbbbb", nullptr,  nullptr, {plain("planet_rockey")}});
    drifter(defs, {"mercury_base",   "mercury_disp",  "stonea",      nullptr,  false, 0.0, SPACE_DAMPING, nullptr,  "e8b36d", nullptr, {plain("planet_rockey")}});
    drifter(defs, {"venus_base",     "venus_disp",    "stonea",      nullptr,  false, 0.0, SPACE_DAMPING, nullptr,  "e6a14f", nullptr, {plain("planet_rockey")}});
    drifter(defs, {"mars_base",      "mars_disp",     "stonea",      nullptr,  false, 0.0, SPACE_DAMPING, nullptr,  "caaa6f", nullptr, {plain("planet_rockey")}});
    drifter(defs, {"jupiter_base",   "jupiter_disp",  nullptr,       nullptr,  false, 0.0, SPACE_DAMPING, "b88345", nullptr,  nullptr,
                   {locked("planet_gas", hex("f0a250")), locked("planet_gas_2", hex("bcb579"))}});
}

#include "elemententity.h"
#include "tablefamilyhelpers.h"
#include "tablefourfamilies.h"
#include "visualrepimages.h"

using namespace tablefamily;

namespace {

const double FRAC_DAMAGE = 0.025;
// Stars burn harder.
const double STAR_FRAC_DAMAGE = 0.05;
const double SPACE_DAMPING = 0.25;
// A coverage or damping a body leaves at its default.
const double DEFAULT_VALUE = -1.0;

struct SpaceBody {
    const char* key;
    const char* displayKey;
    const char* eatenSound; // null: none
    bool staticBody;
    double coverage;      // custom area coverage
    double linearDamping;
    double fracDamage;
    const char* effectColour; // null: none
    const char* tint;         // null: none
    bool burnsSmallerGoo;     // damages a smaller goo, eats it in a deadly level
    const char* pair;         // the own picture, or null for the image set
    std::vector<Piece> sprites;
    Tally tally;
};

// A body of space (or a pollen grain) that floats free and never spins by itself.
void spaceBody(ElementEntityDefs* defs, const SpaceBody& row)
{
    Def def = newDef(row.key);
    def->setDisplayNameFromTable(row.displayKey);
    if (row.eatenSound) {
        def->setEatenSound(row.eatenSound);
    }
    freeTravel(*def);
    if (row.staticBody) {
        def->setStaticBody(true);
    }
    if (row.coverage != DEFAULT_VALUE) {
        def->setCustomAreaCoverage(row.coverage);
    }
    def->setAngularDamping(0.0);
    if (row.linearDamping != DEFAULT_VALUE) {
        def->setLinearDamping(row.linearDamping);
    }
    def->setFracDamage(row.fracDamage);
    if (row.effectColour) {
        def->setEffectColour(hex(row.effectColour));
    }
    if (row.tint) {
        def->setColour(hex(row.tint));
    }
    if (row.burnsSmallerGoo) {
        def->addEntityReaction("goo", 2, 3, true);
    }
    if (row.pair) {
        setDefaultPair(*def, row.pair);
    } else {
        def->addVisualRep(imageSet(row.sprites));
    }
    finish(defs, def, row.tally);
}

const double KEEP = DEFAULT_VALUE;
const double LIN = SPACE_DAMPING;
const double FRAC = FRAC_DAMAGE;

} // namespace

void addGasGiantDefs(ElementEntityDefs* defs)
{
    //               key            display key     eaten    static cov   lin  frac  effect    tint      burns  pair
    spaceBody(defs, {"saturn_base",  "saturn_disp",  nullptr, false, 0.45, LIN, FRAC, "cc9c47", nullptr, false,  nullptr,
                     {locked("planet_gas", hex("dcc361")), locked("planet_gas_2", hex("ebaf4d")),
                      locked("planet_rings", hex("9a8477"))}, own()});
    spaceBody(defs, {"uranus_base",  "uranus_disp",  nullptr, false, KEEP, LIN, FRAC, nullptr,  "add9f4", false, nullptr,
                     {plain("planet_gas")}, own()});
    spaceBody(defs, {"neptune_base", "neptune_disp", nullptr, false, KEEP, LIN, FRAC, nullptr,  "668ed6", false, nullptr,
                     {plain("planet_gas")}, own()});
}

void addGalaxyDefs(ElementEntityDefs* defs)
{
    //               key                      display key              eaten    static cov   lin  frac  effect    tint     burns  pair
    spaceBody(defs, {"galaxycluster_base",    "galaxycluster_disp",    nullptr, false, KEEP, LIN, FRAC, "89b3f2", nullptr, false, "galaxy_cluster",    {}, own()});
    spaceBody(defs, {"galaxygroup_base",      "galaxygroup_disp",      nullptr, false, KEEP, LIN, FRAC, "dbe4f1", nullptr, false, "galaxy_group",      {}, own()});
    spaceBody(defs, {"galaxyspiral_base",     "galaxyspiral_disp",     nullptr, false, 0.44, LIN, FRAC, "6988a7", nullptr, false, "galaxy_spiral",     {}, own()});
    spaceBody(defs, {"galaxyelliptical_base", "galaxyelliptical_disp", nullptr, false, 0.48, LIN, FRAC, "fdf9e2", nullptr, false, "galaxy_elliptical", {}, own()});
}

void addNebulaDefs(ElementEntityDefs* defs)
{
    //               key              display key    eaten    static cov   lin  frac  effect    tint     burns  pair
    spaceBody(defs, {"nebula1_base", "nebula_disp", nullptr, false, 0.46, LIN, FRAC, "69832c", nullptr, false, "nebula_1", {}, own()});
    spaceBody(defs, {"nebula2_base", "nebula_disp", nullptr, false, 0.3,  LIN, FRAC, "b459bc", nullptr, false, "nebula_2", {}, own()});
}

void addPollenDefs(ElementEntityDefs* defs)
{
    //               key              display key    eaten    static cov   lin  frac  effect    tint     burns  pair
    spaceBody(defs, {"pollen1_base", "pollen_disp", nullptr, false, KEEP, LIN, FRAC, "c4c070", nullptr, false, "pollen_1", {}, own()});
    spaceBody(defs, {"pollen2_base", "pollen_disp", nullptr, false, KEEP, LIN, FRAC, "bfa51f", nullptr, false, "pollen_2", {}, own()});
}

void addSpaceStationDef(ElementEntityDefs* defs)
{
    //               key                  display key          eaten          static cov   lin  frac  effect    tint     burns  pair
    spaceBody(defs, {"spacestation_base", "spacestation_disp", "metalcrunch", false, KEEP, LIN, FRAC, "b7b4b6", nullptr, false, "space_station", {}, own()});
}

void addStarDefs(ElementEntityDefs* defs)
{
    // Each star damages a smaller goo (eats it in a deadly level).
    const std::vector<Piece> giant = {locked("star_bottom", hex("ff0000")), locked("star_top", hex("ffaaaa"))};
    //               key                  display key         eaten     static cov   lin   frac              effect    tint      burns  pair
    spaceBody(defs, {"star",              "star_disp",        "sizzle", true,  0.25, KEEP, STAR_FRAC_DAMAGE, "ffffff", "fff840", true, nullptr,
                     {plain("star_bottom"), locked("star_top", WHITE)}, own()});
    spaceBody(defs, {"redgiant",          "redgiant_disp",    "sizzle", true,  0.25, KEEP, STAR_FRAC_DAMAGE, "ff0000", nullptr, true,  nullptr, giant, own()});
    spaceBody(defs, {"supergiant",        "supergiant_disp",  "sizzle", true,  0.25, KEEP, STAR_FRAC_DAMAGE, "ff0000", nullptr, true,  nullptr, giant, own()});
    spaceBody(defs, {"hypergiant",        "hypergiant_disp",  "sizzle", true,  0.18, KEEP, STAR_FRAC_DAMAGE, "ff0000", nullptr, true,  nullptr, giant, own()});
    spaceBody(defs, {"hypergiant_moving", "hypergiant_disp",  "sizzle", false, 0.18, LIN,  STAR_FRAC_DAMAGE, "ff0000", nullptr, true,  nullptr, giant, link("hypergiant")});
}

void addStarClusterDefs(ElementEntityDefs* defs)
{
    //               key                  display key           eaten    static cov   lin  frac  effect    tint     burns  pair
    spaceBody(defs, {"starcluster_base",  "starcluster_disp",   nullptr, false, KEEP, LIN, FRAC, "ffffff", nullptr, false, "star_cluster",  {}, own()});
    spaceBody(defs, {"supercluster_base", "super_cluster_disp", nullptr, false, KEEP, LIN, FRAC, "b4a5e0", nullptr, false, "super_cluster", {}, own()});
}

#include "table4families.h"

#include "dozecolour.h"
#include "elemententity.h"
#include "tablefamilyhelpers.h"
#include "tablerecipe.h"
#include "visualrepimages.h"

using namespace tablerecipe;
using namespace tablefamily;

// clang-format off

namespace {

constexpr double SPACE_DAMPING = 0.25;
// A body that keeps the default linear damping.
constexpr double DEFAULT_DAMPING = 4.0;
// A body whose area coverage is left to the intersection file.
constexpr double FROM_FILE = -1.0;

struct SpaceBody {
    const char* key;
    const char* displayKey;
    const char* eatenSound; // null: none
    bool staticBody;
    double coverage; // custom area coverage, or FROM_FILE
    double linearDamping;
    double fracDamage;
    const char* effectColour; // null: white
    const char* tint;         // null: white
    bool burnsSmallerGoo;     // damages a goo smaller than itself, eats it in a deadly level
    const char* pair;         // the own picture; null: the image set
    ImagePieces sprites;
    Tally tally;
};

// A body of space, or a pollen grain: floats free and never spins by itself.
void addSpaceBody(ElementEntityDefs* defs, const SpaceBody& row)
{
    const Prototype e = newPrototype(row.key);
    e->setDisplayNameFromTable(row.displayKey);
    if (row.eatenSound) {
        e->setEatenSound(row.eatenSound);
    }
    e->setDirectedTravel(false);
    e->setMoveToTurn(false);
    e->setStaticBody(row.staticBody);
    if (row.coverage != FROM_FILE) {
        e->setCustomAreaCoverage(row.coverage);
    }
    e->setAngularDamping(0.0);
    e->setLinearDamping(row.linearDamping);
    e->setFracDamage(row.fracDamage);
    if (row.effectColour) {
        e->setEffectColour(DOZE::Colour(row.effectColour));
    }
    if (row.tint) {
        e->setColour(DOZE::Colour(row.tint));
    }
    if (row.burnsSmallerGoo) {
        e->addEntityReaction("goo", 2, 3, true);
    }
    if (row.pair) {
        setDefaultImagePair(*e, row.pair);
    } else {
        e->addVisualRep(imageSet(row.sprites));
    }
    finishPrototype(defs, e, row.tally);
}

ImagePiece lockedTo(const char* pair, const char* colour) { return ImagePiece::locked(pair, DOZE::Colour(colour)); }

const double COV   = FROM_FILE;
const double KEEP  = DEFAULT_DAMPING;
const double SPACE = SPACE_DAMPING;
const Tally  OWN   = Tally::ownRow();

const ImagePieces GIANT_STAR = {lockedTo("star_bottom", "ff0000"), lockedTo("star_top", "ffaaaa")};

} // namespace

void addGasGiantDefs(ElementEntityDefs* defs)
{
    //                  key             display key     eaten    static cov   lin    frac   effect    tint      burns  pair
    addSpaceBody(defs, {"saturn_base",  "saturn_disp",  nullptr, false, 0.45, SPACE, 0.025, "cc9c47", nullptr,  false, nullptr,
                        {lockedTo("planet_gas", "dcc361"), lockedTo("planet_gas_2", "ebaf4d"), lockedTo("planet_rings", "9a8477")}, OWN});
    addSpaceBody(defs, {"uranus_base",  "uranus_disp",  nullptr, false, COV,  SPACE, 0.025, nullptr,  "add9f4", false, nullptr, {"planet_gas"}, OWN});
    addSpaceBody(defs, {"neptune_base", "neptune_disp", nullptr, false, COV,  SPACE, 0.025, nullptr,  "668ed6", false, nullptr, {"planet_gas"}, OWN});
}

void addGalaxyDefs(ElementEntityDefs* defs)
{
    //                  key                      display key              eaten    static cov   lin    frac   effect    tint     burns  pair
    addSpaceBody(defs, {"galaxycluster_base",    "galaxycluster_disp",    nullptr, false, COV,  SPACE, 0.025, "89b3f2", nullptr, false, "galaxy_cluster",    {}, OWN});
    addSpaceBody(defs, {"galaxygroup_base",      "galaxygroup_disp",      nullptr, false, COV,  SPACE, 0.025, "dbe4f1", nullptr, false, "galaxy_group",      {}, OWN});
    addSpaceBody(defs, {"galaxyspiral_base",     "galaxyspiral_disp",     nullptr, false, 0.44, SPACE, 0.025, "6988a7", nullptr, false, "galaxy_spiral",     {}, OWN});
    addSpaceBody(defs, {"galaxyelliptical_base", "galaxyelliptical_disp", nullptr, false, 0.48, SPACE, 0.025, "fdf9e2", nullptr, false, "galaxy_elliptical", {}, OWN});
}

void addNebulaDefs(ElementEntityDefs* defs)
{
    //                  key             display key    eaten    static cov   lin    frac   effect    tint     burns  pair
    addSpaceBody(defs, {"nebula1_base", "nebula_disp", nullptr, false, 0.46, SPACE, 0.025, "69832c", nullptr, false, "nebula_1", {}, OWN});
    addSpaceBody(defs, {"nebula2_base", "nebula_disp", nullptr, false, 0.3,  SPACE, 0.025, "b459bc", nullptr, false, "nebula_2", {}, OWN});
}

void addPollenDefs(ElementEntityDefs* defs)
{
    //                  key             display key    eaten    static cov   lin    frac   effect    tint     burns  pair
    addSpaceBody(defs, {"pollen1_base", "pollen_disp", nullptr, false, COV,  SPACE, 0.025, "c4c070", nullptr, false, "pollen_1", {}, OWN});
    addSpaceBody(defs, {"pollen2_base", "pollen_disp", nullptr, false, COV,  SPACE, 0.025, "bfa51f", nullptr, false, "pollen_2", {}, OWN});
}

void addSpaceStationDef(ElementEntityDefs* defs)
{
    //                  key                  display key          eaten          static cov   lin    frac   effect    tint     burns  pair
    addSpaceBody(defs, {"spacestation_base", "spacestation_disp", "metalcrunch", false, COV,  SPACE, 0.025, "b7b4b6", nullptr, false, "space_station", {}, OWN});
}

void addStarDefs(ElementEntityDefs* defs)
{
    //                  key                  display key        eaten     static cov   lin    frac  effect    tint      burns pair
    addSpaceBody(defs, {"star",              "star_disp",       "sizzle", true,  0.25, KEEP,  0.05, "ffffff", "fff840", true, nullptr,
                        {"star_bottom", ImagePiece::locked("star_top")}, OWN});
    addSpaceBody(defs, {"redgiant",          "redgiant_disp",   "sizzle", true,  0.25, KEEP,  0.05, "ff0000", nullptr,  true, nullptr, GIANT_STAR, OWN});
    addSpaceBody(defs, {"supergiant",        "supergiant_disp", "sizzle", true,  0.25, KEEP,  0.05, "ff0000", nullptr,  true, nullptr, GIANT_STAR, OWN});
    addSpaceBody(defs, {"hypergiant",        "hypergiant_disp", "sizzle", true,  0.18, KEEP,  0.05, "ff0000", nullptr,  true, nullptr, GIANT_STAR, OWN});
    addSpaceBody(defs, {"hypergiant_moving", "hypergiant_disp", "sizzle", false, 0.18, SPACE, 0.05, "ff0000", nullptr,  true, nullptr, GIANT_STAR,
                        Tally::joins("hypergiant")});
}

void addStarClusterDefs(ElementEntityDefs* defs)
{
    //                  key                  display key           eaten    static cov   lin    frac   effect    tint     burns  pair
    addSpaceBody(defs, {"starcluster_base",  "starcluster_disp",   nullptr, false, COV,  SPACE, 0.025, "ffffff", nullptr, false, "star_cluster",  {}, OWN});
    addSpaceBody(defs, {"supercluster_base", "super_cluster_disp", nullptr, false, COV,  SPACE, 0.025, "b4a5e0", nullptr, false, "super_cluster", {}, OWN});
}

// clang-format on

#include "table5families.h"

#include <string>

#include "dozecolour.h"
#include "dozeimagemaps.h"
#include "elemententity.h"
#include "tablerecipe.h"

using namespace tablerecipe;

namespace {

struct ProjectileRow {
    const char* key;
    const char* displayKey;
    const char* deathSound; // empty: none
    bool directedTravel;
    const char* effectColour;
    const char* imagePair;
};

// Indexed by Table5Projectile.
const ProjectileRow PROJECTILES[] = {
    {"ballistabolt_base", "ballistabolt_disp", "ballistahit", true, "664f2f", "ballista_bolt"},
    {"shuriken_base", "shuriken_disp", "", false, "b4b3b3", "shuriken"},
};

} // namespace

void addTable5Projectile(ElementEntityDefs& defs, Table5Projectile projectile)
{
    const ProjectileRow& row = PROJECTILES[static_cast<int>(projectile)];
    const Prototype definition = newPrototype(row.key);
    definition->setDisplayNameFromTable(row.displayKey);
    if (row.deathSound[0] != '\0') {
        definition->setNormalDeathSound(row.deathSound);
    }
    definition->setDirectedTravel(row.directedTravel);
    definition->setMoveToTurn(false);
    // Shots stay in the stage they were fired in, pass through still things under half their
    // size and fall away after six seconds; the bigger the shot against its victim, the more
    // it takes.
    definition->setTransferLevels(0);
    definition->setIgnoreIfBiggerArea(2.0);
    definition->setLifeLength(6.0);
    definition->setAngularDamping(0.0);
    definition->setLinearDamping(0.0);
    definition->setFracDamageMax(0.025, 0.1);
    definition->setFracDamageMin(0.005, 0.02);
    definition->setEffectColour(DOZE::Colour(std::string(row.effectColour)));
    definition->setDefaultImagePair(DOZE::ImageMaps::instance()->getPair(row.imagePair));
    finishPrototype(&defs, definition, Tally::none());
}

#include "entitydefinitiontables.h"

#include "elemententitydefs.h"
#include "table5families.h"

// The last definitions built from scratch, then the intersections file over all of them,
// then the first copies: a copy made after the reading carries its source's sizes and
// shares its shapes.
void elementEntityDefsInit5(ElementEntityDefs* defs)
{
    addTable5Projectile(*defs, Table5Projectile::BALLISTA_BOLT);
    addTable5Fruit(*defs);
    addTable5JapanCreatures(*defs);
    addTable5Projectile(*defs, Table5Projectile::SHURIKEN);
    addStaticObjects(*defs);
    addPlayerGoo(*defs);
    defs->readIntersectionsXML();
    addTable5Variants(*defs);
}

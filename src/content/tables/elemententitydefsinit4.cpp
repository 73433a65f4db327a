/*
 * Delegates the fourth table to fourteen family builders, each called once with the same defs
 * catalogue. The listed order is the order they run in.
 */
#include "entitydefinitiontables.h"
#include "table4families.h"

// Space, the future levels and Rome: 41 prototypes, in this order.
void elementEntityDefsInit4(ElementEntityDefs* defs)
{
    addGasGiantDefs(defs);
    addFuturePersonBaseDefs(defs);
    addHoverRiderDef(defs);
    addGalaxyDefs(defs);
    addHoverboardDef(defs);
    addNanobotDef(defs);
    addNebulaDefs(defs);
    addPollenDefs(defs);
    addLaserboltDef(defs);
    addSpaceStationDef(defs);
    addStarDefs(defs);
    addStarClusterDefs(defs);
    addFutureMachineDefs(defs);
    addRomanDefs(defs);
}

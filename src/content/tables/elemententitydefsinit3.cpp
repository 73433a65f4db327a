#include "entitydefinitiontables.h"
#include "table3families.h"

// The Egyptian houses, the lab (frog, scientists, candies, props, the pushable stone) and
// the microbes and space bodies: 42 prototypes, in this order.
void elementEntityDefsInit3(ElementEntityDefs* defs)
{
    addEgyptHouseDefs(defs);
    addLabCreatureDefs(defs);
    addCandyDefs(defs);
    addLabPropDefs(defs);
    addMicrobeAndSpaceDefs(defs);
}

#include "entitydefinitiontables.h"

#include "table2families.h"

// The second table: small creatures, the lava and the volcano, larger animals, Egyptian
// people and rats, all built from scratch. Only the lava has reactions; no controllers.
void elementEntityDefsInit2(ElementEntityDefs* defs)
{
    addTable2SmallCreatures(defs);
    addTable2AnimalsAndPeople(defs);
}

/*
 * Passes the ten compiled init tables, in order from one to ten, to ElementEntityDefs as a single
 * brace list.
 */
#include "entitydefinitiontables.h"

#include "elemententitydefs.h"

void installEntityDefinitionTables() {
    ElementEntityDefs::setTables({
        elementEntityDefsInit1, elementEntityDefsInit2, elementEntityDefsInit3,
        elementEntityDefsInit4, elementEntityDefsInit5, elementEntityDefsInit6,
        elementEntityDefsInit7, elementEntityDefsInit8, elementEntityDefsInit9,
        elementEntityDefsInit10,
    });
}

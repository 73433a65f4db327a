#ifndef ENTITYDEFINITIONTABLES_H
#define ENTITYDEFINITIONTABLES_H

class ElementEntityDefs;

// The compiled entity definition tables. The registry runs them once, in this order, when
// it is first asked for; each adds its prototypes to the registry it is given.
void elementEntityDefsInit1(ElementEntityDefs* defs);
void elementEntityDefsInit2(ElementEntityDefs* defs);
void elementEntityDefsInit3(ElementEntityDefs* defs);
void elementEntityDefsInit4(ElementEntityDefs* defs);
void elementEntityDefsInit5(ElementEntityDefs* defs);
void elementEntityDefsInit6(ElementEntityDefs* defs);
void elementEntityDefsInit7(ElementEntityDefs* defs);
void elementEntityDefsInit8(ElementEntityDefs* defs);
void elementEntityDefsInit9(ElementEntityDefs* defs);
void elementEntityDefsInit10(ElementEntityDefs* defs);

// Hands the ten tables to the registry; call before the registry is first created.
void installEntityDefinitionTables();

#endif

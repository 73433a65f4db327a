/*
 * Declares the family adders of the fourth definition table. Each one adds its prototypes to the
 * ElementEntityDefs it is given. A forward declaration of the class is enough because every
 * function takes it by pointer.
 */
#ifndef TABLE4FAMILIES_H
#define TABLE4FAMILIES_H

class ElementEntityDefs;

// The families of the fourth definition table, each added in its rows' order.
void addGasGiantDefs(ElementEntityDefs* defs);
void addFuturePersonBaseDefs(ElementEntityDefs* defs);
void addHoverRiderDef(ElementEntityDefs* defs);
void addGalaxyDefs(ElementEntityDefs* defs);
void addHoverboardDef(ElementEntityDefs* defs);
void addNanobotDef(ElementEntityDefs* defs);
void addNebulaDefs(ElementEntityDefs* defs);
void addPollenDefs(ElementEntityDefs* defs);
void addLaserboltDef(ElementEntityDefs* defs);
void addSpaceStationDef(ElementEntityDefs* defs);
void addStarDefs(ElementEntityDefs* defs);
void addStarClusterDefs(ElementEntityDefs* defs);
void addFutureMachineDefs(ElementEntityDefs* defs);
void addRomanDefs(ElementEntityDefs* defs);

#endif

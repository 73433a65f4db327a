#ifndef TABLE3FAMILIES_H
#define TABLE3FAMILIES_H

class ElementEntityDefs;

// The families of the third definition table, each added in its rows' order.
void addEgyptHouseDefs(ElementEntityDefs* defs);
void addLabCreatureDefs(ElementEntityDefs* defs);
void addCandyDefs(ElementEntityDefs* defs);
void addLabPropDefs(ElementEntityDefs* defs);
void addMicrobeAndSpaceDefs(ElementEntityDefs* defs);

#endif

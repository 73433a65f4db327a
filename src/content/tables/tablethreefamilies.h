#ifndef TABLETHREEFAMILIES_H
#define TABLETHREEFAMILIES_H

class ElementEntityDefs;

// The families of the third definition table, each added in its rows' order.
void addEgyptHouseDefs(ElementEntityDefs* defs);
void addLabCreatureDefs(ElementEntityDefs* defs);
void addCandyDefs(ElementEntityDefs* defs);
void addLabPropDefs(ElementEntityDefs* defs);
void addMicrobeAndSpaceDefs(ElementEntityDefs* defs);

#endif

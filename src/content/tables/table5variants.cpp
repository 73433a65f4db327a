#include "table5families.h"

#include "elemententitydefs.h"

void addTable5Variants(ElementEntityDefs&) {}

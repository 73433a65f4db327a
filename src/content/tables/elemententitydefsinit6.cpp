#include "entitydefinitiontables.h"

void elementEntityDefsInit6(ElementEntityDefs*) {}

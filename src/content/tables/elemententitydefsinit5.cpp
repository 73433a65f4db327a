#include "entitydefinitiontables.h"

void elementEntityDefsInit5(ElementEntityDefs*) {}

#include "entitydefinitiontables.h"

void elementEntityDefsInit8(ElementEntityDefs*) {}

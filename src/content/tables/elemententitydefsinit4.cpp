#include "entitydefinitiontables.h"

void elementEntityDefsInit4(ElementEntityDefs*) {}

#include "entitydefinitiontables.h"

void elementEntityDefsInit3(ElementEntityDefs*) {}

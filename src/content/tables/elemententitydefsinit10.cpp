#include "entitydefinitiontables.h"

void elementEntityDefsInit10(ElementEntityDefs*) {}

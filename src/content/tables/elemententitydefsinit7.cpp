#include "entitydefinitiontables.h"

void elementEntityDefsInit7(ElementEntityDefs*) {}

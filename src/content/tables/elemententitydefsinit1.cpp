#include "entitydefinitiontables.h"

void elementEntityDefsInit1(ElementEntityDefs*) {}

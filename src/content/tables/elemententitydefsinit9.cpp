#include "entitydefinitiontables.h"

void elementEntityDefsInit9(ElementEntityDefs*) {}

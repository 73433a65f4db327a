#include "entitydefinitiontables.h"

void elementEntityDefsInit2(ElementEntityDefs*) {}

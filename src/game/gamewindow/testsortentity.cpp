/*
 * Each entity draws a random value when made; pairs order by it.
 */
#include "testsortentity.h"

#include "dozemath.h"

TestSortEntity::TestSortEntity() : value(DOZE::randomInt(0, 999)) {}

bool sortTestEntity(const TestSortEntity& a, const TestSortEntity& b) { return a < b; }

/*
 * Defines the out-of-line virtual destructor of the abstract batch interface.
 */
#include "KBatch.h"

KBatch::~KBatch() = default;

/*
 * Defines the abstract vertex list's virtual destructor out of line.
 */
#include "KVertexList.h"

KVertexList::~KVertexList() = default;

#include "KObjectBase.h"

// Out-of-line virtual destructor that does nothing itself.
KObjectBase::~KObjectBase() = default;

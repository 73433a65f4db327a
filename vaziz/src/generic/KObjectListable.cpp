#include "KObjectListable.h"

// Out-of-line destructor; it leaves both links untouched.
KObjectListable::~KObjectListable() = default;

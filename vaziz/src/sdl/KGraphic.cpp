/*
 * Out-of-line destructor, and a half-resolution setting that does nothing unless overridden.
 */
#include "KGraphic.h"

KGraphic::~KGraphic() = default;

void KGraphic::setHalfResolution(bool) {}

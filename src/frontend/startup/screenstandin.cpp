#include "screenstandin.h"

ScreenStandIn::ScreenStandIn(const std::string& name)
{
    setName(name);
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);
}

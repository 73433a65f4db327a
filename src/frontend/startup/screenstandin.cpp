/*
 * Stands in for a screen not built yet, as a named full-screen window that asks the manager to
 * fill the background on each update.
 */
#include "screenstandin.h"

#include "dozemanager.h"

ScreenStandIn::ScreenStandIn(const std::string& name)
{
    setName(name);
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);
}

void ScreenStandIn::updateSelf()
{
    DOZE::Window::updateSelf();
    DOZE::Manager::instance()->setFillBack();
}

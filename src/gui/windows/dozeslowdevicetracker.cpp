#include "dozeslowdevicetracker.h"

namespace DOZE {

SlowDeviceTracker* SlowDeviceTracker::pinstance = nullptr;

SlowDeviceTracker* SlowDeviceTracker::instance()
{
    if (pinstance == nullptr)
        pinstance = new SlowDeviceTracker();
    return pinstance;
}

void SlowDeviceTracker::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

} // namespace DOZE

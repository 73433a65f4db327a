/*
 * Holds only the singleton definition for the slow-device tracker, whose other members are all
 * inline.
 */
#include "dozeslowdevicetracker.h"

#include "dozesingleton.h"

namespace DOZE {

DOZE_DEFINE_SINGLETON(SlowDeviceTracker)

} // namespace DOZE

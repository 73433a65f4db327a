/*
 * Answers the eaten counters by asking the installed EatenTotals service for each entity
 * definition name. It also hands out the keyboard-dismissed flag once.
 */
#include "dozebramblesteamworks.h"

#include "dozeeatentotals.h"
#include "dozeservice.h"

namespace DOZE {

namespace {

const char* const GOO_ENTITY = "goo_enemy_base";
const char* const CAT_ENTITIES[] = {"zorvan_base", "zorvan_laser_base", "mau", "statue2",
                                    "sphinx"};

} // namespace

int BrambleSteamworks::getGoosEaten() const
{
    return service<EatenTotals>().getNumEatenSpecificType(GOO_ENTITY);
}

int BrambleSteamworks::getCatsEaten() const
{
    int total = 0;
    // Sums over all five cat definitions; with the Null service each one adds 0.
    for (const char* name : CAT_ENTITIES)
        total += service<EatenTotals>().getNumEatenSpecificType(name);
    return total;
}

bool BrambleSteamworks::checkAndUseVirtualKeyboardDismissed()
{
    // The flag is read, then cleared, so a second call before it is set again returns false.
    const bool dismissed = virtualKeyboardDismissed;
    virtualKeyboardDismissed = false;
    return dismissed;
}

} // namespace DOZE

#include "dozesplashads.h"

#include "dozesingleton.h"

namespace DOZE {

DOZE_DEFINE_SINGLETON(SplashAds)

} // namespace DOZE

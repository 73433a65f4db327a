#include "dozesplashads.h"

namespace DOZE {

SplashAds* SplashAds::pinstance = nullptr;

SplashAds* SplashAds::instance()
{
    if (pinstance == nullptr)
        pinstance = new SplashAds();
    return pinstance;
}

void SplashAds::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

} // namespace DOZE

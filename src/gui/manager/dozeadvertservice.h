#ifndef DOZE_ADVERTSERVICE_H
#define DOZE_ADVERTSERVICE_H

namespace DOZE {

// The splash advertisements, advanced once per manager update. Installed through
// Service<AdvertService>; the Null shows none.
class AdvertService {
public:
    class Null;
    virtual ~AdvertService() = default;

    virtual void updateSplashAds() = 0;
};

class AdvertService::Null : public AdvertService {
public:
    void updateSplashAds() override {}
};

} // namespace DOZE

#endif

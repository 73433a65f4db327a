#ifndef DOZE_ADVERTSERVICE_H
#define DOZE_ADVERTSERVICE_H

namespace DOZE {

// The splash advertisements: advanced once per manager update, offered to the main menu
// when one is ready. Installed through Service<AdvertService>; the Null shows none.
class AdvertService {
public:
    class Null;
    virtual ~AdvertService() = default;

    virtual void updateSplashAds() = 0;
    // An advertisement is ready to show.
    virtual bool foundSplashToShow() const = 0;
    // Another advertisement was shown this run; the ready one then waits.
    virtual bool showedAnotherAdAlready() const = 0;
    // The ready advertisement is on its way to the screen; it is offered no more.
    virtual void messageShowing() = 0;
};

class AdvertService::Null : public AdvertService {
public:
    void updateSplashAds() override {}
    bool foundSplashToShow() const override { return false; }
    bool showedAnotherAdAlready() const override { return false; }
    void messageShowing() override {}
};

} // namespace DOZE

#endif

#ifndef DOZE_SPLASHADS_H
#define DOZE_SPLASHADS_H

namespace DOZE {

// The full-screen advertisements fetched from the advertisement server. Its download runs
// as a state machine advanced once per GUI manager update; at most one advertisement is
// shown per run, from the main menu. Singleton.
class SplashAds {
public:
    enum State {
        STATE_IDLE = 0,            // nothing requested
        STATE_LOADING_LIST = 1,    // the advertisement list is downloading
        STATE_LOADING_IMAGE = 2,   // the chosen advertisement's picture is downloading
        STATE_IMAGE_READY = 3,     // the picture is ready to show
        STATE_SHOWING = 4,         // the picture is on screen
        STATE_NOTHING_TO_SHOW = 6, // none chosen, or shown and released
        STATE_FAILED = 7,          // a download failed or its picture was rejected
    };

    static SplashAds* instance();
    static void deleteInstance();

    SplashAds(const SplashAds&) = delete;
    SplashAds& operator=(const SplashAds&) = delete;

    // One step of the download state machine.
    void update() {}
    int getState() const { return state; }

    // A picture is ready to show.
    bool foundSplashToShow() const { return state == STATE_IMAGE_READY; }
    bool showedAnotherAdAlready() const { return showedAnotherAd; }
    void messageShowingAnotherAd() { showedAnotherAd = true; }
    // The advertisement is on screen: it is not offered again this run.
    void messageShowing() { state = STATE_SHOWING; }

private:
    SplashAds() = default;
    ~SplashAds() = default;

    static SplashAds* pinstance;

    int state = STATE_IDLE;
    bool showedAnotherAd = false;
};

} // namespace DOZE

#endif

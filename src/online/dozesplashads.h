#ifndef DOZE_SPLASHADS_H
#define DOZE_SPLASHADS_H

namespace DOZE {

// The full-screen advertisements fetched from the advertisement server. Its download runs
// as a state machine advanced once per GUI manager update. Singleton.
class SplashAds {
public:
    // Nothing is being fetched.
    enum State { STATE_IDLE = 0 };

    static SplashAds* instance();
    static void deleteInstance();

    SplashAds(const SplashAds&) = delete;
    SplashAds& operator=(const SplashAds&) = delete;

    // One step of the download state machine.
    void update() {}
    int getState() const { return state; }

private:
    SplashAds() = default;
    ~SplashAds() = default;

    static SplashAds* pinstance;

    int state = STATE_IDLE;
};

} // namespace DOZE

#endif

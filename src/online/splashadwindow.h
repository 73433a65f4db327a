#ifndef SPLASHADWINDOW_H
#define SPLASHADWINDOW_H

#include "dozelistener.h"
#include "dozewindow.h"
#include "splashadcontrol.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DOZE {
class Button;
}

// "splashad": the advertisement that DOZE::SplashAds chose and decoded, over a black
// screen, scaled to 98% of the screen and centred (SplashAdLayout), with one invisible
// click area per button definition. An area of action "url" fades the window out and ends
// the program; the page is opened at the very end of shutdown (launchURLIfNeeded, which
// start-up hands to TopWindows::setAfterShutdown). An area of any other action, or Escape,
// returns to the main menu. Neither works until EXIT_GUARD_TIME after the window is fully
// shown. While shown, the window takes every click on the screen.
//
// Start-up makes it once, hidden; the main menu calls init and brings it in.
class SplashAdWindow : public DOZE::Window, public DOZE::Listener, public SplashAdControl {
public:
    static constexpr double EXIT_GUARD_TIME = 0.33;
    static constexpr double FADE_TIME = 0.25;
    // Opens a page: by default with the system's handler; tests record instead.
    using Launcher = std::function<void(const std::string& url)>;

    SplashAdWindow();
    ~SplashAdWindow() override;

    void transitionFinished(bool in) override;
    void updateSelf() override;
    void draw() override;
    void messageCallback(DOZE::DEvent& e) override;
    // Lays out the ready advertisement and makes its click areas (again on a second call).
    void init() override;
    void buttonReleased(DOZE::Button* button) override;

    // Leaves to end the program and open url, once the guard time is over. An address that
    // OnlineText::isOpenableAddress refuses (not http or https, a blank or control character
    // in it, too long) is refused with a log line and the window stays.
    void urlButtonAction(const std::string& url);
    // Back to the main menu, once the guard time is over.
    void dismissWindow();
    // Shown, not in a transition, and past the guard time.
    bool canExitWindow() const;
    // Releases the advertisement's picture.
    void finish();

    const std::vector<std::unique_ptr<DOZE::Button>>& getButtons() const { return buttons; }

    // The page to open at the end of shutdown.
    static void setLaunchURLOnExit(const std::string& url);
    static bool hasLaunchURLOnExit() { return hasLaunchURL; }
    // Opens the remembered page, if any, and forgets it.
    static void launchURLIfNeeded();
    // Writes "URL: " and the page (cut for the log) to the debug file, then opens it through
    // the launcher when OnlineText::isOpenableAddress takes it; anything else is refused with
    // a log line.
    static void launchURL();
    // An empty launcher gives the system's handler back.
    static void setLauncher(Launcher launcher);

private:
    // The picture's drawn rectangle, window pixels.
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    float imageWidth = 0.0f, imageHeight = 0.0f;
    // Seconds since init, or since the in-transition ended.
    double elapsed = 0.0;
    // One per button definition, in order; also children of the window.
    std::vector<std::unique_ptr<DOZE::Button>> buttons;

    static std::string launchURLOnExit;
    static bool hasLaunchURL;
    static Launcher launcher;
};

#endif

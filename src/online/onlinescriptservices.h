#ifndef ONLINESCRIPTSERVICES_H
#define ONLINESCRIPTSERVICES_H

#include "onlinesettings.h"
#include "scriptonlineservices.h"
#include "scriptwaitdisplay.h"

#include <chrono>
#include <functional>
#include <string>
#include <utility>

// The scripts' score-server and web requests over DOZE::HttpRequest. Each call posts one
// request (submitScores two) and waits for it on the main thread, at most the settings'
// script wait for the whole call; while it waits, a frame is presented FIRST_FRAME_MS after
// a request starts and then every FRAME_INTERVAL_MS (ScriptWaitDisplay by default), and
// nothing of the game runs. A request to close the program ends the wait at once (asked
// through QuitCheck, ScriptWaitDisplay's by default). The reply
// text, up to its first zero byte, is the result; "" when the request failed, ran out of
// time, was abandoned for the close, answered more than the settings' script reply cap, or
// the score server's address is not set.
class OnlineScriptServices : public ScriptOnlineServices {
public:
    static constexpr int FIRST_FRAME_MS = 10;
    static constexpr int FRAME_INTERVAL_MS = 20;
    // Presents one frame; given the seconds the call has waited so far.
    using FramePresenter = std::function<void(double secondsWaited)>;
    // Whether the program is to close; asked before each wait for the request's activity.
    using QuitCheck = std::function<bool()>;

    explicit OnlineScriptServices(OnlineSettings settings,
                                  FramePresenter presenter = ScriptWaitDisplay::presentFrame,
                                  QuitCheck quitCheck = ScriptWaitDisplay::quitRequested);

    const FramePresenter& getFramePresenter() const { return presenter; }
    void setFramePresenter(FramePresenter newPresenter) { presenter = std::move(newPresenter); }

    std::string printWebsite(const std::string& address) override;
    std::string validProfileName(const std::string& account, const std::string& name) override;
    std::string createProfile(const std::string& account, const std::string& name) override;
    std::string changeProfileName(const std::string& account, const std::string& profileId,
                                  const std::string& newName) override;
    std::string getLevelRank(const std::string& account, const std::string& profileId,
                             const std::string& levelName, const std::string& levelType) override;
    // Also writes the rows of a reply that parses to the debug output.
    std::string getLevelScores(const std::string& account, int startRank, int endRank,
                               const std::string& levelName, const std::string& levelType) override;
    std::string submitScores(const std::string& account, int profileId) override;

private:
    using Clock = std::chrono::steady_clock;

    // The end of the wait of a call that starts now.
    Clock::time_point deadline() const;
    // Posts to the address and waits until the deadline; false when the request failed.
    bool post(const std::string& url, const std::string& body, Clock::time_point until,
              std::string& reply) const;
    // Posts to the score server's path; "" without a score server.
    std::string postToScoreServer(const char* path, const std::string& body,
                                  Clock::time_point until) const;

    OnlineSettings settings;
    FramePresenter presenter;
    QuitCheck quitCheck;
};

#endif

#ifndef HIGHSCORESTARTWINDOW_H
#define HIGHSCORESTARTWINDOW_H

#include "dozelistener.h"
#include "dozewindow.h"
#include "scoreserverrequest.h"

#include <memory>
#include <string>

class ConnectHighScoreWindow;

// "highscorestartwindow": the way into the online high-score tables, a black screen behind
// the contacting dialog. It checks the player's online profile on the score server, takes
// the server's best-time limits once per run, sends the local best times the server does
// not hold yet, and hands over to the table window; without a usable online profile it
// hands over to the profile-name window. The state machine of updateSelf runs one request
// at a time; a state reached during an update is handled in that same update.
class HighScoreStartWindow : public DOZE::Window, public DOZE::Listener {
public:
    static constexpr const char* NAME = "highscorestartwindow";

    enum State {
        CHECK_PROFILE = 2,
        WAIT_VALID = 3,
        SEND_LIMITS = 4,
        WAIT_LIMITS = 5,
        SEND_PROFILE_SCORES = 6,
        WAIT_PROFILE_SCORES = 7,
        SEND_UPDATE = 8,
        WAIT_UPDATE = 9,
    };

    explicit HighScoreStartWindow(OnlineSettings settings);
    ~HighScoreStartWindow() override;

    void updateSelf() override;

    // A new run of the machine from that state: the dialog hidden, no request, no body, no
    // error.
    void initVars(int newState);
    void setConnectionError(int code);
    // To the profile-name window, offering the name.
    void goToHighScoreProfile(const std::string& name);
    // To the table window, for a fresh visit.
    void goToHighScoreWindow();

    int getState() const { return state; }
    bool isErrorShown() const { return errorShown; }
    const std::string& getUpdateBody() const { return updateBody; }
    ConnectHighScoreWindow* getProgressDialog() const { return progress.get(); }

private:
    void runStates();
    void checkProfile();
    void judgeValid();
    void sendLimits();
    void judgeLimits();
    void sendProfileScores();
    void judgeProfileScores();
    void sendUpdate();
    void judgeUpdate();
    // Sends and shows the contacting dialog; the machine moves to next.
    void send(const char* path, const std::string& body, int next);
    // The reply once it is in; false while waiting or after reporting failedCode.
    bool takeReply(std::string& reply, int failedCode);

    int state = CHECK_PROFILE;
    ScoreServerRequest request;
    std::string updateBody;
    bool errorShown = false;
    std::unique_ptr<ConnectHighScoreWindow> progress;
};

#endif

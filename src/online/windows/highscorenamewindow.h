#ifndef HIGHSCORENAMEWINDOW_H
#define HIGHSCORENAMEWINDOW_H

#include "frontenddialog.h"
#include "scoreprotocol.h"
#include "scoreserverrequest.h"

namespace DOZE {
class Label;
class TextInput;
} // namespace DOZE
class ConnectHighScoreWindow;
struct LevelProgressProfile;

// What the two online profile-name dialogs share: the name input (letters, digits and the
// blank, at most 12 characters), OK (shown while the name is more than blanks, also the
// Return key) and Cancel, the already-used notice, one request to the score server with the
// contacting dialog, and the judging of its reply. A success stores the result in the
// progress profile, saves the profile's eaten totals and progress and hands over; the
// derived dialog says what is sent, what succeeds, what is stored and where to go.
class HighScoreNameWindow : public FrontEndDialog {
public:
    static constexpr int CHARACTER_LIMIT = 12;

    ~HighScoreNameWindow() override;

    void updateSelf() override;
    // Return with a name sends; the event then goes on to the children.
    void messageCallback(DOZE::DEvent& e) override;
    void buttonReleased(DOZE::Button* button) override;
    void textChanged(DOZE::TextInput* input) override;

    // Sends the request unless one is under way or there is no name.
    void okAction();
    // Leaves without a request unless one is under way.
    virtual void cancelAction() = 0;
    // A name of blanks alone is no name.
    bool okAvailable() const;
    // The "connectionerror" text (a request that failed) or the "unreadableanswer" text (an
    // answer that could not be read) with the "ok" button; no code.
    void setConnectionError(bool requestFailed);

    // The typed name without the blanks at its ends: the name that is sent and stored.
    std::string getTypedName() const;
    bool isRequestUnderWay() const { return requestUnderWay; }
    bool isAlreadyUsedShown() const;
    ConnectHighScoreWindow* getProgressDialog() const { return progress.get(); }
    DOZE::TextInput* getNameInput() const { return nameInput.get(); }
    DOZE::TextButton* getOkButton() const { return okButton.get(); }
    DOZE::TextButton* getCancelButton() const { return cancelButton.get(); }

protected:
    HighScoreNameWindow(const char* name, int height, const char* promptKey,
                        OnlineSettings settings);

    // A new visit offering the name, cut to its first 12 characters; the notice stays.
    void startVisit(const std::string& offered);
    const std::string& account() const { return request.account(); }

    // The request's path and body for the typed name.
    virtual const char* requestPath() const = 0;
    virtual std::string requestBody(const std::string& name) const = 0;
    // The reply judged; profileId is set for an accepted creation.
    virtual ScoreProtocol::NameReply judge(const std::string& reply, int& profileId) const = 0;
    // Stores the accepted name (and id) in the progress profile.
    virtual void store(LevelProgressProfile& profile, const std::string& name,
                       int profileId) const = 0;
    // The window to show after a success, readied.
    virtual DOZE::Window* successTarget() = 0;

private:
    void judgeReply();

    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::TextButton> cancelButton;
    std::unique_ptr<DOZE::TextBox> prompt;
    std::unique_ptr<DOZE::TextInput> nameInput;
    std::unique_ptr<DOZE::Label> alreadyUsed;
    bool requestUnderWay = false;
    ScoreServerRequest request;
    std::unique_ptr<ConnectHighScoreWindow> progress;
};

#endif

#ifndef HIGHSCOREPROFILEWINDOW_H
#define HIGHSCOREPROFILEWINDOW_H

#include "highscorenamewindow.h"

// "highscoreprofilewindow": creates the player's online profile under the typed name,
// opened by the connect-and-sync window with a suggested name. A success stores the new
// id, the name and the current account value and hands back to the connect-and-sync
// window at its profile-score request; Cancel fades to the main menu.
class HighScoreProfileWindow : public HighScoreNameWindow {
public:
    static constexpr const char* NAME = "highscoreprofilewindow";

    explicit HighScoreProfileWindow(OnlineSettings settings);

    void initVars(const std::string& name) { startVisit(name); }
    void cancelAction() override;

protected:
    const char* requestPath() const override;
    std::string requestBody(const std::string& name) const override;
    ScoreProtocol::NameReply judge(const std::string& reply, int& profileId) const override;
    void store(LevelProgressProfile& profile, const std::string& name,
               int profileId) const override;
    DOZE::Window* successTarget() override;
};

#endif

#ifndef HIGHSCORECHANGEPROFILEWINDOW_H
#define HIGHSCORECHANGEPROFILEWINDOW_H

#include "highscorenamewindow.h"

// "highscorechangeprofilewindow": renames the player's online profile, opened from the
// high-score table with the stored online name. A success stores the new name (the id and
// the stored account value stay) and shows the table again for a fresh visit; Cancel shows
// the table as it was.
class HighScoreChangeProfileWindow : public HighScoreNameWindow {
public:
    static constexpr const char* NAME = "highscorechangeprofilewindow";

    explicit HighScoreChangeProfileWindow(OnlineSettings settings);

    void initVars();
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

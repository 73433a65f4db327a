/*
 * Fills in HighScoreNameWindow's hooks for creating a new online profile. The request carries the
 * account value and the typed name, the judged reply supplies the new profile id, and store writes
 * the id, name and account together. On success, it readies the connect-and-sync window at
 * SEND_PROFILE_SCORES and switches to it. Cancel hands over to the main menu with CANCEL_FADE
 * transitions out and in.
 */
#include "highscoreprofilewindow.h"

#include "dozetransition.h"
#include "highscorestartwindow.h"
#include "levelprogress.h"
#include "scorewindows.h"
#include "screenhandover.h"

#include <utility>

namespace {

constexpr double CANCEL_FADE = 0.3;

} // namespace

HighScoreProfileWindow::HighScoreProfileWindow(OnlineSettings settings)
    : HighScoreNameWindow(NAME, 190, "enterprofilelabel", std::move(settings))
{
}

void HighScoreProfileWindow::cancelAction()
{
    ScreenHandOver::handOver(
        *this,
        DOZE::Transition::create(DOZE::Transition::SLIDE_TO, CANCEL_FADE, 90.0,
                                 DOZE::Transition::COLOUR_FADE_OUT),
        DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, CANCEL_FADE),
        ScreenHandOver::find("mainmenu"));
}

const char* HighScoreProfileWindow::requestPath() const
{
    return ScoreProtocol::CREATE_PROFILE_NAME_PATH;
}

std::string HighScoreProfileWindow::requestBody(const std::string& name) const
{
    return ScoreProtocol::createProfileNameBody(account(), name);
}

ScoreProtocol::NameReply HighScoreProfileWindow::judge(const std::string& reply,
                                                       int& profileId) const
{
    return ScoreProtocol::judgeCreateProfileName(reply, profileId);
}

void HighScoreProfileWindow::store(LevelProgressProfile& profile, const std::string& name,
                                   int profileId) const
{
    profile.highScoreProfileId = profileId;
    profile.highScoreName = name;
    // With the account recorded, the connect-and-sync window's checkProfile finds it equal to the
    // current account and validates the name instead of asking for a new one.
    profile.highScoreAccount = account();
}

DOZE::Window* HighScoreProfileWindow::successTarget()
{
    auto* sync = ScoreWindows::find<HighScoreStartWindow>(HighScoreStartWindow::NAME);
    if (sync != nullptr)
        sync->initVars(HighScoreStartWindow::SEND_PROFILE_SCORES);
    return sync;
}

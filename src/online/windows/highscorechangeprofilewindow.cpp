/*
 * Fills in HighScoreNameWindow's hooks for renaming an existing online profile. initVars offers
 * the stored high-score name. The request body carries the account, the stored profile id and the
 * new name, and the reply is judged without an id. On acceptance, store replaces only the name,
 * and successTarget readies the high-score table; if the table is not found, it returns nullptr.
 */
#include "highscorechangeprofilewindow.h"

#include "dozetext.h"
#include "highscorewindow.h"
#include "levelprogress.h"
#include "scorewindows.h"

#include <utility>

namespace {

LevelProgressProfile& progressProfile()
{
    return *LevelProgress::instance()->getLevelProgressProfile();
}

} // namespace

HighScoreChangeProfileWindow::HighScoreChangeProfileWindow(OnlineSettings settings)
    : HighScoreNameWindow(NAME, 180, "changeprofilelabel", std::move(settings))
{
}

void HighScoreChangeProfileWindow::initVars() { startVisit(progressProfile().highScoreName); }

void HighScoreChangeProfileWindow::cancelAction()
{
    ScoreWindows::switchTo(*this, ScoreWindows::find<HighScoreWindow>(HighScoreWindow::NAME));
}

const char* HighScoreChangeProfileWindow::requestPath() const
{
    return ScoreProtocol::CHANGE_PROFILE_NAME_PATH;
}

std::string HighScoreChangeProfileWindow::requestBody(const std::string& name) const
{
    return ScoreProtocol::changeProfileNameBody(
        account(), DOZE::intToString(progressProfile().highScoreProfileId), name);
}

// The profile-id argument is left untouched, so judgeReply's starting 0 reaches store, which
// ignores it.
ScoreProtocol::NameReply HighScoreChangeProfileWindow::judge(const std::string& reply, int&) const
{
    return ScoreProtocol::judgeChangeProfileName(reply);
}

void HighScoreChangeProfileWindow::store(LevelProgressProfile& profile, const std::string& name,
                                         int) const
{
    profile.highScoreName = name;
}

DOZE::Window* HighScoreChangeProfileWindow::successTarget()
{
    auto* table = ScoreWindows::find<HighScoreWindow>(HighScoreWindow::NAME);
    if (table != nullptr)
        table->initVars();
    return table;
}

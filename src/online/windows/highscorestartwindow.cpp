/*
 * Runs the connect-and-sync sequence as a state machine driven from updateSelf. It checks the
 * stored profile, validates it on the server, fetches high-score limits when due, fetches the
 * profile's server scores, sends back the local bests and then shows the high-score table. Each
 * SEND state posts a request through send and shows the contacting dialog. Each WAIT state polls
 * takeReply, then sets the next state, leaves for the profile-name window, or calls
 * setConnectionError, which halts the machine until the contacting dialog's button leads to the
 * main menu. initVars sets the state and clears the request, body and error.
 */
#include "highscorestartwindow.h"

#include "connecthighscorewindow.h"
#include "debugfile.h"
#include "dozemanager.h"
#include "dozetext.h"
#include "highscorelimits.h"
#include "highscoreprofilewindow.h"
#include "highscorewindow.h"
#include "leveldefinitions.h"
#include "levelprogress.h"
#include "onlinetext.h"
#include "profiles.h"
#include "scoreprotocol.h"
#include "scorewindows.h"

#include <utility>
#include <vector>

namespace {

constexpr int TIMED = 1;

LevelProgressProfile& progressProfile()
{
    return *LevelProgress::instance()->getLevelProgressProfile();
}

// Read at each call, so an id stored by the profile window after a creation is the one sent.
std::string profileId() { return DOZE::intToString(progressProfile().highScoreProfileId); }

} // namespace

HighScoreStartWindow::HighScoreStartWindow(OnlineSettings settings)
    : request(std::move(settings)), progress(std::make_unique<ConnectHighScoreWindow>())
{
    setName(NAME);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    // Position and size are in virtual coordinates over a 1.0 by 1.0 area, with the contacting
    // dialog as its only child here.
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);
    progress->setVisible(false);
    addWindow(progress.get());
}

HighScoreStartWindow::~HighScoreStartWindow() = default;

void HighScoreStartWindow::initVars(int newState)
{
    state = newState;
    progress->setVisible(false);
    request.drop();
    // Clearing updateBody keeps a body built on an earlier visit from being sent again.
    updateBody.clear();
    errorShown = false;
}

void HighScoreStartWindow::setConnectionError(int code)
{
    // errorShown keeps updateSelf from calling runStates until initVars clears it, so only the
    // contacting dialog's button leads on.
    errorShown = true;
    progress->showMessage(ScoreWindows::connectionErrorText(code));
}

void HighScoreStartWindow::goToHighScoreProfile(const std::string& name)
{
    auto* profile = ScoreWindows::find<HighScoreProfileWindow>(HighScoreProfileWindow::NAME);
    if (profile != nullptr)
        profile->initVars(name);
    ScoreWindows::switchTo(*this, profile);
}

void HighScoreStartWindow::goToHighScoreWindow()
{
    auto* table = ScoreWindows::find<HighScoreWindow>(HighScoreWindow::NAME);
    if (table != nullptr)
        table->initVars();
    ScoreWindows::switchTo(*this, table);
}

void HighScoreStartWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack(0.0, 0.0, 0.0);
    // A press counts only while the contacting dialog is shown, and drops the request whether it
    // was Cancel during a wait or ok after an error.
    if (progress->isVisible() && progress->getButtonPressed()) {
        request.drop();
        ScoreWindows::leaveToMainMenu(*this);
    } else if (!errorShown) {
        runStates();
    }
    DOZE::Window::updateSelf();
}

void HighScoreStartWindow::runStates()
{
    // In ascending order, so that a state reached in this update is handled in this update.
    struct Step {
        int state;
        void (HighScoreStartWindow::*action)();
    };
    // clang-format off
    static const Step STEPS[] = {
        {CHECK_PROFILE,       &HighScoreStartWindow::checkProfile},
        {WAIT_VALID,          &HighScoreStartWindow::judgeValid},
        {SEND_LIMITS,         &HighScoreStartWindow::sendLimits},
        {WAIT_LIMITS,         &HighScoreStartWindow::judgeLimits},
        {SEND_PROFILE_SCORES, &HighScoreStartWindow::sendProfileScores},
        {WAIT_PROFILE_SCORES, &HighScoreStartWindow::judgeProfileScores},
        {SEND_UPDATE,         &HighScoreStartWindow::sendUpdate},
        {WAIT_UPDATE,         &HighScoreStartWindow::judgeUpdate},
    };
    // clang-format on
    for (const Step& step : STEPS) {
        // Rechecked at each step because an action can set an error, switch away or move to a
        // later state; e.g. judgeProfileScores sets SEND_UPDATE, and that entry then sends in the
        // same update.
        if (state == step.state && !errorShown && isVisible())
            (this->*step.action)();
    }
}

void HighScoreStartWindow::send(const char* path, const std::string& body, int next)
{
    request.send(path, body);
    // The contacting dialog is reset and shown for each request, which clears any press recorded
    // on it earlier.
    progress->showContacting();
    // Each WAIT state directly follows its SEND state in runStates' table, so polling for the
    // reply starts in this same update.
    state = next;
}

bool HighScoreStartWindow::takeReply(std::string& reply, int failedCode)
{
    // The failure callback shows the error for the code it is given; each wait state passes its
    // own failure code.
    return request.takeReply(
        reply, [this](int code) { setConnectionError(code); }, failedCode);
}

void HighScoreStartWindow::checkProfile()
{
    const LevelProgressProfile& profile = progressProfile();
    // With no stored name, a new profile is asked for, suggesting the active local profile's name
    // unless it is the default name, which is offered as empty.
    if (profile.highScoreName.empty()) {
        const Profiles& profiles = *Profiles::instance();
        const std::string& active = profiles.getActiveProfile();
        goToHighScoreProfile(active == profiles.getDefaultName() ? "" : active);
    } else if (profile.highScoreAccount == request.account()) {
        send(ScoreProtocol::VALID_PROFILE_NAME_PATH,
             ScoreProtocol::validProfileNameBody(profile.highScoreAccount, profile.highScoreName,
                                                 profileId()),
             WAIT_VALID);
    } else {
        goToHighScoreProfile(profile.highScoreName);
    }
}

void HighScoreStartWindow::judgeValid()
{
    std::string reply;
    if (!takeReply(reply, ScoreProtocol::VALID_NAME_FAILED))
        return;
    bool valid = false;
    const int error = ScoreProtocol::judgeValidProfileName(reply, valid);
    // A server error shows its code; a name judged not valid drops the request and asks for a new
    // name with nothing suggested.
    if (error != ScoreProtocol::NO_ERROR) {
        setConnectionError(error);
    } else if (valid) {
        // Going through initVars also hides the contacting dialog and drops the finished request
        // before the next send.
        initVars(HighScoreLimits::instance()->shouldFetchNewLimits() ? SEND_LIMITS
                                                                     : SEND_PROFILE_SCORES);
    } else {
        request.drop();
        goToHighScoreProfile("");
    }
}

void HighScoreStartWindow::sendLimits()
{
    const LevelProgressProfile& profile = progressProfile();
    send(ScoreProtocol::HIGH_SCORE_LIMITS_PATH,
         ScoreProtocol::highScoreLimitsBody(profile.highScoreAccount, profile.highScoreName,
                                            profileId()),
         WAIT_LIMITS);
}

void HighScoreStartWindow::judgeLimits()
{
    std::string reply;
    if (!takeReply(reply, ScoreProtocol::LIMITS_FAILED))
        return;
    ScoreProtocol::HighScoreLimitsReply received;
    const int error = ScoreProtocol::parseHighScoreLimits(reply, received);
    if (error != ScoreProtocol::NO_ERROR) {
        setConnectionError(error);
        return;
    }
    HighScoreLimits& limits = *HighScoreLimits::instance();
    std::vector<HighScoreLimit> list;
    for (const ScoreProtocol::ScoreLimit& limit : received.limits)
        list.push_back({limit.levelName, limit.players, limit.deadly, limit.beforeVersion,
                        limit.limitBestTime});
    // Called before replaceLimits, so it runs whether or not the list is taken.
    limits.doneFetching();
    // A list that could not be meant is not taken, nor are the reply's gold times.
    if (!limits.replaceLimits(list)) {
        initVars(SEND_PROFILE_SCORES);
        return;
    }
    // Reached only when replaceLimits accepted the list.
    limits.runLimiter();
    for (const ScoreProtocol::ScoreLimit& level : received.setToGoldTime) {
        // Only timed results are touched, and a level with no local item is skipped.
        LevelProgressItem* item = LevelProgress::instance()->getLevelProgressItem(
            TIMED, level.levelName, level.players, level.deadly);
        if (item == nullptr)
            continue;
        // A level the catalogue does not know has no gold time to give.
        int gold = 0, silver = 0, bronze = 0;
        if (!LevelDefinitions::instance()->getMedalTimes(level.levelName, level.players,
                                                         level.deadly, gold, silver, bronze)) {
            DebugFile::instance()->writeFormat(
                "Score server: no gold time for unknown level %s (%s); best time kept",
                OnlineText::forLog(level.levelName).c_str(),
                OnlineText::forLog(level.levelType).c_str());
            continue;
        }
        // The local best time becomes the level's gold time.
        item->time = gold;
    }
    initVars(SEND_PROFILE_SCORES);
}

void HighScoreStartWindow::sendProfileScores()
{
    send(ScoreProtocol::PROFILE_SCORES_PATH,
         ScoreProtocol::profileScoresBody(progressProfile().highScoreAccount, profileId()),
         WAIT_PROFILE_SCORES);
}

void HighScoreStartWindow::judgeProfileScores()
{
    std::string reply;
    if (!takeReply(reply, ScoreProtocol::PROFILE_SCORES_FAILED))
        return;
    ScoreProtocol::ProfileScores scores;
    const int error = ScoreProtocol::parseProfileScores(reply, scores);
    if (error != ScoreProtocol::NO_ERROR) {
        setConnectionError(error);
        return;
    }
    const LevelProgress& results = *LevelProgress::instance();
    // The callback answers for each level updateScoresBody asks about: false when there is no
    // timed item or it is not completed, otherwise the item's time and game version.
    updateBody = ScoreProtocol::updateScoresBody(
        profileId(), scores,
        [&results](const std::string& levelName, int players, bool deadly,
                   ScoreProtocol::LocalBest& best) {
            const LevelProgressItem* item =
                results.getLevelProgressItem(TIMED, levelName, players, deadly);
            if (item == nullptr || !item->completed)
                return false;
            best.bestTime = item->time;
            best.gameVersion = item->gameVersion;
            return true;
        });
    progress->setVisible(false);
    request.drop();
    // Set directly, not through initVars, because initVars would clear the updateBody just built.
    state = SEND_UPDATE;
}

void HighScoreStartWindow::sendUpdate()
{
    send(ScoreProtocol::SET_PROFILE_SCORES_PATH, updateBody, WAIT_UPDATE);
}

void HighScoreStartWindow::judgeUpdate()
{
    std::string reply;
    if (!takeReply(reply, ScoreProtocol::SET_SCORES_FAILED))
        return;
    const int error = ScoreProtocol::judgeSetProfileScores(reply);
    // A good reply ends the sequence at the high-score table, readied by its initVars.
    if (error != ScoreProtocol::NO_ERROR)
        setConnectionError(error);
    else
        goToHighScoreWindow();
}

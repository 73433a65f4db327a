/*
 * Carries out the online requests that scripts ask for, each a blocking POST whose body is built
 * by ScoreProtocol, and returns the reply text, which is empty on any failure. post is the one
 * place that waits: it polls the request until the request ends, the program asks to close, or the
 * deadline passes, and meanwhile hands frames to the presenter. Each public call takes a fresh
 * deadline of scriptWaitMs from its start, except that submitScores shares one deadline across its
 * two requests. Names and types from replies are logged through OnlineText::forLog.
 */
#include "onlinescriptservices.h"

#include "debugfile.h"
#include "dozedebugoutput.h"
#include "dozetext.h"
#include "dozexmldocument.h"
#include "onlinetext.h"
#include "scoreprotocol.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {

// The fixed test entries that submitScores sends.
struct TestScore {
    const char* levelName;
    const char* levelType;
    int score;
};
// Two fixed entries on one level, one for each of its level types, differing only in score.
constexpr TestScore TEST_SCORES[] = {{"ant_explode1", "one", 100}, {"ant_explode1", "two", 200}};

// True when the address lies under the base address: the base ends a path segment there
// ("http://host:80" is no base of "http://host:8080/").
bool isUnder(const std::string& address, const std::string& base)
{
    if (base.empty() || address.compare(0, base.size(), base) != 0)
        return false;
    return base.back() == '/' || address.size() == base.size() || address[base.size()] == '/';
}

std::string attribute(const DOZE::XmlElement& element, const char* name)
{
    std::string value;
    element.queryStringAttribute(name, value);
    return value;
}

// One debug line for each level the profile-score reply lists directly under its root.
void logProfileScores(const std::string& reply)
{
    DOZE::XmlDocument document;
    // A reply that does not load gives no valid root, and so no log lines at all.
    document.loadString(reply);
    DOZE::XmlElement root = document.getRoot();
    if (!root.isValid())
        return;
    for (DOZE::XmlElement child = root.iterateChildren(); child.isValid();
         child = root.iterateChildren()) {
        int score = 0;
        child.queryIntAttribute("score", score);
        DOZE::debugOutput(OnlineText::forLog(attribute(child, "levelname")) + ". " +
                          OnlineText::forLog(attribute(child, "leveltype")) + ".... " +
                          DOZE::intToString(score));
    }
}

} // namespace

OnlineScriptServices::OnlineScriptServices(OnlineSettings settings, FramePresenter presenter,
                                           QuitCheck quitCheck)
    : settings(std::move(settings)), presenter(std::move(presenter)), quitCheck(std::move(quitCheck))
{
}

OnlineScriptServices::Clock::time_point OnlineScriptServices::deadline() const
{
    return Clock::now() + std::chrono::milliseconds(settings.scriptWaitMs);
}

bool OnlineScriptServices::post(const std::string& url, const std::string& body,
                                Clock::time_point until, std::string& reply) const
{
    // A copy of the general limits with only the text cap replaced, so scriptReplyBytes bounds
    // this request's reply alone.
    DOZE::HttpLimits limits = settings.limits;
    limits.maxTextBytes = settings.scriptReplyBytes;
    DOZE::HttpRequest request(limits);
    request.submitPost(url, body, DOZE::HttpRequest::RECEIVE_STRING);
    const Clock::time_point start = Clock::now();
    // A quick answer costs no frame; a slow one gets its first soon, then one every interval
    // from the start of the one before.
    Clock::time_point nextFrame = start + std::chrono::milliseconds(FIRST_FRAME_MS);
    // The status is read before the loop, so a request that has already ended skips all waiting
    // and all frames.
    int status = request.getStatus();
    while (status == DOZE::HttpRequest::IN_PROGRESS) {
        // The close check comes first, so a closing program ends the wait even when the deadline
        // is still far off.
        if (quitCheck && quitCheck()) {
            DebugFile::instance()->writeLine("Script request abandoned: the program is closing");
            return false;
        }
        Clock::time_point now = Clock::now();
        if (now >= until) {
            DebugFile::instance()->writeFormat(
                "Script request abandoned: no answer within the script wait of %d ms",
                settings.scriptWaitMs);
            return false;
        }
        if (now >= nextFrame) {
            // The next frame is timed from the moment this one starts, before the presenter runs.
            // A slow presenter therefore eats into the interval rather than pushing the following
            // frame back. The presenter receives the seconds elapsed since the request started.
            nextFrame = now + std::chrono::milliseconds(FRAME_INTERVAL_MS);
            if (presenter)
                presenter(std::chrono::duration<double>(now - start).count());
            // now is read again because drawing a frame takes time, and the wait below must be
            // measured from the real time.
            now = Clock::now();
        }
        // The wait runs to the earlier of the next frame and the deadline. It is clamped at zero,
        // so a passed deadline gives 0 and the next pass through the loop ends the call.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::max(std::min(nextFrame, until) - now, Clock::duration::zero()));
        request.waitForActivity(static_cast<int>(wait.count()));
        status = request.getStatus();
    }
    // Any end other than DONE returns false and leaves reply untouched.
    if (status != DOZE::HttpRequest::DONE)
        return false;
    // Scripts get the text as a C string would hold it.
    const std::string text = request.getContentsString();
    // The text is cut at the first NUL byte: "ok\0junk" reaches the script as "ok". With no NUL,
    // find gives npos and substr keeps the whole text.
    reply = text.substr(0, text.find('\0'));
    return true;
}

std::string OnlineScriptServices::postToScoreServer(const char* path, const std::string& body,
                                                    Clock::time_point until) const
{
    std::string reply;
    // With no score server configured, no request is made at all. Because an empty string also
    // means failure, callers cannot tell an empty reply from a failed request.
    if (settings.scoreServer.empty() || !post(settings.scoreServer + path, body, until, reply))
        return "";
    return reply;
}

std::string OnlineScriptServices::printWebsite(const std::string& address)
{
    // With no score server configured there is no base for the access-code check, so even an
    // address on another server gets no request.
    if (settings.scoreServer.empty())
        return "";
    // The access code is the score server's: any other address gets an empty body.
    const bool ownServer = isUnder(address, settings.scoreServer);
    std::string reply;
    return post(address, ownServer ? settings.accessCode : "", deadline(), reply) ? reply : "";
}

std::string OnlineScriptServices::validProfileName(const std::string& account,
                                                   const std::string& name)
{
    return postToScoreServer(ScoreProtocol::VALID_PROFILE_NAME_PATH,
                             ScoreProtocol::validProfileNameScriptBody(account, name), deadline());
}

std::string OnlineScriptServices::createProfile(const std::string& account, const std::string& name)
{
    return postToScoreServer(ScoreProtocol::CREATE_PROFILE_NAME_PATH,
                             ScoreProtocol::createProfileNameBody(account, name), deadline());
}

std::string OnlineScriptServices::changeProfileName(const std::string& account,
                                                    const std::string& profileId,
                                                    const std::string& newName)
{
    return postToScoreServer(ScoreProtocol::CHANGE_PROFILE_NAME_PATH,
                             ScoreProtocol::changeProfileNameBody(account, profileId, newName), deadline());
}

std::string OnlineScriptServices::getLevelRank(const std::string& account,
                                               const std::string& profileId,
                                               const std::string& levelName,
                                               const std::string& levelType)
{
    return postToScoreServer(
        ScoreProtocol::LEVEL_RANK_PATH,
        ScoreProtocol::levelRankBody(account, profileId, levelName, levelType), deadline());
}

std::string OnlineScriptServices::getLevelScores(const std::string& account, int startRank,
                                                 int endRank, const std::string& levelName,
                                                 const std::string& levelType)
{
    // The reply is parsed only to log its rows; the raw text is returned whether or not any rows
    // were read.
    const std::string reply = postToScoreServer(
        ScoreProtocol::LEVEL_SCORES_PATH,
        ScoreProtocol::levelScoresBody(account, startRank, endRank, levelName, levelType), deadline());
    std::vector<ScoreProtocol::ScoreRow> rows;
    if (ScoreProtocol::readLevelScoreRows(reply, startRank, rows)) {
        for (const ScoreProtocol::ScoreRow& row : rows)
            DOZE::debugOutput(DOZE::intToString(row.rank) + ". " + OnlineText::forLog(row.name) +
                              ".... " + DOZE::intToString(row.score));
    }
    return reply;
}

std::string OnlineScriptServices::submitScores(const std::string& account, int profileId)
{
    // Both requests share the call's wait.
    const Clock::time_point until = deadline();
    const std::string id = DOZE::intToString(profileId);
    // The profile's current scores are fetched and logged first, and that reply is then discarded;
    // a failed fetch simply logs nothing.
    logProfileScores(postToScoreServer(ScoreProtocol::PROFILE_SCORES_PATH,
                                       ScoreProtocol::profileScoresBody(account, id), until));
    std::string entries;
    // The entries are joined into one document, so both test scores go in a single request.
    for (const TestScore& test : TEST_SCORES)
        entries += ScoreProtocol::levelScoreEntry(test.levelName, test.levelType, std::nullopt,
                                                  test.score);
    // This request uses whatever remains of the shared deadline, so a slow first request leaves
    // less time for this one.
    return postToScoreServer(ScoreProtocol::SET_PROFILE_SCORES_PATH,
                             ScoreProtocol::updateScoresDocument(id, entries), until);
}

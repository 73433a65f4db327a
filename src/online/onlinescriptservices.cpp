#include "onlinescriptservices.h"

#include "debugfile.h"
#include "dozedebugoutput.h"
#include "dozetext.h"
#include "dozexmldocument.h"
#include "scoreprotocol.h"

#include <chrono>
#include <utility>
#include <vector>

namespace {

// How long a poll sleeps while the transfer has nothing to do.
constexpr int POLL_WAIT_MS = 10;
// Past the request's own time-outs, the wait gives up regardless.
constexpr long WAIT_MARGIN_MS = 1000;

// The fixed test entries that submitScores sends.
struct TestScore {
    const char* levelName;
    const char* levelType;
    int score;
};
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
    document.loadString(reply);
    DOZE::XmlElement root = document.getRoot();
    if (!root.isValid())
        return;
    for (DOZE::XmlElement child = root.iterateChildren(); child.isValid();
         child = root.iterateChildren()) {
        int score = 0;
        child.queryIntAttribute("score", score);
        DOZE::debugOutput(attribute(child, "levelname") + ". " + attribute(child, "leveltype") +
                          ".... " + DOZE::intToString(score));
    }
}

} // namespace

OnlineScriptServices::OnlineScriptServices(OnlineSettings settings) : settings(std::move(settings))
{
}

bool OnlineScriptServices::post(const std::string& url, const std::string& body,
                                std::string& reply) const
{
    DOZE::HttpRequest request(settings.limits);
    request.submitPost(url, body, DOZE::HttpRequest::RECEIVE_STRING);
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(settings.limits.connectTimeoutMs +
                                  settings.limits.totalTimeoutMs + WAIT_MARGIN_MS);
    int status = request.getStatus();
    while (status == DOZE::HttpRequest::IN_PROGRESS) {
        if (std::chrono::steady_clock::now() > deadline) {
            DebugFile::instance()->writeLine("Script request abandoned: no end in time");
            return false;
        }
        request.waitForActivity(POLL_WAIT_MS);
        status = request.getStatus();
    }
    if (status != DOZE::HttpRequest::DONE)
        return false;
    // Scripts get the text as a C string would hold it.
    const std::string text = request.getContentsString();
    reply = text.substr(0, text.find('\0'));
    return true;
}

std::string OnlineScriptServices::postToScoreServer(const char* path, const std::string& body) const
{
    std::string reply;
    if (settings.scoreServer.empty() || !post(settings.scoreServer + path, body, reply))
        return "";
    return reply;
}

std::string OnlineScriptServices::printWebsite(const std::string& address)
{
    if (settings.scoreServer.empty())
        return "";
    // The access code is the score server's: any other address gets an empty body.
    const bool ownServer = isUnder(address, settings.scoreServer);
    std::string reply;
    return post(address, ownServer ? settings.accessCode : "", reply) ? reply : "";
}

std::string OnlineScriptServices::validProfileName(const std::string& account,
                                                   const std::string& name)
{
    return postToScoreServer(ScoreProtocol::VALID_PROFILE_NAME_PATH,
                             ScoreProtocol::validProfileNameScriptBody(account, name));
}

std::string OnlineScriptServices::createProfile(const std::string& account, const std::string& name)
{
    return postToScoreServer(ScoreProtocol::CREATE_PROFILE_NAME_PATH,
                             ScoreProtocol::createProfileNameBody(account, name));
}

std::string OnlineScriptServices::changeProfileName(const std::string& account,
                                                    const std::string& profileId,
                                                    const std::string& newName)
{
    return postToScoreServer(ScoreProtocol::CHANGE_PROFILE_NAME_PATH,
                             ScoreProtocol::changeProfileNameBody(account, profileId, newName));
}

std::string OnlineScriptServices::getLevelRank(const std::string& account,
                                               const std::string& profileId,
                                               const std::string& levelName,
                                               const std::string& levelType)
{
    return postToScoreServer(
        ScoreProtocol::LEVEL_RANK_PATH,
        ScoreProtocol::levelRankBody(account, profileId, levelName, levelType));
}

std::string OnlineScriptServices::getLevelScores(const std::string& account, int startRank,
                                                 int endRank, const std::string& levelName,
                                                 const std::string& levelType)
{
    const std::string reply = postToScoreServer(
        ScoreProtocol::LEVEL_SCORES_PATH,
        ScoreProtocol::levelScoresBody(account, startRank, endRank, levelName, levelType));
    std::vector<ScoreProtocol::ScoreRow> rows;
    if (ScoreProtocol::readLevelScoreRows(reply, startRank, rows)) {
        for (const ScoreProtocol::ScoreRow& row : rows)
            DOZE::debugOutput(DOZE::intToString(row.rank) + ". " + row.name + ".... " +
                              DOZE::intToString(row.score));
    }
    return reply;
}

std::string OnlineScriptServices::submitScores(const std::string& account, int profileId)
{
    const std::string id = DOZE::intToString(profileId);
    logProfileScores(postToScoreServer(ScoreProtocol::PROFILE_SCORES_PATH,
                                       ScoreProtocol::profileScoresBody(account, id)));
    std::string entries;
    for (const TestScore& test : TEST_SCORES)
        entries += ScoreProtocol::levelScoreEntry(test.levelName, test.levelType, std::nullopt,
                                                  test.score);
    return postToScoreServer(ScoreProtocol::SET_PROFILE_SCORES_PATH,
                             ScoreProtocol::updateScoresDocument(id, entries));
}

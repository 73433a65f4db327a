#ifndef SCOREPROTOCOL_H
#define SCOREPROTOCOL_H

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The score server's protocol as plain functions: request paths and bodies, the judging of
// every reply, the error codes the windows show, and the profile-score update body. Each
// request is a POST of an XML body to the server's base address followed by the path.
namespace ScoreProtocol {

constexpr const char* VALID_PROFILE_NAME_PATH = "validprofilename.htm";
constexpr const char* CREATE_PROFILE_NAME_PATH = "createprofilename.htm";
constexpr const char* CHANGE_PROFILE_NAME_PATH = "changeprofilename.htm";
constexpr const char* LEVEL_RANK_PATH = "getlevelrank.htm";
constexpr const char* LEVEL_SCORES_PATH = "getlevelscores.htm";
constexpr const char* HIGH_SCORE_LIMITS_PATH = "gethighscorelimits.htm";
constexpr const char* PROFILE_SCORES_PATH = "getprofilescores.htm";
constexpr const char* SET_PROFILE_SCORES_PATH = "setprofilescores.htm";

// The most bytes a reply to the request of that path can hold: a plain word, a page of the
// table, or a list over the levels (some hundred entries). A longer reply is refused as a
// failed request. An unknown path gets the largest.
std::size_t maxReplyBytes(const std::string& path);

// 0 for a reply that was understood; the others as the windows report them.
enum ErrorCode {
    NO_ERROR = 0,
    RANK_NOT_DIGITS = 10,
    RANK_UNEXPECTED = 11,
    RANK_FAILED = 12,
    LEVEL_SCORES_BAD_ROOT = 13,
    LEVEL_SCORES_NO_MARKER = 14,
    LEVEL_SCORES_FAILED = 15,
    VALID_NAME_UNEXPECTED = 22,
    VALID_NAME_FAILED = 23,
    PROFILE_SCORES_BAD_ROOT = 24,
    PROFILE_SCORES_NO_MARKER = 25,
    PROFILE_SCORES_FAILED = 26,
    SET_SCORES_UNEXPECTED = 27,
    SET_SCORES_FAILED = 28,
    LIMITS_BAD_ROOT = 100,
    LIMITS_NO_MARKER = 101,
    LIMITS_FAILED = 102,
};

// Every code but NO_ERROR.
constexpr ErrorCode ERROR_CODES[] = {
    RANK_NOT_DIGITS,         RANK_UNEXPECTED,          RANK_FAILED,
    LEVEL_SCORES_BAD_ROOT,   LEVEL_SCORES_NO_MARKER,   LEVEL_SCORES_FAILED,
    VALID_NAME_UNEXPECTED,   VALID_NAME_FAILED,        PROFILE_SCORES_BAD_ROOT,
    PROFILE_SCORES_NO_MARKER, PROFILE_SCORES_FAILED,   SET_SCORES_UNEXPECTED,
    SET_SCORES_FAILED,       LIMITS_BAD_ROOT,          LIMITS_NO_MARKER,
    LIMITS_FAILED,
};

// True for the codes of a request that failed (no answer, or one with a status other than
// 2xx); false for those of an answer that could not be read.
bool requestFailed(int code);

// The text as well-formed XML 1.0 characters in UTF-8 without control characters: every
// byte that begins no such character (a control character other than tab and line ends, DEL
// and U+0080 to U+009F included; invalid UTF-8) becomes U+FFFD. What a reader of escapeXml's
// output gets back.
std::string wellFormedText(const std::string& text);
// wellFormedText made safe for XML content and attribute values: the five markup characters,
// tabs and line ends become references. Well-formed XML whatever the bytes.
std::string escapeXml(const std::string& text);

// Request bodies: "<request><regkey>account</regkey>" and the named values in order.
std::string validProfileNameBody(const std::string& account, const std::string& name,
                                 const std::string& profileId);
// The scripts' form, without the profile id.
std::string validProfileNameScriptBody(const std::string& account, const std::string& name);
std::string createProfileNameBody(const std::string& account, const std::string& name);
std::string changeProfileNameBody(const std::string& account, const std::string& profileId,
                                  const std::string& newName);
std::string levelRankBody(const std::string& account, const std::string& profileId,
                          const std::string& levelName, const std::string& levelType);
std::string levelScoresBody(const std::string& account, int startRank, int endRank,
                            const std::string& levelName, const std::string& levelType);
std::string highScoreLimitsBody(const std::string& account, const std::string& name,
                                const std::string& profileId);
std::string profileScoresBody(const std::string& account, const std::string& profileId);

// "one" or "two" (any other count), then "_deadly" for a deadly level.
std::string levelTypeText(int players, bool deadly);
// The profile-score sync's reading of a level type: 2 players when it holds "two", else 1;
// deadly when it holds "deadly". (The limits read it with LevelProgress::HSTypeToInGame.)
void syncLevelType(const std::string& levelType, int& players, bool& deadly);

// Plain-word replies, compared whole.
// validprofilename: NO_ERROR with valid set, or VALID_NAME_UNEXPECTED.
int judgeValidProfileName(const std::string& reply, bool& valid);
enum class NameReply { ACCEPTED, ALREADY_EXISTS, UNEXPECTED };
// createprofilename: ACCEPTED with the new id; a "profileid:" reply whose id is not all
// digits or does not fit an int is UNEXPECTED.
NameReply judgeCreateProfileName(const std::string& reply, int& profileId);
// changeprofilename: "success" is ACCEPTED.
NameReply judgeChangeProfileName(const std::string& reply);
// getlevelrank: NO_ERROR with ranked and rank (clamped to the largest int), or
// RANK_NOT_DIGITS, or RANK_UNEXPECTED.
int judgeLevelRank(const std::string& reply, bool& ranked, int& rank);
// setprofilescores: NO_ERROR for exactly "success", else SET_SCORES_UNEXPECTED.
int judgeSetProfileScores(const std::string& reply);

struct ScoreRow {
    int rank = 0;
    std::string name;
    int score = 0;
};
// One row per child of the root, whatever its name, ranked from startRank on; false when
// the text has no root element.
bool readLevelScoreRows(const std::string& reply, int startRank, std::vector<ScoreRow>& rows);
// A best time past a day is none the table can show.
constexpr int MAX_SCORE_MS = 24 * 60 * 60 * 1000;
// getlevelscores: NO_ERROR and the rows, or LEVEL_SCORES_NO_MARKER, or
// LEVEL_SCORES_BAD_ROOT (also for a score below 0 or above MAX_SCORE_MS: the rows are
// then left as they were).
int parseLevelScores(const std::string& reply, int startRank, std::vector<ScoreRow>& rows);

struct ScoreLimit {
    std::string levelName;
    std::string levelType;
    int players = 1;
    bool deadly = false;
    int beforeVersion = 0;
    int limitBestTime = 0;
};
struct HighScoreLimitsReply {
    std::vector<ScoreLimit> limits;
    // Levels whose local best time becomes the gold time; only the level fields are set.
    std::vector<ScoreLimit> setToGoldTime;
};
// gethighscorelimits: NO_ERROR, or LIMITS_NO_MARKER, or LIMITS_BAD_ROOT. Level types are
// read with LevelProgress::HSTypeToInGame; a missing number counts as 0.
int parseHighScoreLimits(const std::string& reply, HighScoreLimitsReply& limits);

struct ServerScore {
    std::string levelName;
    std::string levelType;
    // Only for levels the server holds a score of; absent counts as 0.
    int score = 0;
};
struct ProfileScores {
    bool hasUpdate = false; // the reply had a "hashighscores" element
    std::vector<ServerScore> held;
    bool hasInsert = false; // the reply had a "nohighscores" element
    std::vector<ServerScore> missing;
};
// getprofilescores: NO_ERROR, or PROFILE_SCORES_NO_MARKER, or PROFILE_SCORES_BAD_ROOT.
int parseProfileScores(const std::string& reply, ProfileScores& scores);

// A completed timed level's local best.
struct LocalBest {
    int bestTime = 0;
    int gameVersion = 0;
};
// Fills best and answers true when the level (name, players, deadly) is completed in timed
// play.
using LocalBestQuery =
    std::function<bool(const std::string& levelName, int players, bool deadly, LocalBest& best)>;
// The setprofilescores body: an entry for each level the server holds a slower score of,
// and for each level it holds none of, that the player has completed.
std::string updateScoresBody(const std::string& profileId, const ProfileScores& scores,
                             const LocalBestQuery& localBest);
// One levelscore entry; without a game version the attribute is left out.
std::string levelScoreEntry(const std::string& levelName, const std::string& levelType,
                            std::optional<int> gameVersion, int score);
// "<updatescores><profile profileid="id">", the entries, "</profile></updatescores>".
std::string updateScoresDocument(const std::string& profileId, const std::string& entries);

} // namespace ScoreProtocol

#endif

/*
 * Builds the XML request bodies for the score server and judges or parses its replies. Every
 * request is a request element that carries the account as regkey, then named fields. Each value
 * is first made well-formed, with disallowed or ill-formed characters replaced, and then escaped.
 * One-word replies are matched exactly or by substring and mapped to error codes. XML replies must
 * first contain a marker string; they are then loaded with DOZE::XmlDocument and walked child by
 * child. A score upload compares the server's scores with local bests from a caller-given query
 * and lists only the levels to send.
 */
#include "scoreprotocol.h"

#include "KUtf8.h"
#include "dozetext.h"
#include "dozexmldocument.h"
#include "levelprogress.h"

#include <climits>
#include <initializer_list>
#include <utility>

namespace ScoreProtocol {

namespace {

// Replies are searched for these substrings before any XML parse, so a reply without one is
// refused without parsing.
const char* const HIGH_SCORES_MARKER = "<highscores>";
const char* const LIMITS_MARKER = "<highscorelimits>";

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

using Field = std::pair<const char*, std::string>;

// "<request><regkey>account</regkey><name>value</name>...</request>", values escaped.
std::string requestBody(const std::string& account, std::initializer_list<Field> fields)
{
    // For account "a&b" and field profileid 7 this gives
    // <request><regkey>a&amp;b</regkey><profileid>7</profileid></request>. Field names go in
    // unescaped; here they are always fixed literals.
    std::string body = "<request><regkey>" + escapeXml(account) + "</regkey>";
    for (const Field& field : fields) {
        body += std::string("<") + field.first + ">" + escapeXml(field.second) + "</" +
                field.first + ">";
    }
    return body + "</request>";
}

// The digits after a reply's prefix; an empty rest reads as 0. False when a character is
// not a digit, or when the number does not fit an int and clamping is not asked for.
bool readDigits(const std::string& digits, bool clamp, int& value)
{
    if (!DOZE::isStringInt(digits))
        return false;
    // long long has room past INT_MAX, so a check after each digit catches overflow before it can
    // wrap. "3000000000" passes INT_MAX at its tenth digit, and becomes INT_MAX when clamping is
    // asked for.
    long long number = 0;
    for (const char digit : digits) {
        number = number * 10 + (digit - '0');
        if (number > INT_MAX) {
            if (!clamp)
                return false;
            number = INT_MAX;
            break;
        }
    }
    value = static_cast<int>(number);
    return true;
}

std::string attribute(const DOZE::XmlElement& element, const char* name)
{
    std::string value;
    element.queryStringAttribute(name, value);
    return value;
}

int intAttribute(const DOZE::XmlElement& element, const char* name)
{
    // Starts at 0, which is what is returned if the query does not set it.
    int value = 0;
    element.queryIntAttribute(name, value);
    return value;
}

// The root of an XML reply, after the marker check; errorCode tells what went wrong.
DOZE::XmlElement replyRoot(DOZE::XmlDocument& document, const std::string& reply,
                           const char* marker, int noMarker, int badRoot, int& errorCode)
{
    // The marker test runs before the parse, so noMarker wins over badRoot. The root is returned
    // even when invalid, so callers must check errorCode.
    errorCode = NO_ERROR;
    if (!contains(reply, marker)) {
        errorCode = noMarker;
        return DOZE::XmlElement();
    }
    // document belongs to the caller, because the returned root is read from it after this
    // returns.
    document.loadString(reply);
    DOZE::XmlElement root = document.getRoot();
    if (!root.isValid())
        errorCode = badRoot;
    return root;
}

void appendAttribute(std::string& text, const char* name, const std::string& value)
{
    // For name score and value 5 this appends ` score="5"`; the value is escaped, so quotes in it
    // become &quot;.
    text += std::string(" ") + name + "=\"" + escapeXml(value) + "\"";
}

} // namespace

namespace {

constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 character of XML 1.0 that starts at text[at], or 0:
// a control character (C0 other than tab and line ends, DEL, C1), an ill-formed sequence (a
// stray or overlong byte, a surrogate) and U+FFFE and U+FFFF are none.
std::size_t xmlCharacterLength(const std::string& text, std::size_t at)
{
    const KUtf8::Character character = KUtf8::decode(text.data() + at, text.size() - at);
    const unsigned long code = character.code;
    if (!character.wellFormed || code == 0xFFFE || code == 0xFFFF)
        return 0;
    // DEL and the C1 controls are refused even when well-formed.
    if (code >= 0x7F && code <= 0x9F)
        return 0;
    // Below 0x20 only tab, LF and CR are allowed.
    return code >= 0x20 || code == '\t' || code == '\n' || code == '\r' ? character.length : 0;
}

} // namespace

// Caps the reply size per path. One-word replies get 4 KiB, a page of level scores 64 KiB, and
// level lists and any path not listed 256 KiB.
std::size_t maxReplyBytes(const std::string& path)
{
    constexpr std::size_t WORD = std::size_t{4} << 10;
    constexpr std::size_t TABLE_PAGE = std::size_t{64} << 10;
    constexpr std::size_t LEVEL_LIST = std::size_t{256} << 10;
    struct ReplyCap {
        const char* path;
        std::size_t bytes;
    };
    // clang-format off
    static const ReplyCap CAPS[] = {
        {VALID_PROFILE_NAME_PATH,  WORD},
        {CREATE_PROFILE_NAME_PATH, WORD},
        {CHANGE_PROFILE_NAME_PATH, WORD},
        {LEVEL_RANK_PATH,          WORD},
        {SET_PROFILE_SCORES_PATH,  WORD},
        {LEVEL_SCORES_PATH,        TABLE_PAGE},
        {HIGH_SCORE_LIMITS_PATH,   LEVEL_LIST},
        {PROFILE_SCORES_PATH,      LEVEL_LIST},
    };
    // clang-format on
    for (const ReplyCap& cap : CAPS) {
        // Paths are compared by content rather than by pointer; the first match wins.
        if (path == cap.path)
            return cap.bytes;
    }
    return LEVEL_LIST;
}

std::string wellFormedText(const std::string& text)
{
    std::string kept;
    kept.reserve(text.size());
    // A refused position skips a single byte and adds one replacement. A lone lead byte followed
    // by 'a' therefore gives one replacement, then 'a'.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = xmlCharacterLength(text, at);
        if (length == 0) {
            kept += REPLACEMENT;
            ++at;
        } else {
            kept.append(text, at, length);
            at += length;
        }
    }
    return kept;
}

std::string escapeXml(const std::string& text)
{
    // Cleaned first so that escaping works on whole characters. Every byte of a multi-byte
    // character is at or above 0x80, so none of them meets an ASCII case below.
    const std::string kept = wellFormedText(text);
    std::string escaped;
    escaped.reserve(kept.size());
    for (const char c : kept) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        // As references, so that a reader keeps them in attribute values too.
        case '\t':
            escaped += "&#x9;";
            break;
        case '\n':
            escaped += "&#xA;";
            break;
        case '\r':
            escaped += "&#xD;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string validProfileNameBody(const std::string& account, const std::string& name,
                                 const std::string& profileId)
{
    return requestBody(account, {{"profilename", name}, {"profileid", profileId}});
}

std::string validProfileNameScriptBody(const std::string& account, const std::string& name)
{
    // The script's form leaves out profileid.
    return requestBody(account, {{"profilename", name}});
}

std::string createProfileNameBody(const std::string& account, const std::string& name)
{
    return requestBody(account, {{"profilename", name}});
}

std::string changeProfileNameBody(const std::string& account, const std::string& profileId,
                                  const std::string& newName)
{
    return requestBody(account, {{"profileid", profileId}, {"newprofilename", newName}});
}

std::string levelRankBody(const std::string& account, const std::string& profileId,
                          const std::string& levelName, const std::string& levelType)
{
    return requestBody(
        account, {{"profileid", profileId}, {"levelname", levelName}, {"leveltype", levelType}});
}

std::string levelScoresBody(const std::string& account, int startRank, int endRank,
                            const std::string& levelName, const std::string& levelType)
{
    return requestBody(account, {{"startrank", DOZE::intToString(startRank)},
                                 {"endrank", DOZE::intToString(endRank)},
                                 {"levelname", levelName},
                                 {"leveltype", levelType}});
}

std::string highScoreLimitsBody(const std::string& account, const std::string& name,
                                const std::string& profileId)
{
    return requestBody(account, {{"profilename", name}, {"profileid", profileId}});
}

std::string profileScoresBody(const std::string& account, const std::string& profileId)
{
    return requestBody(account, {{"profileid", profileId}});
}

std::string levelTypeText(int players, bool deadly)
{
    // players 2 with deadly true gives "two_deadly". Any player count other than 1 is written as
    // "two".
    return std::string(players == 1 ? "one" : "two") + (deadly ? "_deadly" : "");
}

void syncLevelType(const std::string& levelType, int& players, bool& deadly)
{
    // The reverse of levelTypeText, by substring: "two_deadly" gives 2 and true, and any text
    // without "two" gives one player.
    players = contains(levelType, "two") ? 2 : 1;
    deadly = contains(levelType, "deadly");
}

int judgeValidProfileName(const std::string& reply, bool& valid)
{
    // Only the exact words pass; valid is left untouched on an unexpected reply.
    if (reply != "valid" && reply != "invalid")
        return VALID_NAME_UNEXPECTED;
    valid = reply == "valid";
    return NO_ERROR;
}

NameReply judgeCreateProfileName(const std::string& reply, int& profileId)
{
    const std::string prefix = "profileid:";
    if (contains(reply, prefix.c_str())) {
        // The id follows the reply's first ten characters, wherever the word stands.
        const std::string rest = reply.size() > prefix.size() ? reply.substr(prefix.size()) : "";
        // Without clamping, an id too large for an int counts as an unexpected reply;
        // "profileid:42" gives 42.
        return readDigits(rest, false, profileId) ? NameReply::ACCEPTED : NameReply::UNEXPECTED;
    }
    return reply == "alreadyexists" ? NameReply::ALREADY_EXISTS : NameReply::UNEXPECTED;
}

NameReply judgeChangeProfileName(const std::string& reply)
{
    if (reply == "success")
        return NameReply::ACCEPTED;
    return reply == "alreadyexists" ? NameReply::ALREADY_EXISTS : NameReply::UNEXPECTED;
}

int judgeLevelRank(const std::string& reply, bool& ranked, int& rank)
{
    const std::string prefix = "rank:";
    if (contains(reply, prefix.c_str())) {
        // Unlike profile ids, ranks clamp to INT_MAX. "rank:7" gives 7, and "rank:" gives 0 with
        // ranked true.
        const std::string rest = reply.size() > prefix.size() ? reply.substr(prefix.size()) : "";
        if (!readDigits(rest, true, rank))
            return RANK_NOT_DIGITS;
        ranked = true;
        return NO_ERROR;
    }
    // "norank" is looked for only when no "rank:" appears.
    if (contains(reply, "norank")) {
        ranked = false;
        return NO_ERROR;
    }
    return RANK_UNEXPECTED;
}

int judgeSetProfileScores(const std::string& reply)
{
    // Only the exact word "success" counts.
    return reply == "success" ? NO_ERROR : SET_SCORES_UNEXPECTED;
}

bool readLevelScoreRows(const std::string& reply, int startRank, std::vector<ScoreRow>& rows)
{
    DOZE::XmlDocument document;
    document.loadString(reply);
    DOZE::XmlElement root = document.getRoot();
    if (!root.isValid())
        return false;
    // Cleared only once the root is valid, so a failed parse leaves rows as they were.
    rows.clear();
    // Counting in long long, capped at INT_MAX, keeps the numbering from overflowing when
    // startRank is near INT_MAX; every later row then shares INT_MAX.
    long long rank = startRank;
    for (DOZE::XmlElement row = root.iterateChildren(); row.isValid();
         row = root.iterateChildren()) {
        // Every child becomes a row in document order, whatever its name. With startRank 11, three
        // rows are numbered 11, 12 and 13.
        rows.push_back({static_cast<int>(rank < INT_MAX ? rank : INT_MAX), attribute(row, "name"),
                        intAttribute(row, "score")});
        ++rank;
    }
    return true;
}

int parseLevelScores(const std::string& reply, int startRank, std::vector<ScoreRow>& rows)
{
    if (!contains(reply, HIGH_SCORES_MARKER))
        return LEVEL_SCORES_NO_MARKER;
    // Read into a local vector so that rows is replaced only when every score passes. A single
    // score outside 0 to MAX_SCORE_MS refuses the whole reply as LEVEL_SCORES_BAD_ROOT.
    std::vector<ScoreRow> read;
    if (!readLevelScoreRows(reply, startRank, read))
        return LEVEL_SCORES_BAD_ROOT;
    for (const ScoreRow& row : read) {
        if (row.score < 0 || row.score > MAX_SCORE_MS)
            return LEVEL_SCORES_BAD_ROOT;
    }
    rows = std::move(read);
    return NO_ERROR;
}

bool requestFailed(int code)
{
    // Gathers the six *_FAILED codes; every other code, NO_ERROR included, gives false.
    switch (code) {
    case RANK_FAILED:
    case LEVEL_SCORES_FAILED:
    case VALID_NAME_FAILED:
    case PROFILE_SCORES_FAILED:
    case SET_SCORES_FAILED:
    case LIMITS_FAILED:
        return true;
    default:
        return false;
    }
}

int parseHighScoreLimits(const std::string& reply, HighScoreLimitsReply& limits)
{
    DOZE::XmlDocument document;
    int error = NO_ERROR;
    DOZE::XmlElement root =
        replyRoot(document, reply, LIMITS_MARKER, LIMITS_NO_MARKER, LIMITS_BAD_ROOT, error);
    if (error != NO_ERROR)
        return error;
    // Reset only after the root passes, so an error leaves limits as they were.
    limits = HighScoreLimitsReply();
    for (DOZE::XmlElement child = root.iterateChildren(); child.isValid();
         child = root.iterateChildren()) {
        const std::string name = child.getName();
        const bool isLimit = name == "highscorelimit";
        // Children with any other name are skipped.
        if (!isLimit && name != "settogoldtime")
            continue;
        ScoreLimit limit;
        limit.levelName = attribute(child, "levelname");
        limit.levelType = attribute(child, "leveltype");
        // players and deadly come from LevelProgress::HSTypeToInGame here, not from syncLevelType.
        LevelProgress::HSTypeToInGame(limit.levelType, limit.players, limit.deadly);
        if (isLimit) {
            // Only highscorelimit entries read these two attributes; settogoldtime entries keep
            // ScoreLimit's defaults for them.
            limit.beforeVersion = intAttribute(child, "beforeversion");
            limit.limitBestTime = intAttribute(child, "limitbesttime");
            limits.limits.push_back(limit);
        } else {
            limits.setToGoldTime.push_back(limit);
        }
    }
    return NO_ERROR;
}

int parseProfileScores(const std::string& reply, ProfileScores& scores)
{
    DOZE::XmlDocument document;
    int error = NO_ERROR;
    DOZE::XmlElement root = replyRoot(document, reply, HIGH_SCORES_MARKER, PROFILE_SCORES_NO_MARKER,
                                      PROFILE_SCORES_BAD_ROOT, error);
    if (error != NO_ERROR)
        return error;
    scores = ProfileScores();
    struct Group {
        const char* name;
        bool& present;
        std::vector<ServerScore>& entries;
    };
    // Each Group binds references into scores, so one loop fills hasUpdate and held from
    // hashighscores, and hasInsert and missing from nohighscores.
    for (const Group& group : {Group{"hashighscores", scores.hasUpdate, scores.held},
                               Group{"nohighscores", scores.hasInsert, scores.missing}}) {
        // The reset before the search lets each group be found from the first child. The reset
        // after it leaves root's iteration fresh for the next group.
        root.resetIterateChildren();
        DOZE::XmlElement element = root.iterateChildren(group.name);
        root.resetIterateChildren();
        // A missing group leaves its flag false and its list empty.
        if (!element.isValid())
            continue;
        group.present = true;
        for (DOZE::XmlElement level = element.iterateChildren(); level.isValid();
             level = element.iterateChildren()) {
            group.entries.push_back({attribute(level, "levelname"), attribute(level, "leveltype"),
                                     intAttribute(level, "score")});
        }
    }
    return NO_ERROR;
}

std::string levelScoreEntry(const std::string& levelName, const std::string& levelType,
                            std::optional<int> gameVersion, int score)
{
    // Level "L1" of type "one" with no version and score 5000 gives <levelscore levelname="L1"
    // leveltype="one" score="5000" />.
    std::string entry = "<levelscore";
    appendAttribute(entry, "levelname", levelName);
    appendAttribute(entry, "leveltype", levelType);
    // The gameversion attribute is left out entirely when no version is known.
    if (gameVersion)
        appendAttribute(entry, "gameversion", DOZE::intToString(*gameVersion));
    appendAttribute(entry, "score", DOZE::intToString(score));
    return entry + " />";
}

std::string updateScoresDocument(const std::string& profileId, const std::string& entries)
{
    // Profile "9" with no entries gives <updatescores><profile
    // profileid="9"></profile></updatescores>. entries is inserted as it is, being XML already.
    std::string document = "<updatescores><profile";
    appendAttribute(document, "profileid", profileId);
    return document + ">" + entries + "</profile></updatescores>";
}

std::string updateScoresBody(const std::string& profileId, const ProfileScores& scores,
                             const LocalBestQuery& localBest)
{
    // Held scores are replaced only by a faster local time; missing ones by any.
    const auto entries = [&](const std::vector<ServerScore>& levels, bool onlyFaster) {
        std::string text;
        for (const ServerScore& level : levels) {
            int players = 1;
            bool deadly = false;
            syncLevelType(level.levelType, players, deadly);
            LocalBest best;
            // Levels with no local best are left out.
            if (!localBest(level.levelName, players, deadly, best))
                continue;
            // Lower times are better. When the server holds 40000, a local 38000 is sent, while
            // 40000 or 41000 is not.
            if (onlyFaster && best.bestTime >= level.score)
                continue;
            text +=
                levelScoreEntry(level.levelName, level.levelType, best.gameVersion, best.bestTime);
        }
        return text;
    };
    std::string body;
    // A wrapper is written whenever the server sent that group, even if no level qualifies, so it
    // may be empty.
    if (scores.hasUpdate)
        body += "<update>" + entries(scores.held, true) + "</update>";
    if (scores.hasInsert)
        body += "<insert>" + entries(scores.missing, false) + "</insert>";
    return updateScoresDocument(profileId, body);
}

} // namespace ScoreProtocol

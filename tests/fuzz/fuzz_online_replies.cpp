// Judges one kind of score-server reply, chosen at build time by FUZZ_ONLINE_REPLY: 0 rank,
// 1 profile id, 2 level scores, 3 limits, 4 profile scores, whose update body must read
// back as XML with the same values. A broken expectation aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dozetext.h"
#include "dozexmldocument.h"
#include "scoreprotocol.h"

namespace {

// Prints what broke to stderr and aborts, so that libFuzzer keeps the input as a crash.
void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The text after the reply's first n characters.
std::string rest(const std::string& reply, std::size_t n)
{
    // A reply of n characters or fewer gives an empty string rather than a substr past the end.
    return reply.size() > n ? reply.substr(n) : "";
}

std::string withoutLeadingZeros(const std::string& digits)
{
    // An empty or all-zero string becomes "0"; "0042" gives "42" and "000" gives "0".
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

void fuzzRank(const std::string& reply)
{
    bool ranked = false;
    int rank = -1;
    if (ScoreProtocol::judgeLevelRank(reply, ranked, rank) != ScoreProtocol::NO_ERROR || !ranked)
        return;
    check(rank >= 0, "a rank is never negative");
    // The rank's digits are taken as everything after the reply's first five characters.
    const std::string digits = withoutLeadingZeros(rest(reply, 5));
    // Leading zeros are dropped first, so "00012" must read as rank 12. Digit strings longer than
    // ten characters are exempt, and a ten-digit value past the int range must come back as
    // 2147483647.
    check(digits.size() > 10 || DOZE::intToString(rank) == digits || rank == 2147483647,
          "a rank that fits reads as its digits, a longer one as the largest int");
}

void fuzzProfileId(const std::string& reply)
{
    int id = -1;
    if (ScoreProtocol::judgeCreateProfileName(reply, id) != ScoreProtocol::NameReply::ACCEPTED)
        return;
    check(DOZE::intToString(id) == withoutLeadingZeros(rest(reply, 10)),
          "an accepted id is exactly its digits");
}

void fuzzLevelScores(const std::string& reply)
{
    std::vector<ScoreProtocol::ScoreRow> rows;
    // The start rank runs from -1 to 5, chosen by the reply's length; a 15-byte reply gives 15 % 7
    // - 1 = 1.
    const int start = static_cast<int>(reply.size() % 7) - 1;
    if (ScoreProtocol::parseLevelScores(reply, start, rows) != ScoreProtocol::NO_ERROR)
        return;
    // Row i must carry rank start + i, so with start 1 the rows read 1, 2, 3 and so on.
    for (std::size_t i = 0; i < rows.size(); ++i)
        check(rows[i].rank == start + static_cast<int>(i), "rows are ranked in order");
}

void fuzzLimits(const std::string& reply)
{
    ScoreProtocol::HighScoreLimitsReply limits;
    if (ScoreProtocol::parseHighScoreLimits(reply, limits) != ScoreProtocol::NO_ERROR)
        return;
    // Both lists of the reply are held to the same one-or-two-players rule.
    for (const auto* list : {&limits.limits, &limits.setToGoldTime}) {
        for (const ScoreProtocol::ScoreLimit& limit : *list)
            check(limit.players == 1 || limit.players == 2, "one or two players");
    }
}

std::string attribute(const DOZE::XmlElement& element, const char* name)
{
    std::string value;
    // An attribute that is missing aborts, so every read here also proves it was written.
    check(element.queryStringAttribute(name, value) == 0, "every attribute is written");
    return value;
}

// The entries of one container of the update body against the levels they came from.
void checkEntries(DOZE::XmlElement container, const std::vector<ScoreProtocol::ServerScore>& levels)
{
    // Entries are matched to levels by position. The count is checked inside the loop against
    // overrun and after it for equality.
    std::size_t index = 0;
    for (DOZE::XmlElement entry = container.iterateChildren(); entry.isValid();
         entry = container.iterateChildren(), ++index) {
        check(index < levels.size(), "no more entries than levels");
        check(entry.getName() == "levelscore", "entries are levelscore elements");
        check(attribute(entry, "levelname") == ScoreProtocol::wellFormedText(levels[index].levelName),
              "level name reads back as well-formed text");
        check(attribute(entry, "leveltype") == ScoreProtocol::wellFormedText(levels[index].levelType),
              "level type reads back as well-formed text");
        // The expected "1" and "2" are the values the callback in fuzzProfileScores gives every
        // level.
        check(attribute(entry, "score") == "1", "score reads back");
        check(attribute(entry, "gameversion") == "2", "game version reads back");
    }
    check(index == levels.size(), "one entry per level");
}

void fuzzProfileScores(const std::string& reply)
{
    ScoreProtocol::ProfileScores scores;
    if (ScoreProtocol::parseProfileScores(reply, scores) != ScoreProtocol::NO_ERROR)
        return;
    // Every level is completed locally, faster than any server score of at least 2.
    for (ScoreProtocol::ServerScore& held : scores.held)
        held.score = 2;
    // The quote, ampersand, apostrophe and angle brackets must be escaped in the body for the id
    // to read back unchanged.
    const std::string profileId = "<id \"&'>";
    const std::string body = ScoreProtocol::updateScoresBody(
        profileId, scores, [](const std::string&, int, bool, ScoreProtocol::LocalBest& best) {
            best = {1, 2};
            return true;
        });
    DOZE::XmlDocument document;
    document.loadString(body);
    DOZE::XmlElement root = document.getRoot();
    check(root.isValid() && root.getName() == "updatescores", "the body has its root");
    // The profile must be the root's first child.
    DOZE::XmlElement profile = root.iterateChildren();
    check(profile.isValid() && profile.getName() == "profile", "the root holds the profile");
    check(attribute(profile, "profileid") == profileId, "the profile id reads back");
    bool sawUpdate = false;
    bool sawInsert = false;
    for (DOZE::XmlElement container = profile.iterateChildren(); container.isValid();
         container = profile.iterateChildren()) {
        // Only the first update and the first insert container are accepted; a repeat or any other
        // child aborts.
        if (container.getName() == "update" && !sawUpdate) {
            sawUpdate = true;
            checkEntries(container, scores.held);
        } else if (container.getName() == "insert" && !sawInsert) {
            sawInsert = true;
            checkEntries(container, scores.missing);
        } else {
            check(false, "only one update and one insert element");
        }
    }
    // A container must appear exactly when the parsed reply says there is one.
    check(sawUpdate == scores.hasUpdate && sawInsert == scores.hasInsert,
          "the containers follow the reply");
}

// Any bytes escape to text that reads back, as content and as an attribute, as the
// well-formed text, with no control character left but as a reference.
void checkEscaped(const std::string& text)
{
    const std::string kept = ScoreProtocol::wellFormedText(text);
    // Passing already well-formed text through again must change nothing.
    check(ScoreProtocol::wellFormedText(kept) == kept, "well-formed text stays as it is");
    const std::string escaped = ScoreProtocol::escapeXml(text);
    for (const char c : escaped)
        check(static_cast<unsigned char>(c) >= 0x20, "no control character in escaped text");
    DOZE::XmlDocument document;
    // The same escaped text is used both as an attribute value and as element content.
    document.loadString("<a v=\"" + escaped + "\">" + escaped + "</a>");
    DOZE::XmlElement root = document.getRoot();
    check(root.isValid(), "escaped text makes a document");
    check(attribute(root, "v") == kept, "an escaped attribute reads back");
    // Empty text is exempt from the content check.
    check(kept.empty() || root.getContent() == kept, "escaped content reads back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The size is passed explicitly, so embedded zero bytes stay in the reply.
    const std::string reply(reinterpret_cast<const char*>(data), size);
    using Judge = void (*)(const std::string&);
    // The table index is FUZZ_ONLINE_REPLY, so it must be between 0 and 4.
    constexpr Judge JUDGES[] = {fuzzRank, fuzzProfileId, fuzzLevelScores, fuzzLimits,
                                fuzzProfileScores};
    JUDGES[FUZZ_ONLINE_REPLY](reply);
    // The escape check runs on the same bytes whichever judge was built.
    checkEscaped(reply);
    return 0;
}

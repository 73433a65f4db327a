/*
 * Exercises the score-server protocol helpers: request bodies built as XML strings, escaping that
 * keeps any bytes well-formed, judging of plain-word and prefixed replies, and parsing of score
 * tables, limits and profile scores. Bodies are checked as exact strings and also by reading them
 * back through DOZE::XmlDocument, so a value must survive the round trip unchanged. The sync tests
 * call the helpers in order: parseProfileScores fills a ProfileScores, and updateScoresBody then
 * compares it with local times through the LocalBestQuery callback that LocalProgress supplies.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "dozexmldocument.h"
#include "scoreprotocol.h"

namespace {

using namespace ScoreProtocol;

TEST(ScoreProtocolTest, RequestBodiesAreTheElementsInOrder)
{
    struct Case {
        std::string body;
        std::string expected;
    };
    // Each builder writes a <request> root with its elements in a fixed order and the values
    // inserted as given. An empty regkey still yields an empty element, and the numeric ranks 3
    // and 12 are written in decimal.
    const Case cases[] = {
        {validProfileNameBody("acc", "bob", "12"),
         "<request><regkey>acc</regkey><profilename>bob</profilename><profileid>12</profileid>"
         "</request>"},
        {validProfileNameScriptBody("acc", "bob"),
         "<request><regkey>acc</regkey><profilename>bob</profilename></request>"},
        {createProfileNameBody("acc", "bob"),
         "<request><regkey>acc</regkey><profilename>bob</profilename></request>"},
        {changeProfileNameBody("acc", "12", "ann"),
         "<request><regkey>acc</regkey><profileid>12</profileid><newprofilename>ann"
         "</newprofilename></request>"},
        {levelRankBody("acc", "12", "lab1", "one_deadly"),
         "<request><regkey>acc</regkey><profileid>12</profileid><levelname>lab1</levelname>"
         "<leveltype>one_deadly</leveltype></request>"},
        {levelScoresBody("acc", 3, 12, "lab1", "two"),
         "<request><regkey>acc</regkey><startrank>3</startrank><endrank>12</endrank>"
         "<levelname>lab1</levelname><leveltype>two</leveltype></request>"},
        {highScoreLimitsBody("acc", "bob", "-1"),
         "<request><regkey>acc</regkey><profilename>bob</profilename><profileid>-1</profileid>"
         "</request>"},
        {profileScoresBody("", "7"),
         "<request><regkey></regkey><profileid>7</profileid></request>"},
    };
    // The bodies are compared as exact strings, so any change in element order or whitespace fails
    // here even where a reader would accept it.
    for (const Case& c : cases)
        EXPECT_EQ(c.body, c.expected);
}

// What a reader of the body gets back for each element.
std::vector<std::string> readBack(const std::string& body)
{
    DOZE::XmlDocument document;
    document.loadString(body);
    DOZE::XmlElement root = document.getRoot();
    std::vector<std::string> values;
    // The loop calls iterateChildren on the same root again and again, getting the next child each
    // time until an invalid element ends it. The values come out in document order.
    for (DOZE::XmlElement child = root.iterateChildren(); child.isValid();
         child = root.iterateChildren())
        values.push_back(child.getContent());
    return values;
}

TEST(ScoreProtocolTest, ValuesCannotChangeTheRequestAndReadBackTheSame)
{
    // Each name holds characters that would end or forge elements if inserted raw, or that a
    // reader could normalise. The round trip must return them byte for byte. The account "acc&"
    // also checks escaping in the regkey.
    const std::string names[] = {
        "a<b>&c",
        "</profilename><profileid>1</profileid>",
        "quote\"apos'",
        "tab\tline\ncr\r",
        "&amp; stays as typed",
        "caf\xc3\xa9",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string body = changeProfileNameBody("acc&", "12", name);
        const std::vector<std::string> expected = {"acc&", "12", name};
        EXPECT_EQ(readBack(body), expected);
    }
    // The five markup characters become named entities. The control byte 0x01 is not allowed in
    // XML 1.0, so it becomes U+FFFD rather than a reference.
    EXPECT_EQ(escapeXml("<a href=\"x\">&'\x01"),
              "&lt;a href=&quot;x&quot;&gt;&amp;&apos;\xEF\xBF\xBD");
}

// Whatever the bytes, the escaped text is well-formed XML 1.0 in UTF-8: a byte that begins
// no character of XML becomes U+FFFD.
TEST(ScoreProtocolTest, EscapedTextIsWellFormedXmlForAnyBytes)
{
    const std::string bad = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string text;
        std::string escaped;
    };
    // Tab, line feed and carriage return become numeric references, so a reader keeps them instead
    // of normalising them. Each byte of a disallowed or invalid sequence becomes its own U+FFFD.
    // For example, the three bytes of a surrogate give three replacements, and the overlong
    // two-byte slash gives two.
    const Case cases[] = {
        {"a control character", "a\x01" "b", "a" + bad + "b"},
        {"a zero byte", std::string("a\0b", 3), "a" + bad + "b"},
        {"escape and delete", "\x1b[0m\x7f", bad + "[0m" + bad},
        {"tab and line ends as references", "a\tb\nc\rd", "a&#x9;b&#xA;c&#xD;d"},
        {"two-byte characters", "caf\xC3\xA9 \xC2\xA0", "caf\xC3\xA9 \xC2\xA0"},
        {"C1 control characters", "a\xC2\x80" "b\xC2\x9F", "a" + bad + bad + "b" + bad + bad},
        {"a character cut short", "x\xC3", "x" + bad},
        {"a stray continuation byte", "\x80y", bad + "y"},
        {"an overlong slash", "\xC0\xAF", bad + bad},
        {"an overlong three-byte form", "\xE0\x80\xAF", bad + bad + bad},
        {"a surrogate", "\xED\xA0\x80", bad + bad + bad},
        {"U+FFFE", "\xEF\xBF\xBE", bad + bad + bad},
        {"U+FFFD itself", bad, bad},
        {"a four-byte character", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
        {"a byte no UTF-8 uses", "\xFF\xFE", bad + bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapeXml(c.text), c.escaped);
        // A reader gets the well-formed text back, in content and in attributes.
        const std::string body = changeProfileNameBody("acc", "12", c.text);
        // wellFormedText is the cleaned text without entity escaping, so it is what a reader
        // returns. The third value is the new name, after the regkey and the id.
        EXPECT_EQ(readBack(body)[2], wellFormedText(c.text));
        DOZE::XmlDocument document;
        // levelScoreEntry puts the text into the levelname attribute, where quotes and line ends
        // must survive attribute reading as well.
        document.loadString(levelScoreEntry(c.text, "one", std::nullopt, 1));
        std::string read;
        document.getRoot().queryStringAttribute("levelname", read);
        EXPECT_EQ(read, wellFormedText(c.text));
    }
}

TEST(ScoreProtocolTest, PlainWordRepliesAreComparedWhole)
{
    struct Case {
        std::string reply;
        int error;
        bool valid;
    };
    // Only the exact words "valid" and "invalid" set the result. A leading blank, a trailing line
    // end, capitals, an empty reply or an HTML page each give VALID_NAME_UNEXPECTED.
    const Case cases[] = {
        {"valid", NO_ERROR, true},
        {"invalid", NO_ERROR, false},
        {" valid", VALID_NAME_UNEXPECTED, false},
        {"valid\n", VALID_NAME_UNEXPECTED, false},
        {"VALID", VALID_NAME_UNEXPECTED, false},
        {"", VALID_NAME_UNEXPECTED, false},
        {"<html>500</html>", VALID_NAME_UNEXPECTED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The output starts opposite to the expected value, so the check after NO_ERROR shows the
        // call wrote it.
        bool valid = !c.valid;
        EXPECT_EQ(judgeValidProfileName(c.reply, valid), c.error);
        if (c.error == NO_ERROR) {
            EXPECT_EQ(valid, c.valid);
        }
    }
    // These replies are also matched whole. "success" alone counts, and the change-name judge adds
    // "alreadyexists" as a separate answer.
    EXPECT_EQ(judgeSetProfileScores("success"), NO_ERROR);
    EXPECT_EQ(judgeSetProfileScores("success\n"), SET_SCORES_UNEXPECTED);
    EXPECT_EQ(judgeSetProfileScores(""), SET_SCORES_UNEXPECTED);
    EXPECT_EQ(judgeChangeProfileName("success"), NameReply::ACCEPTED);
    EXPECT_EQ(judgeChangeProfileName("alreadyexists"), NameReply::ALREADY_EXISTS);
    EXPECT_EQ(judgeChangeProfileName("Success"), NameReply::UNEXPECTED);
    EXPECT_EQ(judgeChangeProfileName("alreadyexists "), NameReply::UNEXPECTED);
}

TEST(ScoreProtocolTest, RankReplies)
{
    struct Case {
        std::string reply;
        int error;
        bool ranked;
        int rank;
    };
    // Digits after "rank:" give the rank, no digits give 0, and leading zeros are read as decimal,
    // so "rank:007" gives 7. A value beyond INT_MAX is held at INT_MAX. A reply containing
    // "norank" anywhere means unranked without error. A sign or a trailing blank after the prefix
    // gives RANK_NOT_DIGITS, and other replies give RANK_UNEXPECTED.
    const Case cases[] = {
        {"rank:5", NO_ERROR, true, 5},
        {"rank:", NO_ERROR, true, 0},
        {"rank:007", NO_ERROR, true, 7},
        {"rank:2147483647", NO_ERROR, true, INT_MAX},
        // Too long for an int: the rank is as low as can be.
        {"rank:2147483648", NO_ERROR, true, INT_MAX},
        {"rank:99999999999999999999999999", NO_ERROR, true, INT_MAX},
        {"rank:-1", RANK_NOT_DIGITS, false, 0},
        {"rank:5 ", RANK_NOT_DIGITS, false, 0},
        // The number follows the reply's first five characters, wherever "rank:" stands.
        {"xrank:5", RANK_NOT_DIGITS, false, 0},
        {"rank:norank", RANK_NOT_DIGITS, false, 0},
        {"norank", NO_ERROR, false, 0},
        {"there is norank here", NO_ERROR, false, 0},
        {"no rank", RANK_UNEXPECTED, false, 0},
        {"", RANK_UNEXPECTED, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        bool ranked = !c.ranked;
        // -99 is a rank no case expects, so a matching rank shows the call wrote it. The rank is
        // compared only when the reply is ranked.
        int rank = -99;
        EXPECT_EQ(judgeLevelRank(c.reply, ranked, rank), c.error);
        if (c.error == NO_ERROR) {
            EXPECT_EQ(ranked, c.ranked);
            if (c.ranked) {
                EXPECT_EQ(rank, c.rank);
            }
        }
    }
}

TEST(ScoreProtocolTest, ProfileCreationReplies)
{
    struct Case {
        std::string reply;
        NameReply kind;
        int id;
    };
    // Unlike a rank, an id above INT_MAX is not clamped. An empty id is accepted as 0, a sign or a
    // stray letter is refused, and only the exact word "alreadyexists" reports a taken name.
    const Case cases[] = {
        {"profileid:42", NameReply::ACCEPTED, 42},
        {"profileid:", NameReply::ACCEPTED, 0},
        {"profileid:2147483647", NameReply::ACCEPTED, INT_MAX},
        // An id that does not fit cannot be kept: an error, not a wrong id.
        {"profileid:2147483648", NameReply::UNEXPECTED, 0},
        {"profileid:4x", NameReply::UNEXPECTED, 0},
        {"profileid:-4", NameReply::UNEXPECTED, 0},
        {"alreadyexists", NameReply::ALREADY_EXISTS, 0},
        {"alreadyexists ", NameReply::UNEXPECTED, 0},
        {"success", NameReply::UNEXPECTED, 0},
        {"", NameReply::UNEXPECTED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        int id = -99;
        EXPECT_EQ(judgeCreateProfileName(c.reply, id), c.kind);
        if (c.kind == NameReply::ACCEPTED) {
            EXPECT_EQ(id, c.id);
        }
    }
}

TEST(ScoreProtocolTest, LevelScoreTables)
{
    std::vector<ScoreRow> rows;
    // The reply must contain the text "<highscores>" before any parsing, or it gives
    // LEVEL_SCORES_NO_MARKER. With that text present but no parsable root, it gives
    // LEVEL_SCORES_BAD_ROOT and the rows stay empty.
    EXPECT_EQ(parseLevelScores("<scores><row name=\"a\" score=\"1\" /></scores>", 1, rows),
              LEVEL_SCORES_NO_MARKER);
    EXPECT_EQ(parseLevelScores("", 1, rows), LEVEL_SCORES_NO_MARKER);
    EXPECT_EQ(parseLevelScores("just text <highscores>", 1, rows), LEVEL_SCORES_BAD_ROOT);
    EXPECT_TRUE(rows.empty());
    // The reader keeps what it parsed of an unclosed document: a root without rows.
    rows.push_back({});
    // The row pushed first is gone after success, so a successful parse replaces the rows rather
    // than appending to them.
    EXPECT_EQ(parseLevelScores("<highscores>", 1, rows), NO_ERROR);
    EXPECT_TRUE(rows.empty());

    // Every child of the root becomes a row whatever its tag, with ranks counting up from the
    // start value 4. A missing name reads as empty, a missing score as 0, and &amp; is decoded.
    ASSERT_EQ(parseLevelScores("<highscores><row name=\"ann &amp; bob\" score=\"9000\" />"
                               "<other name=\"cy\" /><row score=\"12\" /></highscores>",
                               4, rows),
              NO_ERROR);
    ASSERT_EQ(rows.size(), 3u);
    const std::tuple<int, std::string, int> expected[] = {
        {4, "ann & bob", 9000}, {5, "cy", 0}, {6, "", 12}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::make_tuple(rows[i].rank, rows[i].name, rows[i].score), expected[i]);
    }
    // The marker is matched as the literal text "<highscores>", so a self-closed root lacks it. An
    // explicit empty root parses to no rows.
    ASSERT_EQ(parseLevelScores("<highscores />", 1, rows), LEVEL_SCORES_NO_MARKER);
    ASSERT_EQ(parseLevelScores("<highscores></highscores>", 1, rows), NO_ERROR);
    EXPECT_TRUE(rows.empty());
}

// A table's scores are times of 0 ms to a day; any other score refuses the whole reply.
TEST(ScoreProtocolTest, ScoresOutOfRangeRefuseTheTable)
{
    struct Case {
        const char* score;
        int error;
    };
    // 86400000 is 24 × 60 × 60 × 1000 ms, one day, and is still accepted. One millisecond more or
    // any negative score refuses the reply.
    const Case cases[] = {{"0", NO_ERROR},          {"86400000", NO_ERROR},
                          {"-1", LEVEL_SCORES_BAD_ROOT}, {"-2147483000", LEVEL_SCORES_BAD_ROOT},
                          {"86400001", LEVEL_SCORES_BAD_ROOT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // The pre-filled row tells replacement from refusal: only success leaves exactly the two
        // parsed rows.
        std::vector<ScoreRow> rows = {{1, "kept", 5}};
        EXPECT_EQ(parseLevelScores(std::string("<highscores><r name=\"a\" score=\"1\" />"
                                               "<r name=\"b\" score=\"") +
                                       c.score + "\" /></highscores>",
                                   1, rows),
                  c.error);
        // A refused reply leaves the rows as they were.
        EXPECT_EQ(rows.size(), c.error == NO_ERROR ? 2u : 1u);
    }
}

TEST(ScoreProtocolTest, HighScoreLimits)
{
    HighScoreLimitsReply reply;
    // This parser also checks for its own marker first. A reply without "<highscorelimits>" gives
    // LIMITS_NO_MARKER, and one with the marker that does not parse gives LIMITS_BAD_ROOT.
    EXPECT_EQ(parseHighScoreLimits("<highscores></highscores>", reply), LIMITS_NO_MARKER);
    EXPECT_EQ(parseHighScoreLimits("<<highscorelimits>", reply), LIMITS_BAD_ROOT);
    // Only highscorelimit and settogoldtime children are kept, in limits and setToGoldTime, and
    // other tags are skipped. The level type splits into players and deadly, so "two_deadly" gives
    // 2 and true.
    ASSERT_EQ(parseHighScoreLimits(
                  "<highscorelimits>"
                  "<highscorelimit levelname=\"lab1\" leveltype=\"one\" beforeversion=\"3\" "
                  "limitbesttime=\"25000\" />"
                  "<highscorelimit levelname=\"lab2\" leveltype=\"two_deadly\" />"
                  "<something levelname=\"ignored\" />"
                  "<settogoldtime levelname=\"rome1\" leveltype=\"zzz\" />"
                  "</highscorelimits>",
                  reply),
              NO_ERROR);
    ASSERT_EQ(reply.limits.size(), 2u);
    EXPECT_EQ(reply.limits[0].levelName, "lab1");
    EXPECT_EQ(reply.limits[0].players, 1);
    EXPECT_FALSE(reply.limits[0].deadly);
    EXPECT_EQ(reply.limits[0].beforeVersion, 3);
    EXPECT_EQ(reply.limits[0].limitBestTime, 25000);
    // Missing numbers count as 0.
    EXPECT_EQ(reply.limits[1].players, 2);
    EXPECT_TRUE(reply.limits[1].deadly);
    EXPECT_EQ(reply.limits[1].beforeVersion, 0);
    EXPECT_EQ(reply.limits[1].limitBestTime, 0);
    ASSERT_EQ(reply.setToGoldTime.size(), 1u);
    EXPECT_EQ(reply.setToGoldTime[0].levelName, "rome1");
    // The limits' reading: without "one" a type means two players.
    EXPECT_EQ(reply.setToGoldTime[0].players, 2);

    // A later parse leaves both lists empty here, so nothing from the previous reply carries over.
    ASSERT_EQ(parseHighScoreLimits("<highscorelimits></highscorelimits>", reply), NO_ERROR);
    EXPECT_TRUE(reply.limits.empty());
    EXPECT_TRUE(reply.setToGoldTime.empty());
}

TEST(ScoreProtocolTest, LevelTypes)
{
    // One player is written as "one" and two or three as "two", with "_deadly" appended when
    // deadly.
    EXPECT_EQ(levelTypeText(1, false), "one");
    EXPECT_EQ(levelTypeText(1, true), "one_deadly");
    EXPECT_EQ(levelTypeText(2, false), "two");
    EXPECT_EQ(levelTypeText(2, true), "two_deadly");
    EXPECT_EQ(levelTypeText(3, false), "two");
    // The sync's reading: without "two" a type means one player.
    struct Case {
        const char* type;
        int players;
        bool deadly;
    };
    // This reading differs from the limits parser: "zzz" gives 1 player here but 2 there. A bare
    // "deadly" still sets the flag.
    const Case cases[] = {
        {"one", 1, false}, {"two_deadly", 2, true}, {"zzz", 1, false}, {"deadly", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        int players = 0;
        bool deadly = !c.deadly;
        syncLevelType(c.type, players, deadly);
        EXPECT_EQ(players, c.players);
        EXPECT_EQ(deadly, c.deadly);
    }
}

// Local progress for the sync: completed timed levels by (name, players, deadly).
struct LocalProgress {
    // Keyed by level name, player count and deadly flag, the same three values the query receives.
    std::map<std::tuple<std::string, int, bool>, LocalBest> completed;

    // The callback captures this, so the LocalProgress must outlive every use of the query. It
    // fills best and returns true only for a level present in completed.
    LocalBestQuery query() const
    {
        return [this](const std::string& name, int players, bool deadly, LocalBest& best) {
            const auto found = completed.find({name, players, deadly});
            if (found == completed.end())
                return false;
            best = found->second;
            return true;
        };
    }
};

TEST(ScoreProtocolTest, TheSyncSendsOnlyFasterAndMissingLocalTimes)
{
    LocalProgress local;
    // Worked cases: lab1 ties the server's 5000 and is not sent. lab2 at 4999 goes into update
    // with version 3. lab3 is missing on the server and goes into insert with 90000 and version 4.
    // lab4 sits in the second hashighscores container, which is ignored. Neither "gone" (not
    // local) nor lab5 (not completed) is sent.
    local.completed[{"lab1", 1, false}] = {5000, 3};
    local.completed[{"lab2", 1, false}] = {4999, 3};
    local.completed[{"lab3", 2, true}] = {90000, 4};
    local.completed[{"lab4", 1, false}] = {100, 4};
    ProfileScores scores;
    ASSERT_EQ(parseProfileScores(
                  "<highscores><hashighscores>"
                  "<level levelname=\"lab1\" leveltype=\"one\" score=\"5000\" />"
                  "<level levelname=\"lab2\" leveltype=\"one\" score=\"5000\" />"
                  "<level levelname=\"gone\" leveltype=\"one\" score=\"1\" />"
                  "</hashighscores><nohighscores>"
                  "<level levelname=\"lab3\" leveltype=\"two_deadly\" />"
                  "<level levelname=\"lab5\" leveltype=\"one\" />"
                  "</nohighscores><hashighscores><level levelname=\"lab4\" leveltype=\"one\" "
                  "score=\"9\" /></hashighscores></highscores>",
                  scores),
              NO_ERROR);
    // Equal times send nothing, a millisecond faster does; missing levels go in at any time;
    // only the first container of each kind counts.
    EXPECT_EQ(updateScoresBody("77", scores, local.query()),
              "<updatescores><profile profileid=\"77\"><update>"
              "<levelscore levelname=\"lab2\" leveltype=\"one\" gameversion=\"3\" score=\"4999\" />"
              "</update><insert>"
              "<levelscore levelname=\"lab3\" leveltype=\"two_deadly\" gameversion=\"4\" "
              "score=\"90000\" />"
              "</insert></profile></updatescores>");
}

TEST(ScoreProtocolTest, TheSyncBodyKeepsOnlyTheContainersTheServerSent)
{
    LocalProgress local;
    local.completed[{"a&b", 1, false}] = {10, 1};
    struct Case {
        const char* reply;
        int error;
        std::string body;
    };
    // An empty reply still gives the profile element, with no update or insert. An empty
    // hashighscores gives an empty update element. The name a&b is decoded on parsing and escaped
    // again in the body.
    const Case cases[] = {
        {"<highscores></highscores>", NO_ERROR,
         "<updatescores><profile profileid=\"5\"></profile></updatescores>"},
        {"<highscores><nohighscores><l levelname=\"a&amp;b\" leveltype=\"one\" /></nohighscores>"
         "</highscores>",
         NO_ERROR,
         "<updatescores><profile profileid=\"5\"><insert><levelscore levelname=\"a&amp;b\" "
         "leveltype=\"one\" gameversion=\"1\" score=\"10\" /></insert></profile></updatescores>"},
        {"<highscores><hashighscores /></highscores>", NO_ERROR,
         "<updatescores><profile profileid=\"5\"><update></update></profile></updatescores>"},
        {"<scores />", PROFILE_SCORES_NO_MARKER, ""},
        {"not xml <highscores>", PROFILE_SCORES_BAD_ROOT, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ProfileScores scores;
        // ASSERT stops at the first case whose parse result differs. A body is built only after
        // NO_ERROR.
        ASSERT_EQ(parseProfileScores(c.reply, scores), c.error);
        if (c.error == NO_ERROR) {
            EXPECT_EQ(updateScoresBody("5", scores, local.query()), c.body);
        }
    }
}

} // namespace

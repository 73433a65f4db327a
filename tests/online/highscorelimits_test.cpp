// The high-score limits: their file read and written back, and the limiter on the timed
// best times of the active profile's progress.
#include "highscorelimits.h"
#include "levelprogress.h"
#include "settingstestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using settingstest::preferences;

class HighScoreLimitsTest : public settingstest::ActiveProfileTest {
protected:
    void TearDown() override
    {
        // The singleton is dropped before the base fixture's own TearDown runs, so no limits
        // instance outlives the profile setup it was built on. The next instance() then starts
        // afresh; in the first test that is what reads the file back.
        HighScoreLimits::deleteInstance();
        settingstest::ActiveProfileTest::TearDown();
    }

    // FILE_NAME is appended to the preferences string with no separator added here.
    static std::string path() { return preferences() + HighScoreLimits::FILE_NAME; }

    // A completed timed result stored by that game version.
    static LevelProgressItem& timedItem(const std::string& name, int players, bool deadly,
                                        int version, int timeMs)
    {
        // Index 1 is the timed result of the level. The limiter test writes index 0 for the
        // untimed result, which the limiter must leave alone.
        LevelProgress& progress = *LevelProgress::instance();
        progress.setProgressVars(1, name, players, deadly, true, timeMs);
        LevelProgressItem* item = progress.getLevelProgressItem(1, name, players, deadly);
        // setProgressVars takes no game version, so the version is written onto the item
        // afterwards. The returned reference points into LevelProgress's own item.
        item->gameVersion = version;
        return *item;
    }
};

// Each field has its own EXPECT, so a mismatch names the field. The fields are compared in the
// order of HighScoreLimit's aggregate initialisers: name, players, deadly, beforeGameVersion,
// limitTimeMs.
void expectLimit(const HighScoreLimit& limit, const HighScoreLimit& expected)
{
    EXPECT_EQ(limit.levelName, expected.levelName);
    EXPECT_EQ(limit.numPlayers, expected.numPlayers);
    EXPECT_EQ(limit.deadly, expected.deadly);
    EXPECT_EQ(limit.beforeGameVersion, expected.beforeGameVersion);
    EXPECT_EQ(limit.limitTimeMs, expected.limitTimeMs);
}

TEST_F(HighScoreLimitsTest, LimitsSavedAtShutdownReadBackInTheNextRun)
{
    // The list covers two cases. A level name with the XML special characters must survive
    // escaping. The same lab1 entry appears twice with different versions, and addLimit takes it,
    // unlike replaceLimits, which refuses a duplicate level. Both the count and the order must
    // come back unchanged.
    const std::vector<HighScoreLimit> limits = {
        {"lab1", 1, false, 15, 45000}, {"a&b<c>", 2, true, 3, 120}, {"lab1", 1, false, 14, 40000}};
    for (const HighScoreLimit& limit : limits)
        HighScoreLimits::instance()->addLimit(limit.levelName, limit.numPlayers, limit.deadly,
                                              limit.beforeGameVersion, limit.limitTimeMs);
    // Fetching is marked done before the save. After the reload, shouldFetchNewLimits is true
    // again, which shows the fetched flag is not part of what is stored.
    HighScoreLimits::instance()->doneFetching();
    // Deleting the instance is what writes the file; no explicit save is called.
    HighScoreLimits::deleteInstance();
    ASSERT_TRUE(settingstest::fileExists(path()));

    const HighScoreLimits& read = *HighScoreLimits::instance();
    // Fetching is of this run only.
    EXPECT_TRUE(read.shouldFetchNewLimits());
    ASSERT_EQ(read.getLimits().size(), limits.size());
    for (std::size_t i = 0; i < limits.size(); ++i)
        expectLimit(read.getLimits()[i], limits[i]);
}

// The attribute names are all lowercase. Any element other than highscorelimit is skipped. An
// entry with only a name takes these defaults: 1 player, not deadly, beforeGameVersion 0 and
// limitTimeMs 0.
TEST_F(HighScoreLimitsTest, FileAttributesAndDefaults)
{
    settingstest::writeFile(path(),
                            "<highscorelimits>"
                            "<highscorelimit levelname=\"x\" numplayers=\"2\" deadly=\"true\" "
                            "beforegameversion=\"9\" limittimems=\"1234\" />"
                            "<other levelname=\"skipped\" />"
                            "<highscorelimit levelname=\"y\" />"
                            "</highscorelimits>");
    const std::vector<HighScoreLimit>& read = HighScoreLimits::instance()->getLimits();
    ASSERT_EQ(read.size(), 2u);
    expectLimit(read[0], {"x", 2, true, 9, 1234});
    expectLimit(read[1], {"y", 1, false, 0, 0});
}

// Three unusable files: a wrong root, text that is not XML, and an empty file. Each gives an empty
// list. When the instance is deleted, the file is rewritten with the highscorelimits root but no
// entry.
TEST_F(HighScoreLimitsTest, AnotherRootOrDamageGivesNoLimitsAndTheSaveWritesTheRoot)
{
    for (const char* contents :
         {"<limits><highscorelimit levelname=\"x\" /></limits>", "not xml at all", ""}) {
        SCOPED_TRACE(contents);
        settingstest::writeFile(path(), contents);
        EXPECT_TRUE(HighScoreLimits::instance()->getLimits().empty());
        HighScoreLimits::deleteInstance();
        EXPECT_NE(settingstest::readFile(path()).find("<highscorelimits"), std::string::npos);
        // The trailing blank matters here. It makes the search find an entry element
        // ("<highscorelimit ...") but not the root "<highscorelimits".
        EXPECT_EQ(settingstest::readFile(path()).find("highscorelimit "), std::string::npos);
    }
}

// One limiter case. It holds the game version and best time of the single timed lab1 item, the
// limits to add, and the time the item should hold after runLimiter.
struct LimiterCase {
    const char* name;
    int version;
    int bestTimeMs;
    std::vector<HighScoreLimit> limits;
    int expectedMs;
};

// A limit applies only when the level, player count and deadly flag all match, the item's version
// is below beforeGameVersion, and its time is below limitTimeMs. Example: version 14 < 15 and
// 30000 < 45000, so the time is raised to 45000. At equal time (45000) or an equal version (15)
// the time is kept. With two matching limits the larger one wins in either order, giving 45000.
TEST_F(HighScoreLimitsTest, TheLimiterRaisesOnlyFasterTimesOfOlderVersions)
{
    // clang-format off
    const LimiterCase cases[] = {
        {"older and faster: raised",      14, 30000, {{"lab1", 1, false, 15, 45000}}, 45000},
        {"older and slower: kept",        14, 50000, {{"lab1", 1, false, 15, 45000}}, 50000},
        {"equal time: kept",              14, 45000, {{"lab1", 1, false, 15, 45000}}, 45000},
        {"same version: kept",            15, 30000, {{"lab1", 1, false, 15, 45000}}, 30000},
        {"other players: kept",           14, 30000, {{"lab1", 2, false, 15, 45000}}, 30000},
        {"deadly variant: kept",          14, 30000, {{"lab1", 1, true,  15, 45000}}, 30000},
        {"other level: kept",             14, 30000, {{"lob", 1, false, 15, 45000}}, 30000},
        {"two limits rising",             14, 30000, {{"lab1", 1, false, 15, 40000}, {"lab1", 1, false, 15, 45000}}, 45000},
        {"two limits falling",            14, 30000, {{"lab1", 1, false, 15, 45000}, {"lab1", 1, false, 15, 40000}}, 45000},
    };
    // clang-format on
    for (const LimiterCase& test : cases) {
        SCOPED_TRACE(test.name);
        LevelProgress::instance()->init("", "");
        LevelProgressItem& item = timedItem("lab1", 1, false, test.version, test.bestTimeMs);
        // The untimed result of the level is not the limiter's.
        LevelProgress::instance()->setProgressVars(0, "lab1", 1, false, true, 1000);
        HighScoreLimits& limits = *HighScoreLimits::instance();
        // The singleton lives across loop iterations, so the previous case's limits must be
        // cleared before this case adds its own.
        limits.resetLimits();
        for (const HighScoreLimit& limit : test.limits)
            limits.addLimit(limit.levelName, limit.numPlayers, limit.deadly,
                            limit.beforeGameVersion, limit.limitTimeMs);
        limits.runLimiter();
        EXPECT_EQ(item.time, test.expectedMs);
        // Only the time may change. The item keeps its version and completed flag.
        EXPECT_EQ(item.gameVersion, test.version);
        EXPECT_TRUE(item.completed);
        // The untimed item at 1000 ms is also older and faster than 45000, yet it must stay at
        // 1000.
        EXPECT_EQ(LevelProgress::instance()->getLevelProgressItem(0, "lab1", 1, false)->time, 1000);
    }
}

// lab1 (one player) has a bronze time of 140 s in the catalogue.
TEST_F(HighScoreLimitsTest, OnlyPlausibleLimitsAreTaken)
{
    // Each case pairs a limit with whether isPlausible accepts it. From the cases: the time must
    // lie between 0 and lab1's bronze of 140000 inclusive. The version must lie between 0 and 15,
    // so 16 and the largest int fail. The level must be in the catalogue with that player count.
    struct Case {
        const char* name;
        HighScoreLimit limit;
        bool plausible;
    };
    // clang-format off
    const Case cases[] = {
        {"a limit below bronze",            {"lab1", 1, false, 15, 45000},      true},
        {"the bronze time itself",          {"lab1", 1, false, 15, 140000},     true},
        {"a zero limit of no version",      {"lab1", 1, false, 0, 0},           true},
        {"slower than bronze",              {"lab1", 1, false, 15, 140001},     false},
        {"the largest int",                 {"lab1", 1, false, 15, 2147483647}, false},
        {"a negative time",                 {"lab1", 1, false, 15, -1},         false},
        {"on this version's own times",     {"lab1", 1, false, 16, 45000},      false},
        {"every version",                   {"lab1", 1, false, 2147483647, 45000}, false},
        {"a negative version",              {"lab1", 1, false, -1, 45000},      false},
        {"a level the catalogue lacks",     {"nosuchlevel", 1, false, 15, 1000}, false},
        {"three players",                   {"lab1", 3, false, 15, 45000},      false},
    };
    // clang-format on
    const std::vector<HighScoreLimit> held = {{"lab2", 1, false, 15, 40000}};
    // Each case checks the limit on its own and then inside a two-entry list whose first entry is
    // plausible. The list's acceptance therefore depends on the case's limit alone.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(HighScoreLimits::isPlausible(test.limit), test.plausible);
        // A list is taken whole or refused whole, the held one kept.
        HighScoreLimits& limits = *HighScoreLimits::instance();
        // The held list is rebuilt each iteration, so `held` matches it exactly whether or not the
        // previous case replaced it.
        limits.resetLimits();
        limits.addLimit("lab2", 1, false, 15, 40000);
        const std::vector<HighScoreLimit> received = {{"lab3", 1, false, 15, 60000}, test.limit};
        // replaceLimits reports whether it took the list. On refusal, getLimits must still be the
        // single lab2 limit.
        EXPECT_EQ(limits.replaceLimits(received), test.plausible);
        const std::vector<HighScoreLimit>& expected = test.plausible ? received : held;
        ASSERT_EQ(limits.getLimits().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            expectLimit(limits.getLimits()[i], expected[i]);
    }

    // One level twice is refused, whatever the values.
    HighScoreLimits& limits = *HighScoreLimits::instance();
    // Two entries count as the same level only when the name, player count and deadly flag all
    // match. Changing the player count to 2 makes the list acceptable.
    EXPECT_FALSE(limits.replaceLimits({{"lab1", 1, false, 15, 45000}, {"lab1", 1, false, 15, 40000}}));
    EXPECT_TRUE(limits.replaceLimits({{"lab1", 1, false, 15, 45000}, {"lab1", 2, false, 15, 40000}}));
    // An empty list is plausible and replaces the held limits with nothing.
    EXPECT_TRUE(limits.replaceLimits({}));
    EXPECT_TRUE(limits.getLimits().empty());
}

// A list that an earlier run stored from a hostile server raises no best time when the
// limits are run again, offline.
TEST_F(HighScoreLimitsTest, StoredImplausibleLimitsLeaveEveryBestTimeAsItWas)
{
    // Progress is reset before the three items are made, so the checks below see only these times.
    LevelProgress::instance()->init("", "");
    struct Kept {
        const char* level;
        int version;
        int timeMs;
    };
    // The three versions (14, 15 and 3) all lie below the stored beforegameversion. Every time
    // also lies below the stored limit, so each item would be raised if the stored limits were
    // applied unchecked.
    const Kept kept[] = {{"lab1", 14, 30000}, {"lab2", 15, 20000}, {"lab3", 3, 61000}};
    std::string file = "<highscorelimits>";
    for (const Kept& each : kept) {
        timedItem(each.level, 1, false, each.version, each.timeMs);
        file += std::string("<highscorelimit levelname=\"") + each.level +
                "\" numplayers=\"1\" deadly=\"false\" beforegameversion=\"2147483647\" "
                "limittimems=\"2147483647\" />";
    }
    // The file is written before this test's first instance() call, so the singleton is built by
    // reading these entries.
    settingstest::writeFile(path(), file + "</highscorelimits>");
    // No list goes through replaceLimits here. The times stay unchanged only if the plausibility
    // check also guards limits loaded from the file.
    HighScoreLimits::instance()->runLimiter();
    for (const Kept& each : kept) {
        SCOPED_TRACE(each.level);
        EXPECT_EQ(LevelProgress::instance()->getLevelProgressItem(1, each.level, 1, false)->time,
                  each.timeMs);
    }
}

} // namespace

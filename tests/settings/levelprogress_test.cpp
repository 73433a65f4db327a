/*
 * Checks the LevelProgress singleton, which keeps a profile's per-level results and reads and
 * writes them as XML in the preferences folder. Each test starts from beginSettingsTest with a
 * one-mode screen and an empty store from init. The tests build files with levelElement and
 * progressFile, load them through the store, and compare the items in order. They cover the
 * merging of timed and untimed results on load, the tc check value that guards a time, saving and
 * reading back, recording of better times, medal counts through an injected query, and profile
 * file paths. TearDown resets the static count and medal query hooks, since some tests replace
 * them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "levelprogress.h"
#include "options.h"
#include "profiles.h"
#include "settingstestsupport.h"

using settingstest::preferences;

namespace {

// One expected result. A levelType of 1 is written as "timed" and anything else as "untimed".
struct Item {
    std::string name;
    int levelType;
    int players;
    bool deadly;
    bool completed;
    int time;
    int version;
};

// Matches by value against a stored item whose fields are named numPlayers and gameVersion.
bool operator==(const Item& a, const LevelProgressItem& b)
{
    return a.name == b.name && a.levelType == b.levelType && a.players == b.numPlayers &&
           a.deadly == b.deadly && a.completed == b.completed && a.time == b.time &&
           a.version == b.gameVersion;
}

// The tc attribute is computed with intCheck from the same time and name, so a built element
// passes the load check unless a test edits it afterwards. The extra text goes just before the
// closing " />".
std::string levelElement(const Item& item, const std::string& extra = "")
{
    return "<level name=\"" + item.name + "\" gameversion=\"" + std::to_string(item.version) +
           "\" leveltype=\"" + (item.levelType == 1 ? "timed" : "untimed") +
           "\" numplayers=\"" + std::to_string(item.players) + "\" deadly=\"" +
           (item.deadly ? "true" : "false") + "\" completed=\"" +
           (item.completed ? "true" : "false") + "\" time=\"" + std::to_string(item.time) +
           "\" tc=\"" + std::to_string(LevelProgress::intCheck(item.time, item.name)) + "\"" +
           extra + " />";
}

// Wraps the elements in a levelprogress root with a high-score profile id of -1 and an empty
// high-score name.
std::string progressFile(const std::vector<Item>& items)
{
    std::string xml = "<levelprogress highscoreprofileid=\"-1\" highscorename=\"\">";
    for (const Item& item : items) {
        xml += levelElement(item);
    }
    return xml + "</levelprogress>";
}

class LevelProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Takes the fixture's screen member, which is already built when SetUp runs.
        settingstest::beginSettingsTest(screen);
        LevelProgress::instance()->init("", "");
    }
    void TearDown() override
    {
        LevelProgress::setCountsQuery(nullptr);
        LevelProgress::setMedalQuery(nullptr);
        settingstest::endSettingsTest();
    }

    // Loads the text as a progress file through the store.
    static LevelProgress& loaded(const std::string& xml)
    {
        settingstest::writeFile(preferences() + "test.xml", xml);
        LevelProgress& progress = *LevelProgress::instance();
        // Calling init again empties the store, so each case in a loop loads into no leftover
        // items.
        progress.init("", "");
        progress.load("test", false);
        return progress;
    }

    static void expectItems(const std::vector<Item>& expected)
    {
        // Items are compared in stored order: file order first, then any entries the load adds.
        const auto& items = LevelProgress::instance()->getLevelProgressProfile()->items;
        ASSERT_EQ(items.size(), expected.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            EXPECT_TRUE(expected[i] == *items[i])
                << items[i]->name << " type " << items[i]->levelType << " players "
                << items[i]->numPlayers << " completed " << items[i]->completed << " time "
                << items[i]->time << " version " << items[i]->gameVersion;
        }
    }

    // A single 1920x1080 32-bit mode is all the settings setup needs here.
    const FakeScreen screen{1920, 1080, {{1920, 1080, 32}}};
};

// The time stored for an item with no recorded time, and the value that replaces a time whose
// check fails.
const int NONE = LevelProgressItem::NO_TIME;

// Results are merged per name, player count and deadly flag. A completed untimed result without a
// timed match gains a timed copy, appended after the file's items. Otherwise the lower completed
// time, together with its version and completion, is copied onto the other result of the pair. For
// example, timed 120000 unfinished (version 15) plus untimed 90000 completed (version 12) gives
// timed 90000, completed, version 12.
TEST_F(LevelProgressTest, TimedAndUntimedResultsMerge)
{
    struct Case {
        const char* name;
        std::vector<Item> file;
        std::vector<Item> merged;
    };
    const Case cases[] = {
        {"a completed untimed result gains a timed twin",
         {{"rome", 0, 1, false, true, 90000, 12}},
         {{"rome", 0, 1, false, true, 90000, 12}, {"rome", 1, 1, false, true, 90000, 12}}},
        {"an unfinished untimed result stays alone",
         {{"rome", 0, 1, false, false, NONE, 12}},
         {{"rome", 0, 1, false, false, NONE, 12}}},
        {"the better untimed time goes to the timed result",
         {{"rome", 1, 1, false, false, 120000, 15}, {"rome", 0, 1, false, true, 90000, 12}},
         {{"rome", 1, 1, false, true, 90000, 12}, {"rome", 0, 1, false, true, 90000, 12}}},
        {"the better timed time goes to the untimed result",
         {{"rome", 0, 1, true, false, 90000, 12}, {"rome", 1, 1, true, true, 80000, 15}},
         {{"rome", 0, 1, true, true, 80000, 15}, {"rome", 1, 1, true, true, 80000, 15}}},
        {"equal times keep their versions",
         {{"rome", 0, 2, false, true, 70000, 12}, {"rome", 1, 2, false, false, 70000, 15}},
         {{"rome", 0, 2, false, true, 70000, 12}, {"rome", 1, 2, false, true, 70000, 15}}},
        {"two unfinished results change nothing",
         {{"rome", 0, 1, false, false, 50000, 12}, {"rome", 1, 1, false, false, 60000, 15}},
         {{"rome", 0, 1, false, false, 50000, 12}, {"rome", 1, 1, false, false, 60000, 15}}},
        {"a timed result alone stays alone",
         {{"rome", 1, 1, false, true, 60000, 15}},
         {{"rome", 1, 1, false, true, 60000, 15}}},
        {"player counts and deadly variants are merged apart",
         {{"egypt", 0, 1, false, true, 40000, 13},
          {"egypt", 1, 2, false, true, 30000, 15},
          {"egypt", 1, 1, true, true, 20000, 15}},
         {{"egypt", 0, 1, false, true, 40000, 13},
          {"egypt", 1, 2, false, true, 30000, 15},
          {"egypt", 1, 1, true, true, 20000, 15},
          {"egypt", 1, 1, false, true, 40000, 13}}},
        {"names are merged in ascending order",
         {{"zoo", 0, 1, false, true, 1000, 11}, {"ant", 0, 1, false, true, 2000, 12}},
         {{"zoo", 0, 1, false, true, 1000, 11},
          {"ant", 0, 1, false, true, 2000, 12},
          {"ant", 1, 1, false, true, 2000, 12},
          {"zoo", 1, 1, false, true, 1000, 11}}},
        {"a later result of the same mode is the one merged",
         {{"rome", 1, 1, false, true, 50000, 15},
          {"rome", 1, 1, false, false, 90000, 14},
          {"rome", 0, 1, false, true, 70000, 12}},
         {{"rome", 1, 1, false, true, 50000, 15},
          {"rome", 1, 1, false, true, 70000, 12},
          {"rome", 0, 1, false, true, 70000, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case list is a static array, so its order is the order the cases run in. Each load
        // starts from an empty store.
        loaded(progressFile(c.file));
        expectItems(c.merged);
    }
}

TEST_F(LevelProgressTest, CheckValueRejectsAnEditedTime)
{
    const Item item{"rome", 1, 1, false, true, 90000, 15};
    struct Case {
        const char* name;
        std::string element;
        int time;
    };
    const std::string genuine = levelElement(item);
    std::string edited = genuine;
    // The replaced text, time="90000", is 12 characters long. The one at 413, name="rome", is 11.
    edited.replace(edited.find("time=\"90000\""), 12, "time=\"10000\"");
    std::string lowered = genuine;
    lowered.replace(lowered.find("time=\"90000\""), 12, "time=\"89999\"");
    std::string renamed = genuine;
    renamed.replace(renamed.find("name=\"rome\""), 11, "name=\"dome\"");
    std::string checkless = genuine;
    // Removes everything from the space before tc= up to the closing " />", so the element simply
    // lacks the attribute.
    checkless.erase(checkless.find(" tc="), checkless.find(" />") - checkless.find(" tc="));
    const Case cases[] = {
        {"genuine", genuine, 90000},
        {"time edited", edited, NONE},
        {"time lowered by one", lowered, NONE},
        {"first letter of the name edited", renamed, NONE},
        {"check value missing", checkless, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelProgress& progress = loaded("<levelprogress>" + c.element + "</levelprogress>");
        const auto& items = progress.getLevelProgressProfile()->items;
        ASSERT_EQ(items.size(), 1u);
        // A failed check sets only the time to NONE. The completed flag and the version checked
        // below are kept as read.
        EXPECT_EQ(items[0]->time, c.time);
        // The other attributes stand.
        EXPECT_TRUE(items[0]->completed);
        EXPECT_EQ(items[0]->gameVersion, 15);
    }
}

TEST_F(LevelProgressTest, CheckValueDependsOnTimeAndFirstLetter)
{
    // The check value changes with the time and with the first character of the name, but not with
    // the rest of the name: "rome" and "rain" give the same value.
    EXPECT_NE(LevelProgress::intCheck(1000, "rome"), LevelProgress::intCheck(1001, "rome"));
    EXPECT_NE(LevelProgress::intCheck(1000, "rome"), LevelProgress::intCheck(1000, "dome"));
    EXPECT_EQ(LevelProgress::intCheck(1000, "rome"), LevelProgress::intCheck(1000, "rain"));
    // An empty name still yields a value, and it differs from the value for a name starting with
    // byte 1.
    EXPECT_NE(LevelProgress::intCheck(1000, ""), LevelProgress::intCheck(1000, "\x01"));
}

TEST_F(LevelProgressTest, FileAttributesRead)
{
    LevelProgress& progress = loaded(
        "<levelprogress highscoreprofileid=\"77\" highscorename=\"gooey\">"
        "<level name=\"a\" leveltype=\"Timed\" time=\"" + std::to_string(NONE) + "\" tc=\"" +
        std::to_string(LevelProgress::intCheck(NONE, "a")) + "\" />"
        "<level name=\"b\" leveltype=\"timed\" numplayers=\"2\" deadly=\"true\" />"
        "<note name=\"c\" />"
        "</levelprogress>");
    EXPECT_EQ(progress.getLevelProgressProfile()->highScoreProfileId, 77);
    EXPECT_EQ(progress.getLevelProgressProfile()->highScoreName, "gooey");
    // Written before the account was stored: read as none.
    EXPECT_EQ(progress.getLevelProgressProfile()->highScoreAccount, "");
    // The expected rows show the defaults for missing attributes: one player, not deadly, not
    // completed, time NONE and version 0. The note element is skipped.
    expectItems({{"a", 0, 1, false, false, NONE, 0}, {"b", 1, 2, true, false, NONE, 0}});
}

TEST_F(LevelProgressTest, WrongRootOrMissingFileChangesNothing)
{
    LevelProgress& progress = *LevelProgress::instance();
    // Items recorded through setProgressVars carry version 15, as the expected row shows.
    progress.setProgressVars(1, "kept", 1, false, true, 1234);
    // A root other than levelprogress and text that is not XML both leave the store as it was, and
    // so does a missing file.
    for (const std::string& xml : {std::string("<midlevelprogress><level name=\"x\" /></midlevelprogress>"),
                                  std::string("garbage")}) {
        settingstest::writeFile(preferences() + "test.xml", xml);
        progress.load("test", false);
        expectItems({{"kept", 1, 1, false, true, 1234, 15}});
    }
    progress.load("missing", false);
    expectItems({{"kept", 1, 1, false, true, 1234, 15}});
}

TEST_F(LevelProgressTest, SavedProgressReadsBack)
{
    LevelProgress& progress = *LevelProgress::instance();
    progress.getLevelProgressProfile()->highScoreProfileId = 5;
    // Characters that XML must escape, in both the name and the account, have to survive the save
    // and load unchanged.
    progress.getLevelProgressProfile()->highScoreName = "a<b>&\"c\"";
    progress.getLevelProgressProfile()->highScoreAccount = "acc&1";
    progress.setProgressVars(1, "rome", 1, false, true, 65432);
    progress.setProgressVars(0, "egypt", 2, true, true, 7000);
    ASSERT_TRUE(progress.save("saved"));
    progress.init("", "");
    progress.load("saved", false);
    EXPECT_EQ(progress.getLevelProgressProfile()->highScoreProfileId, 5);
    EXPECT_EQ(progress.getLevelProgressProfile()->highScoreName, "a<b>&\"c\"");
    EXPECT_EQ(progress.getLevelProgressProfile()->highScoreAccount, "acc&1");
    // Egypt was saved as a completed untimed result only, so reading it back appends its timed
    // copy.
    expectItems({{"rome", 1, 1, false, true, 65432, 15},
                 {"egypt", 0, 2, true, true, 7000, 15},
                 {"egypt", 1, 2, true, true, 7000, 15}});
}

TEST_F(LevelProgressTest, RecordingKeepsOnlyBetterTimes)
{
    LevelProgress& progress = *LevelProgress::instance();
    progress.setProgressVars(1, "rome", 1, false, true, 60000);
    // A stored version of 9 makes it visible whether a later recording replaces the item's data.
    progress.getLevelProgressItem(1, "rome", 1, false)->gameVersion = 9;
    struct Step {
        int time;
        int expectedTime;
        int expectedVersion;
    };
    // An equal or slower time leaves both the time and the version alone. Only a strictly lower
    // time replaces them, and it brings version 15.
    const Step steps[] = {{60000, 60000, 9}, {70000, 60000, 9}, {59999, 59999, 15}};
    for (const Step& step : steps) {
        progress.setProgressVars(1, "rome", 1, false, true, step.time);
        bool completed = false;
        int time = 0;
        progress.getProgressVars(1, "rome", 1, false, completed, time);
        EXPECT_TRUE(completed);
        EXPECT_EQ(time, step.expectedTime);
        EXPECT_EQ(progress.getLevelProgressItem(1, "rome", 1, false)->gameVersion,
                  step.expectedVersion);
    }
    bool completed = true;
    int time = 5;
    // Asking about a player count with no result reports not completed and a time of 0,
    // overwriting the values passed in.
    progress.getProgressVars(1, "rome", 2, false, completed, time);
    EXPECT_FALSE(completed);
    EXPECT_EQ(time, 0);

    // When the counts query returns false, nothing is recorded and no item is created.
    LevelProgress::setCountsQuery([] { return false; });
    progress.setProgressVars(1, "cheated", 1, false, true, 10);
    EXPECT_EQ(progress.getLevelProgressItem(1, "cheated", 1, false), nullptr);
}

TEST_F(LevelProgressTest, CompletionStatsCountMedals)
{
    // Medal limits: gold up to 10 s, silver up to 20 s, bronze up to 30 s.
    LevelProgress::setMedalQuery([](const std::string&, int, bool, int time) {
        // Returns 0 for gold, 1 for silver, 2 for bronze and 3 for no medal.
        return time <= 10000 ? 0 : time <= 20000 ? 1 : time <= 30000 ? 2 : 3;
    });
    LevelProgress& progress = *LevelProgress::instance();
    auto& items = progress.getLevelProgressProfile()->items;
    const Item rows[] = {
        {"gold", 1, 1, false, true, 9000, 15},
        {"silver", 1, 1, false, true, 15000, 15},
        {"bronze", 1, 1, false, true, 25000, 15},
        {"slow", 1, 1, false, true, 45000, 15},
        {"unfinished gold", 1, 1, false, false, 5000, 15},
        {"untimed", 0, 1, false, true, NONE, 15},
        {"untimed open", 0, 1, false, false, NONE, 15},
        {"two gold", 1, 2, false, true, 1000, 15},
        {"two untimed", 0, 2, true, true, NONE, 15},
        {"three players", 1, 3, false, true, 16000, 15},
    };
    for (const Item& row : rows) {
        auto item = std::make_unique<LevelProgressItem>();
        item->name = row.name;
        item->levelType = row.levelType;
        item->numPlayers = row.players;
        item->deadly = row.deadly;
        item->completed = row.completed;
        item->time = row.time;
        items.push_back(std::move(item));
    }
    // The medal totals are cumulative: the silver count includes gold and the bronze count
    // includes both. Rows with more than one player count toward the two-player totals, which is
    // why the three-player row at 16000 adds one to the two-player completed, silver and bronze
    // counts.
    progress.calcLevelCompletionStats();
    EXPECT_EQ(progress.getNumSingleTimedCompleted(), 4);
    EXPECT_EQ(progress.getNumSingleGoldTimed(), 2);
    EXPECT_EQ(progress.getNumSingleSilverTimed(), 3);
    EXPECT_EQ(progress.getNumSingleBronzeTimed(), 4);
    EXPECT_EQ(progress.getNumSingleUntimed(), 1);
    EXPECT_EQ(progress.getNumTwoTimedCompleted(), 2);
    EXPECT_EQ(progress.getNumTwoGoldTimed(), 1);
    EXPECT_EQ(progress.getNumTwoSilverTimed(), 2);
    EXPECT_EQ(progress.getNumTwoBronzeTimed(), 2);
    EXPECT_EQ(progress.getNumTwoUntimed(), 1);
}

TEST_F(LevelProgressTest, MainGameIsCompletedByItsLastLevel)
{
    LevelProgress& progress = *LevelProgress::instance();
    EXPECT_FALSE(LevelProgress::getCompletedMainGame(1, 1));
    // A deadly completion of the last level does not complete the main game. The non-deadly one at
    // 573 does, and only for the arguments 1, 1.
    progress.setProgressVars(1, "futurefull", 1, true, true, 1000);
    EXPECT_FALSE(LevelProgress::getCompletedMainGame(1, 1));
    progress.setProgressVars(1, "futurefull", 1, false, true, 1000);
    EXPECT_TRUE(LevelProgress::getCompletedMainGame(1, 1));
    EXPECT_FALSE(LevelProgress::getCompletedMainGame(0, 1));
    EXPECT_FALSE(LevelProgress::getCompletedMainGame(1, 2));
}

TEST(LevelProgressRules, HighScoreTypes)
{
    struct Case {
        const char* text;
        int players;
        bool deadly;
    };
    // The text yields one player when it contains "one" and two otherwise, and deadly when it
    // contains "deadly". An empty text gives two players, not deadly.
    const Case cases[] = {{"oneplayer", 1, false},      {"twoplayerdeadly", 2, true},
                          {"oneplayerdeadly", 1, true}, {"", 2, false},
                          {"twodeadlyone", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int players = 0;
        // Both outputs are seeded with the opposite of the expected value, so each case shows that
        // HSTypeToInGame assigns them.
        bool deadly = !c.deadly;
        LevelProgress::HSTypeToInGame(c.text, players, deadly);
        EXPECT_EQ(players, c.players);
        EXPECT_EQ(deadly, c.deadly);
    }
}

TEST_F(LevelProgressTest, TheProfileFileLoadsWhetherOrNotItsEatenTotalsAreThere)
{
    LevelProgress& progress = *LevelProgress::instance();
    // Initialising for a profile with no files leaves an empty store that still reports itself
    // initialised.
    progress.init("Al", "");
    EXPECT_TRUE(progress.isInitialized());
    expectItems({});

    const std::string file = progressFile({{"rome", 1, 1, false, true, 42000, 15}});
    // The profile's progress file loads whether or not its eaten file exists.
    settingstest::writeFile(Profiles::getFilePath("Al", Profiles::FILE_PROGRESS), file);
    ASSERT_FALSE(settingstest::fileExists(Profiles::getFilePath("Al", Profiles::FILE_EATEN)));
    progress.init("Al", "");
    expectItems({{"rome", 1, 1, false, true, 42000, 15}});

    settingstest::writeFile(Profiles::getFilePath("Al", Profiles::FILE_EATEN), "<eatenentities/>");
    progress.init("Al", "");
    expectItems({{"rome", 1, 1, false, true, 42000, 15}});

    // Without a profile name, a path prefix names the file.
    settingstest::writeFile(preferences() + "oldpr.xml", file);
    // With an empty profile name, the file name is the given prefix plus pr.xml in the preferences
    // folder.
    progress.init("", "old");
    expectItems({{"rome", 1, 1, false, true, 42000, 15}});
}

TEST_F(LevelProgressTest, FinishSavesTheActiveProfileOnly)
{
    LevelProgress& progress = *LevelProgress::instance();
    progress.setProgressVars(1, "rome", 1, false, true, 1000);
    // With no active profile, finish clears the initialised state but writes no progress file to
    // the preferences folder.
    progress.finish();
    EXPECT_FALSE(progress.isInitialized());
    for (const std::string& file : settingstest::preferenceFiles()) {
        EXPECT_EQ(file.find("pr.xml"), std::string::npos) << file;
    }

    Profiles::instance()->addProfile("Al");
    Profiles::instance()->setActiveProfile("Al");
    progress.setProgressVars(1, "rome", 1, false, true, 1000);
    // Once a profile is active, finish saves to that profile's progress path and empties the
    // items.
    progress.finish();
    EXPECT_TRUE(settingstest::fileExists(Profiles::getFilePath("Al", Profiles::FILE_PROGRESS)));
    EXPECT_TRUE(progress.getLevelProgressProfile()->items.empty());
}

} // namespace

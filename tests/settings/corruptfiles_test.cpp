/*
 * Saved option, profile, level-progress, resume-point and player-map files are written whole, then
 * reread after being cut, replaced by random bytes or put under a wrong root. After each damaged
 * read, every setting must stay in its valid range. For truncated files, each field must read as
 * either the value written or the store's default. Elements that ended before the cut must
 * survive: completeElements counts them for the XML stores, and recorded byte offsets do the same
 * for the binary player map. The fixture gives the settings a fake screen with three modes and
 * deletes the player-map singleton after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>

#include "debugfile.h"
#include "displaymodes.h"
#include "gamecenterprofilemapper.h"
#include "hostilexml.h"
#include "levelprogress.h"
#include "midlevelprogress.h"
#include "options.h"
#include "profiles.h"
#include "settingstestsupport.h"
#include "threadcpuclock.h"

using settingstest::int32Bytes;
using settingstest::preferences;
using settingstest::stringBytes;
using settingstest::writeFile;

namespace {

// Tests pick checks by label: "cut" prefixes mark truncations, and "wrong root", "huge count" and
// "negative count" are matched exactly.
struct Corruption {
    std::string label;
    std::string bytes;
};

// Every truncation of the valid file, random files, and the valid file under a wrong root
// element (when one is given).
std::vector<Corruption> corruptionsOf(const std::string& valid, const std::string& rootName = "")
{
    std::vector<Corruption> corruptions;
    // Lengths stop one short of the file, so the whole file is never among the cuts. "cut at 0" is
    // the empty file.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        corruptions.push_back({"cut at " + std::to_string(length), valid.substr(0, length)});
    }
    // The fixed seed gives the same 40 random files on every run, so a failure can be reproduced.
    std::mt19937 random(97);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(1, 300);
    for (int i = 0; i < 40; ++i) {
        std::string bytes(static_cast<std::size_t>(size(random)), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(byte(random));
        }
        // Half of them look like the file's own start.
        if (i % 2 == 1) {
            // For odd i, the random tail follows the first third of the valid file, so a reader
            // gets past the file's start before meeting garbage.
            bytes = valid.substr(0, valid.size() / 3) + bytes;
        }
        corruptions.push_back({"random " + std::to_string(i), bytes});
    }
    if (!rootName.empty()) {
        std::string wrongRoot = valid;
        // Every occurrence is replaced, the closing tag included, so the wrong-root text stays
        // well formed. Only its root name differs.
        for (std::size_t at = wrongRoot.find(rootName); at != std::string::npos;
             at = wrongRoot.find(rootName, at + 1)) {
            wrongRoot.replace(at, rootName.size(), "notmyroot");
        }
        corruptions.push_back({"wrong root", wrongRoot});
    }
    return corruptions;
}

bool isTruncation(const Corruption& corruption)
{
    // rfind with start position 0 only matches at the front, so this is a prefix test.
    return corruption.label.rfind("cut", 0) == 0;
}

// How many elements of the given tag are complete within the first length bytes.
int completeElements(const std::string& file, std::size_t length, const std::string& tag)
{
    int count = 0;
    // The trailing space in "<tag " keeps "level" from matching "<levelprogress". Only
    // self-closing elements are counted. For example, "<level ... />" starting at byte 10 with
    // "/>" at byte 40 counts once length reaches 42.
    for (std::size_t at = file.find("<" + tag + " "); at != std::string::npos;
         at = file.find("<" + tag + " ", at + 1)) {
        const std::size_t end = file.find("/>", at);
        count += end != std::string::npos && end + 2 <= length ? 1 : 0;
    }
    return count;
}

class CorruptFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settingstest::beginSettingsTest(screen);
    }
    void TearDown() override
    {
        GameCenterProfileMapper::deleteInstance();
        settingstest::endSettingsTest();
    }

    // The tests below treat 1920 x 1080 as the default mode the options fall back to.
    const FakeScreen screen{1920, 1080, {{1024, 768, 32}, {1280, 720, 32}, {1920, 1080, 32}}};
};

template <typename T>
void expectOriginalOrDefault(const T& read, const T& original, const T& fallback, const char* field)
{
    EXPECT_TRUE(read == original || read == fallback) << field << " read as " << read;
}

TEST_F(CorruptFilesTest, OptionsKeepWhatIsReadable)
{
    settingstest::restartOptions(screen);
    Options& written = *Options::instance();
    // Every value written here differs from its fallback in the checks below, so a read value
    // shows which one it came from.
    written.setSaveWidth(1280);
    written.setSaveHeight(720);
    written.setMusicVolume(0.125);
    written.setSoundEffectVolume(0.25);
    written.setMouseSensitivity(0.75);
    written.setControlMethod(Options::CONTROL_SLIDE);
    written.setHighDetail(true);
    written.increaseNumLevelsPlayed();
    written.setTiltSensitivity(0.5);
    written.writeXML();
    std::string valid = settingstest::readFile(written.getPathname());
    // The written file holds the cursor as true, the same as the fallback, so the text is changed
    // to false to tell a read value from a default.
    const std::string cursorOn = "customcursor=\"true\"";
    ASSERT_NE(valid.find(cursorOn), std::string::npos);
    valid.replace(valid.find(cursorOn), cursorOn.size(), "customcursor=\"false\"");
    // Each restart that reads the file counts one more run than was stored, which is why
    // runsBefore + 1 is the expected read value and 1 the fallback.
    const int runsBefore = written.getNumRuns();

    for (const Corruption& corruption : corruptionsOf(valid)) {
        SCOPED_TRACE(corruption.label);
        writeFile(preferences() + "options.xml", corruption.bytes);
        settingstest::restartOptions(screen);
        const Options& o = *Options::instance();
        // These range checks hold for every corruption. Random and wrong-root files get nothing
        // more.
        EXPECT_TRUE(DisplayModes::instance()->isValidResolution(o.getWidth(), o.getHeight(),
                                                                o.getUseDepth(), o.getWindowed()));
        EXPECT_TRUE(o.getMusicVolume() >= 0.0 && o.getMusicVolume() <= 1.0);
        if (!isTruncation(corruption)) {
            continue;
        }
        const bool originalMode = o.getWidth() == 1280 && o.getHeight() == 720;
        const bool defaultMode = o.getWidth() == 1920 && o.getHeight() == 1080;
        // Width and height are checked as a pair: a cut may not leave the original width beside
        // the default height.
        EXPECT_TRUE(originalMode || defaultMode) << o.getWidth() << "x" << o.getHeight();
        expectOriginalOrDefault(o.getMusicVolume(), 0.125, 0.55, "music volume");
        expectOriginalOrDefault(o.getSoundEffectVolume(), 0.25, 0.55, "effect volume");
        expectOriginalOrDefault(o.getMouseSensitivity(), 0.75, 0.5, "sensitivity");
        expectOriginalOrDefault(o.getControlMethod(), static_cast<int>(Options::CONTROL_SLIDE),
                                static_cast<int>(Options::CONTROL_MOUSE_KEYBOARD), "control");
        expectOriginalOrDefault(o.getHighDetail(), true, false, "high detail");
        expectOriginalOrDefault(o.getCustomCursor(), false, true, "custom cursor");
        expectOriginalOrDefault(o.getNumLevelsPlayed(), 1, 0, "levels played");
        expectOriginalOrDefault(o.getTiltSensitivity(), 0.5, 0.271, "tilt");
        expectOriginalOrDefault(o.getNumRuns(), runsBefore + 1, 1, "runs");
    }
    // The whole file still reads whole.
    writeFile(preferences() + "options.xml", valid);
    settingstest::restartOptions(screen);
    EXPECT_EQ(Options::instance()->getWidth(), 1280);
    EXPECT_DOUBLE_EQ(Options::instance()->getMusicVolume(), 0.125);
    EXPECT_EQ(Options::instance()->getNumRuns(), runsBefore + 1);
    EXPECT_FALSE(Options::instance()->getCustomCursor());
}

// An options file that the XML reader refuses for its shape (TinyXML crashed on the nesting at
// every start, and took seconds on the attributes) is damaged: logged, the defaults kept.
TEST_F(CorruptFilesTest, OptionsNestedOrAttributedPastTheReadersBoundsKeepTheDefaults)
{
    // Both hostile texts start with the same head asking for 1280 x 720. The checks below expect
    // 1920 x 1080 instead, showing nothing of the head was taken.
    const std::string head = "<options ver13=\"true\"><display width=\"1280\" height=\"720\"";
    for (const std::string& bytes : {hostilexml::nested(head + "/>"),
                                     hostilexml::attributed(head, "</options>")}) {
        SCOPED_TRACE(bytes.substr(0, 80));
        writeFile(preferences() + "options.xml", bytes);
        const auto start = ThreadCpuClock::now();
        settingstest::restartOptions(screen);
        // Half of what TinyXML took on the attributes (24 s).
        EXPECT_LT(ThreadCpuClock::now() - start, std::chrono::seconds(12));
        const Options& o = *Options::instance();
        EXPECT_EQ(o.getWidth(), 1920);
        EXPECT_EQ(o.getHeight(), 1080);
        EXPECT_DOUBLE_EQ(o.getMusicVolume(), 0.55);
        // A run count of 1 shows the stored run count was not read either.
        EXPECT_EQ(o.getNumRuns(), 1);
        const std::string log = settingstest::readFile(DebugFile::instance()->getPath());
        EXPECT_NE(log.find("options.xml is damaged; nothing of it is read"), std::string::npos);
    }
}

TEST_F(CorruptFilesTest, ProfilesKeepTheCompleteEntries)
{
    // The name with "<" must go through XML escaping, so a cut can land inside its escaped form.
    const std::vector<std::string> names = {"Al", "Bo", "Cy <3", "Dee", "Eve"};
    Profiles& written = *Profiles::instance();
    for (const std::string& name : names) {
        written.addProfile(name);
    }
    written.setActiveProfile("Cy <3");
    ASSERT_TRUE(written.writeXML());
    const std::string path = written.getPathname();
    const std::string valid = settingstest::readFile(path);

    for (const Corruption& corruption : corruptionsOf(valid)) {
        SCOPED_TRACE(corruption.label);
        writeFile(path, corruption.bytes);
        Profiles::deleteInstance();
        const Profiles& read = *Profiles::instance();
        const auto& list = read.getProfileNames();
        // An empty list must leave no active profile. Otherwise, the active name must be an
        // existing profile, even when the cut dropped "Cy <3".
        EXPECT_TRUE(list.empty() ? !read.hasActiveProfile() : read.profileExists(read.getActiveProfile()));
        if (isTruncation(corruption)) {
            ASSERT_LE(list.size(), names.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Read names match the written ones in order, so a cut keeps a leading run of the
                // list.
                EXPECT_EQ(list[i], names[i]);
            }
            const int complete = completeElements(valid, corruption.bytes.size(), "profile");
            // Complete elements are a lower bound: a profile cut after its name may still be read.
            EXPECT_GE(static_cast<int>(list.size()), complete);
        }
    }
}

struct ProgressRow {
    const char* name;
    int levelType;
    int players;
    bool deadly;
    bool completed;
    int time;
};

TEST_F(CorruptFilesTest, LevelProgressKeepsTheCompleteLevels)
{
    // Each row has its own time, name and flag mix, so a field read from the wrong row would show.
    const ProgressRow rows[] = {
        {"rome", 1, 1, false, true, 61000},  {"egypt", 0, 2, true, true, 72000},
        {"dino", 1, 2, false, false, 83000}, {"future", 0, 1, true, true, 94000},
        {"moon", 1, 1, true, true, 105000},
    };
    LevelProgress& progress = *LevelProgress::instance();
    progress.init("", "");
    progress.getLevelProgressProfile()->highScoreProfileId = 31;
    for (const ProgressRow& row : rows) {
        progress.setProgressVars(row.levelType, row.name, row.players, row.deadly, row.completed,
                                 row.time);
    }
    ASSERT_TRUE(progress.writeXML("test.xml"));
    const std::string valid = settingstest::readFile(preferences() + "test.xml");

    // Passing the root name adds the "wrong root" case, which must yield no items at all.
    for (const Corruption& corruption : corruptionsOf(valid, "levelprogress")) {
        SCOPED_TRACE(corruption.label);
        writeFile(preferences() + "test.xml", corruption.bytes);
        progress.init("", "");
        progress.readXML("test.xml", false);
        const auto& items = progress.getLevelProgressProfile()->items;
        // Whatever was read saves as a whole file again.
        EXPECT_TRUE(progress.writeXML("rewritten.xml"));
        if (corruption.label == "wrong root") {
            EXPECT_TRUE(items.empty());
        }
        if (!isTruncation(corruption)) {
            continue;
        }
        ASSERT_LE(items.size(), std::size(rows));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ProgressRow& row = rows[i];
            const LevelProgressItem& item = *items[i];
            // Each field is either the written value or its default: an empty name, type 0, one
            // player, false flags or NO_TIME.
            expectOriginalOrDefault(item.name, std::string(row.name), std::string(), "name");
            expectOriginalOrDefault(item.levelType, row.levelType, 0, "type");
            expectOriginalOrDefault(item.numPlayers, row.players, 1, "players");
            expectOriginalOrDefault(item.deadly, row.deadly, false, "deadly");
            expectOriginalOrDefault(item.completed, row.completed, false, "completed");
            expectOriginalOrDefault(item.time, row.time, LevelProgressItem::NO_TIME, "time");
        }
        const int complete = completeElements(valid, corruption.bytes.size(), "level");
        ASSERT_GE(static_cast<int>(items.size()), complete);
        // A level that closed before the cut must be read with its exact name and time, not a
        // default.
        for (int i = 0; i < complete; ++i) {
            EXPECT_EQ(items[i]->name, rows[i].name);
            EXPECT_EQ(items[i]->time, rows[i].time);
        }
    }
}

TEST_F(CorruptFilesTest, MidLevelProgressKeepsTheCompletePoints)
{
    MidLevelProgress& progress = *MidLevelProgress::instance();
    const char* const stages[] = {"rome1b", "egypt1c", "dino3", "future2"};
    // Point i has types 0 and 1 alternating, players 1 and 2 alternating, and a time of 10.5 × (i
    // + 1): 10.5, 21, 31.5 and 42.
    for (int i = 0; i < 4; ++i) {
        MidLevelProgressData reached;
        reached.multiLevelName = std::string("multi") + std::to_string(i);
        reached.levelType = i % 2;
        reached.numPlayers = 1 + i % 2;
        reached.levelName = stages[i];
        reached.levelTime = 10.5 * (i + 1);
        progress.updateNextLevelInMulti(reached);
    }
    ASSERT_TRUE(progress.writeXML("mid.xml"));
    const std::string valid = settingstest::readFile(preferences() + "mid.xml");

    for (const Corruption& corruption : corruptionsOf(valid)) {
        SCOPED_TRACE(corruption.label);
        writeFile(preferences() + "mid.xml", corruption.bytes);
        progress.clear();
        progress.readXML("mid.xml", false);
        if (!isTruncation(corruption)) {
            continue;
        }
        int found = 0;
        for (int i = 0; i < 4; ++i) {
            std::string level;
            double time = -1.0;
            const std::string multi = "multi" + std::to_string(i);
            // The query uses the same type and player count each point was saved with, and deadly
            // false as in the written data.
            progress.getLevelProgress(multi, i % 2, 1 + i % 2, false, level, time);
            if (level == stages[i]) {
                ++found;
                // A point found with its stage must carry either its written time or 0.0.
                EXPECT_TRUE(time == 10.5 * (i + 1) || time == 0.0) << time;
            }
        }
        EXPECT_GE(found, completeElements(valid, corruption.bytes.size(), "midlevel"));
    }
}

TEST_F(CorruptFilesTest, PlayerMapTrustsNoStoredCountOrLength)
{
    const std::string path = preferences() + "gctoprof.bin";
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"G:100", "prof0"}, {"G:200", "prof1"}, {"G:300", "prof2"}, {"G:400", "prof3"}};
    // The player map is an int32 0 followed by a count of 4, then key and value strings. pairEnds
    // records where each pair's bytes end, so a cut at n keeps exactly the pairs whose end is at
    // most n.
    std::string valid = int32Bytes(0) + int32Bytes(4);
    std::vector<std::size_t> pairEnds;
    for (const auto& pair : pairs) {
        valid += stringBytes(pair.first) + stringBytes(pair.second);
        pairEnds.push_back(valid.size());
    }

    std::vector<Corruption> corruptions = corruptionsOf(valid);
    const std::string header = int32Bytes(0);
    // The stored count claims far more pairs than the file holds, yet the one real pair, a → b,
    // must still be read.
    corruptions.push_back({"huge count", header + int32Bytes(0x7fffffff) + stringBytes("a") + stringBytes("b")});
    corruptions.push_back({"negative count", header + int32Bytes(-5) + stringBytes("a") + stringBytes("b")});
    // The length field claims about 2 GiB while only three bytes follow.
    corruptions.push_back({"huge length", header + int32Bytes(1) + int32Bytes(0x7ffffff0) + "abc"});
    corruptions.push_back({"negative length", header + int32Bytes(1) + int32Bytes(-8) + "abcdefgh"});
    corruptions.push_back({"zero length", header + int32Bytes(2) + int32Bytes(0) + stringBytes("b") +
                                              stringBytes("c") + stringBytes("d")});

    for (const Corruption& corruption : corruptions) {
        SCOPED_TRACE(corruption.label);
        writeFile(path, corruption.bytes);
        // The singleton is deleted so instance() builds a fresh mapper from the damaged file.
        GameCenterProfileMapper::deleteInstance();
        const GameCenterProfileMapper& mapper = *GameCenterProfileMapper::instance();
        int held = 0;
        for (const auto& pair : pairs) {
            if (mapper.playerIDExists(pair.first)) {
                ++held;
                EXPECT_EQ(mapper.convertPlayerIDtoProfileName(pair.first), pair.second);
            }
        }
        if (isTruncation(corruption)) {
            int complete = 0;
            for (const std::size_t end : pairEnds) {
                complete += end <= corruption.bytes.size() ? 1 : 0;
            }
            // For truncations, held must equal the complete pairs exactly: a pair cut partway is
            // never kept.
            EXPECT_EQ(held, complete);
        }
        if (corruption.label == "huge count") {
            EXPECT_EQ(mapper.convertPlayerIDtoProfileName("a"), "b");
        }
        // A negative count must leave nothing read, even though a whole pair follows it.
        if (corruption.label == "negative count") {
            EXPECT_FALSE(mapper.playerIDExists("a"));
        }
    }
}

} // namespace

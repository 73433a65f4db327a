/*
 * Tests for the mid-level progress store. The MidLevelProgress singleton keeps, for each
 * multilevel and each mode (level type, player count, deadly flag), the stage a player reached and
 * the time on it, and writes that list to the active profile's mid-level file. The tests feed
 * points through updateNextLevelInMulti and advance time with update. They then read the points
 * back through getLevelProgress, multiLevelHasSavedProgress and isChanged, or from the file after
 * saveActiveIfChanged, finish/init or clear/load. The singleton's state carries from call to call,
 * so each test's order of calls matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dozexmldocument.h"
#include "midlevelprogress.h"
#include "profiles.h"
#include "settingstestsupport.h"

using settingstest::fileExists;
using settingstest::readFile;

namespace {

// Builds one reached-stage record from its arguments. Players defaults to 1 and deadly to false,
// which is the mode most lookups below query.
MidLevelProgressData stage(const std::string& multiLevel, const std::string& level, int levelType,
                           double levelTime, int players = 1, bool deadly = false)
{
    MidLevelProgressData reached;
    reached.multiLevelName = multiLevel;
    reached.levelType = levelType;
    reached.numPlayers = players;
    reached.deadly = deadly;
    reached.levelName = level;
    reached.levelTime = levelTime;
    return reached;
}

class MidLevelProgressTest : public settingstest::ActiveProfileTest {
protected:
    // Path of the "Al" profile's mid-level file; whether it exists shows whether a write has
    // happened.
    static std::string fileOfAl() { return Profiles::getFilePath("Al", Profiles::FILE_MIDLEVEL); }

    // Runs frames of the game step for the given seconds.
    static void run(double seconds)
    {
        // A 16 ms frame. The 1e-9 guard stops drift from adding one extra frame: run(3.0) steps t
        // = 0, 0.016, ..., 2.992, which is 188 frames or 3.008 s of updates.
        const double dt = 0.016;
        for (double t = 0.0; t < seconds - 1e-9; t += dt) {
            MidLevelProgress::instance()->update(dt);
        }
    }
};

// The write delay restarts at each change. The first change alone would have written about 2 s
// into the 4.9 s run. No file exists after 3.008 + 4.912 s, but one does 0.208 s later, just past
// 5 s after the second change.
TEST_F(MidLevelProgressTest, StageChangesThreeSecondsApartGiveOneWriteFiveSecondsLater)
{
    MidLevelProgress& progress = *MidLevelProgress::instance();
    progress.updateNextLevelInMulti(stage("rome", "rome1b", 1, 12.5));
    run(3.0);
    progress.updateNextLevelInMulti(stage("rome", "rome1d", 1, 40.0));
    run(4.9);
    EXPECT_FALSE(fileExists(fileOfAl()));
    run(0.2);
    ASSERT_TRUE(fileExists(fileOfAl()));
    // A completed write clears the pending flag.
    EXPECT_FALSE(progress.isChanged());

    // The write holds the second stage; no second write follows.
    progress.clear();
    progress.load(Profiles::getMidLevelFilename("Al"), false);
    std::string level;
    double time = 0.0;
    progress.getLevelProgress("rome", 1, 1, false, level, time);
    EXPECT_EQ(level, "rome1d");
    EXPECT_DOUBLE_EQ(time, 40.0);
    // With the file gone and nothing pending, 10 s of frames must not bring it back.
    std::remove(fileOfAl().c_str());
    run(10.0);
    EXPECT_FALSE(fileExists(fileOfAl()));
}

// These stage names are skipped whatever multilevel they come under: nothing is stored and no
// write is scheduled.
TEST_F(MidLevelProgressTest, SomeStagesTakeNoResumePoint)
{
    MidLevelProgress& progress = *MidLevelProgress::instance();
    for (const char* level : {"dinoegg1c", "dino7", "egypt1g", "rome1c", "future1za", "future1zb",
                              "future1zm", "future1zn", "future1zo"}) {
        SCOPED_TRACE(level);
        progress.updateNextLevelInMulti(stage("any", level, 0, 1.0));
        EXPECT_FALSE(progress.multiLevelHasSavedProgress("any", 0, 1, false));
        EXPECT_FALSE(progress.isChanged());
    }
    // An ordinary stage is stored and marks the list changed.
    progress.updateNextLevelInMulti(stage("dino", "dino8", 0, 3.0));
    EXPECT_TRUE(progress.multiLevelHasSavedProgress("dino", 0, 1, false));
    EXPECT_TRUE(progress.isChanged());
}

// Four points under one multilevel that differ only in mode each keep their own stage and time;
// none overwrites another.
TEST_F(MidLevelProgressTest, PointsAreKeptPerMode)
{
    MidLevelProgress& progress = *MidLevelProgress::instance();
    progress.updateNextLevelInMulti(stage("rome", "rome1b", 0, 10.0));
    progress.updateNextLevelInMulti(stage("rome", "rome1d", 1, 20.0));
    progress.updateNextLevelInMulti(stage("rome", "rome1e", 1, 30.0, 2));
    progress.updateNextLevelInMulti(stage("rome", "rome1f", 1, 40.0, 1, true));

    struct Case {
        int levelType;
        int players;
        bool deadly;
        std::string level;
        double time;
    };
    const Case cases[] = {{0, 1, false, "rome1b", 10.0},
                          {1, 1, false, "rome1d", 20.0},
                          {1, 2, false, "rome1e", 30.0},
                          {1, 1, true, "rome1f", 40.0}};
    // The first pass checks the points in memory. The second saves, clears and reloads, so the
    // mode fields also survive the file round trip.
    for (const bool reloaded : {false, true}) {
        if (reloaded) {
            progress.saveActiveIfChanged();
            progress.clear();
            progress.load(Profiles::getMidLevelFilename("Al"), false);
        }
        for (const Case& c : cases) {
            // Sentinels, so a point not found would show as "untouched" and -1 instead of a stale
            // value.
            std::string level = "untouched";
            double time = -1.0;
            progress.getLevelProgress("rome", c.levelType, c.players, c.deadly, level, time);
            EXPECT_EQ(level, c.level);
            EXPECT_DOUBLE_EQ(time, c.time);
        }
    }
}

// A lookup with no matching point leaves both output arguments as the caller set them.
TEST_F(MidLevelProgressTest, MissingPointsLeaveCallersValues)
{
    MidLevelProgress& progress = *MidLevelProgress::instance();
    std::string level = "untouched";
    double time = -1.0;
    progress.getLevelProgress("rome", 0, 1, false, level, time);
    EXPECT_EQ(level, "untouched");
    EXPECT_DOUBLE_EQ(time, -1.0);

    // Resetting a point that does not exist schedules no write.
    progress.resetLevelProgress("rome", 0, 1, false);
    EXPECT_FALSE(progress.isChanged());
    progress.updateNextLevelInMulti(stage("rome", "rome1b", 0, 10.0));
    // The save clears the pending flag, so the change seen after the next reset comes from the
    // reset alone.
    progress.saveActiveIfChanged();
    progress.resetLevelProgress("rome", 0, 1, false);
    EXPECT_TRUE(progress.isChanged());
    EXPECT_FALSE(progress.multiLevelHasSavedProgress("rome", 0, 1, false));
}

// finish writes a pending change before it empties the in-memory list and leaves the store
// uninitialized.
TEST_F(MidLevelProgressTest, FinishWritesAPendingChangeAndEmptiesTheList)
{
    MidLevelProgress& progress = *MidLevelProgress::instance();
    progress.updateNextLevelInMulti(stage("rome", "rome1b", 0, 10.0));
    progress.finish();
    EXPECT_TRUE(fileExists(fileOfAl()));
    EXPECT_FALSE(progress.isInitialized());
    EXPECT_FALSE(progress.multiLevelHasSavedProgress("rome", 0, 1, false));

    // init reloads the profile's file, bringing the point back. A profile with no file initializes
    // to an empty list.
    progress.init("Al", "");
    EXPECT_TRUE(progress.multiLevelHasSavedProgress("rome", 0, 1, false));
    progress.finish();
    progress.init("Nobody", "");
    EXPECT_TRUE(progress.isInitialized());
    EXPECT_FALSE(progress.multiLevelHasSavedProgress("rome", 0, 1, false));
}

// With no active profile the change cannot be written. Frames past the 5 s delay and an explicit
// save both leave it pending, and no file appears.
TEST_F(MidLevelProgressTest, WithoutAnActiveProfileTheChangeStaysPending)
{
    MidLevelProgress& progress = *MidLevelProgress::instance();
    Profiles::instance()->removeProfile("Al");
    progress.init("", "");
    progress.updateNextLevelInMulti(stage("rome", "rome1b", 0, 10.0));
    run(12.0);
    EXPECT_TRUE(progress.isChanged());
    progress.saveActiveIfChanged();
    EXPECT_TRUE(progress.isChanged());
    EXPECT_FALSE(fileExists(fileOfAl()));
}

// A file cut inside an attribute of its last point, as a crash leaves it: the part of that
// point that was read is never offered, and loading writes the file again whole, with the
// whole points only.
TEST_F(MidLevelProgressTest, APointCutShortIsLeftOutAndTheFileWrittenWhole)
{
    // Two points are saved; the rome1 point is the later one in the file, so every cut below lands
    // inside the last point.
    MidLevelProgress& progress = *MidLevelProgress::instance();
    progress.updateNextLevelInMulti(stage("lab3", "lab3b", 1, 12.5));
    progress.updateNextLevelInMulti(stage("rome1", "rome1b", 1, 30.25));
    progress.saveActiveIfChanged();
    const std::string whole = readFile(fileOfAl());
    const std::size_t cutPoint = whole.find("multilevelname=\"rome1\"");
    ASSERT_NE(cutPoint, std::string::npos) << whole;

    for (const char* attribute :
         {"multilevelname", "leveltype", "numplayers", "deadly", "levelname", "leveltime"}) {
        SCOPED_TRACE(attribute);
        // Two characters into the value (just past the one of "numplayers").
        const std::size_t cut = whole.find(std::string(attribute) + "=\"", cutPoint) +
                                std::strlen(attribute) + 4;
        settingstest::writeFile(fileOfAl(), whole.substr(0, cut));
        // finish has nothing pending here, so it leaves the cut file as it is; init then loads the
        // damaged text.
        progress.finish();
        progress.init("Al", "");

        EXPECT_TRUE(progress.multiLevelHasSavedProgress("lab3", 1, 1, false));
        std::string level = "none";
        double time = -1.0;
        progress.getLevelProgress("rome1", 1, 1, false, level, time);
        EXPECT_EQ(level, "none");
        DOZE::XmlDocument document;
        document.loadFile(fileOfAl());
        EXPECT_TRUE(document.isLoadOkay());
        const std::string rewritten = readFile(fileOfAl());
        EXPECT_NE(rewritten.find("levelname=\"lab3b\""), std::string::npos) << rewritten;
        // No value starting with "ro" remains, so no part of the cut rome1 point was written back.
        EXPECT_EQ(rewritten.find("\"ro"), std::string::npos) << rewritten;
        EXPECT_FALSE(fileExists(fileOfAl() + ".tmp"));
        EXPECT_FALSE(progress.isChanged());
    }
}

// A point whose stage is not a later stage of its multilevel (one past the last, the first,
// another level's) is dropped as the file loads, and the file written again without it; a
// multilevel whose file cannot be read keeps its point.
TEST_F(MidLevelProgressTest, APointNamingNoLaterStageOfItsLevelIsDroppedAtLoading)
{
    // A stages query that lists three stages for lab3 and rome1 and reports any other multilevel
    // as unreadable by returning false.
    MidLevelProgress::setStagesQuery(
        [](const std::string& multiLevel, int, std::vector<std::string>& names) {
            if (multiLevel != "lab3" && multiLevel != "rome1") {
                return false;
            }
            names = {multiLevel + "_stage1", multiLevel + "_stage2", multiLevel + "_stage3"};
            return true;
        });
    struct Case {
        const char* stage;
        const char* multiLevel;
        bool kept;
    };
    // Only stage2 and stage3 count as later stages. stage4 is past the last, stage1 is the first,
    // rome1_stage3 belongs to another multilevel and the empty name matches none. The point under
    // "unreadable" is kept whatever its name, since its stages cannot be listed.
    const Case cases[] = {
        {"lab3_stage2", "lab3", true},    {"lab3_stage3", "lab3", true},
        {"lab3_stage4", "lab3", false},   {"lab3_stage1", "lab3", false},
        {"rome1_stage3", "lab3", false},  {"", "lab3", false},
        {"anything", "unreadable", true},
    };
    MidLevelProgress& progress = *MidLevelProgress::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const std::string point = std::string("<midlevel multilevelname=\"") + c.multiLevel +
                                  "\" leveltype=\"timed\" numplayers=\"1\" deadly=\"false\" "
                                  "levelname=\"" +
                                  c.stage + "\" leveltime=\"20.5\" />";
        // A valid two-player rome1 point beside each case shows that dropping one point leaves the
        // others in the file.
        const std::string other =
            "<midlevel multilevelname=\"rome1\" leveltype=\"timed\" numplayers=\"2\" "
            "deadly=\"false\" levelname=\"rome1_stage2\" leveltime=\"9\" />";
        settingstest::writeFile(fileOfAl(),
                                "<midlevelprogress>" + point + other + "</midlevelprogress>");
        // finish then init loads the hand-written file, which runs the stage check.
        progress.finish();
        progress.init("Al", "");
        EXPECT_EQ(progress.multiLevelHasSavedProgress(c.multiLevel, 1, 1, false), c.kept);
        EXPECT_TRUE(progress.multiLevelHasSavedProgress("rome1", 1, 2, false));
        const std::string rewritten = readFile(fileOfAl());
        EXPECT_EQ(rewritten.find(std::string("levelname=\"") + c.stage + "\"") != std::string::npos,
                  c.kept)
            << rewritten;
        EXPECT_NE(rewritten.find("levelname=\"rome1_stage2\""), std::string::npos) << rewritten;
    }
    // The query is static; clearing it keeps the lambda from reaching later tests.
    MidLevelProgress::setStagesQuery(nullptr);
}

} // namespace

/*
 * Checks GameCenterProfileMapper, which gives each added player identifier a generated profile
 * name and stores the pairs in gctoprof.bin in the preferences folder. The expected bytes show the
 * layout: a leading int32, a pair count, then identifier and name strings sorted by identifier.
 * Names are numbered by order of addition, starting at prof0. A new instance reads the file back,
 * and either lookup direction returns "none" for an unknown key.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gamecenterprofilemapper.h"
#include "settingstestsupport.h"

using settingstest::fileExists;
using settingstest::int32Bytes;
using settingstest::readFile;
using settingstest::stringBytes;

namespace {

class PlayerMapTest : public ::testing::Test {
protected:
    // Both preferences and the singleton are cleared before and after each test. Each test thus
    // starts with no file and with an instance that reads whatever file the test writes first.
    void SetUp() override
    {
        settingstest::clearPreferences();
        GameCenterProfileMapper::deleteInstance();
    }
    void TearDown() override
    {
        GameCenterProfileMapper::deleteInstance();
        settingstest::clearPreferences();
    }
};

TEST_F(PlayerMapTest, FirstPlayerCreatesTheFile)
{
    GameCenterProfileMapper& mapper = *GameCenterProfileMapper::instance();
    EXPECT_EQ(mapper.getPathname(), settingstest::preferences() + "gctoprof.bin");
    EXPECT_FALSE(fileExists(mapper.getPathname()));
    EXPECT_FALSE(mapper.playerIDExists("G:7"));
    EXPECT_EQ(mapper.convertPlayerIDtoProfileName("G:7"), "none");

    // The first add creates the file at once, with a leading 0 and a count of 1.
    mapper.addPlayerID("G:7");
    EXPECT_EQ(readFile(mapper.getPathname()),
              int32Bytes(0) + int32Bytes(1) + stringBytes("G:7") + stringBytes("prof0"));
    EXPECT_EQ(mapper.convertPlayerIDtoProfileName("G:7"), "prof0");
    EXPECT_EQ(mapper.convertProfileNameToPlayerID("prof0"), "G:7");
    EXPECT_EQ(mapper.convertProfileNameToPlayerID("prof9"), "none");
}

TEST_F(PlayerMapTest, AddingTwiceKeepsOnePairAndWritesOnce)
{
    GameCenterProfileMapper& mapper = *GameCenterProfileMapper::instance();
    mapper.addPlayerID("G:7");
    // Removing the file between the two adds shows that the second add of a known identifier
    // writes nothing.
    std::remove(mapper.getPathname().c_str());
    mapper.addPlayerID("G:7");
    EXPECT_FALSE(fileExists(mapper.getPathname()));
    EXPECT_EQ(mapper.convertPlayerIDtoProfileName("G:7"), "prof0");
}

TEST_F(PlayerMapTest, PairsAreStoredInIdentifierOrderAndReadBack)
{
    GameCenterProfileMapper& mapper = *GameCenterProfileMapper::instance();
    // Added as G:3, G:1, G:2, so G:3 gets prof0, but the file still lists G:1 first.
    for (const char* id : {"G:3", "G:1", "G:2"}) {
        mapper.addPlayerID(id);
    }
    EXPECT_EQ(readFile(mapper.getPathname()),
              int32Bytes(0) + int32Bytes(3) + stringBytes("G:1") + stringBytes("prof1") +
                  stringBytes("G:2") + stringBytes("prof2") + stringBytes("G:3") +
                  stringBytes("prof0"));

    GameCenterProfileMapper::deleteInstance();
    const GameCenterProfileMapper& again = *GameCenterProfileMapper::instance();
    EXPECT_EQ(again.convertPlayerIDtoProfileName("G:3"), "prof0");
    EXPECT_EQ(again.convertPlayerIDtoProfileName("G:1"), "prof1");
    EXPECT_EQ(again.convertPlayerIDtoProfileName("G:2"), "prof2");
}

TEST_F(PlayerMapTest, ARepeatedIdentifierTakesTheLaterName)
{
    // The leading int32 is 99 here rather than 0, and the file still loads. Identifier A appears
    // twice, and B shares A's later name.
    settingstest::writeFile(settingstest::preferences() + "gctoprof.bin",
                            int32Bytes(99) + int32Bytes(3) + stringBytes("A") + stringBytes("x") +
                                stringBytes("B") + stringBytes("shared") + stringBytes("A") +
                                stringBytes("shared"));
    const GameCenterProfileMapper& mapper = *GameCenterProfileMapper::instance();
    EXPECT_EQ(mapper.convertPlayerIDtoProfileName("A"), "shared");
    // The first identifier in identifier order.
    EXPECT_EQ(mapper.convertProfileNameToPlayerID("shared"), "A");
}

} // namespace

/*
 * Builds HighScoreLevels from a small LevelDefinitions catalogue and checks that it makes one
 * level per entry, in order, list by list, with name, type string, player count and deadliness
 * taken from that entry. Display names come from a static name source that SetUp installs and
 * TearDown removes, so no test sees another's source. findLevelIndex is checked to match name,
 * player count and deadliness exactly. A last test compares the singleton against the live
 * catalogue and deletes both singletons.
 */
#include <gtest/gtest.h>

#include <string>

#include "highscorelevels.h"
#include "leveldefinitions.h"

namespace {

class HighScoreLevelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using L = LevelDefinitions;
        // lab1 appears in three lists, and the two entries in this list differ only in deadliness,
        // so every lookup key must include both player count and deadliness.
        catalogue.addLevelDefinition(L::SINGLE_PLAYER_LEVELS, "lab1", false, 0, 0, 1);
        catalogue.addLevelDefinition(L::SINGLE_PLAYER_LEVELS, "lab1", true, 0, 0, 1);
        catalogue.addLevelDefinition(L::SINGLE_PLAYER_BONUS_LEVELS, "bonus", false, 0, 0, 1);
        catalogue.addLevelDefinition(L::TWO_PLAYER_LEVELS, "lab1", false, 0, 0, 2);
        catalogue.addLevelDefinition(L::TWO_PLAYER_BONUS_LEVELS, "lab1", true, 0, 0, 2);
        catalogue.addLevelDefinition(L::TWO_PLAYER_BONUS_LEVELS, "three", false, 0, 0, 3);
        // The source is static and so shared by every HighScoreLevels object; it appends "
        // (deadly)" so that the expected display names show which flag was passed.
        HighScoreLevels::setDisplayNameSource([](const std::string& name, bool deadly) {
            return name + (deadly ? " (deadly)" : "");
        });
    }
    void TearDown() override { HighScoreLevels::setDisplayNameSource(nullptr); }

    LevelDefinitions catalogue;
};

TEST_F(HighScoreLevelsTest, OneLevelPerCatalogueEntryInCatalogueOrder)
{
    const HighScoreLevels levels(catalogue);
    struct Expected {
        const char* display;
        const char* name;
        const char* type;
        int players;
        bool deadly;
    };
    const Expected expected[] = {
        {"lab1", "lab1", "one", 1, false},
        {"lab1 (deadly)", "lab1", "one_deadly", 1, true},
        {"bonus", "bonus", "one", 1, false},
        {"lab1", "lab1", "two", 2, false},
        {"lab1 (deadly)", "lab1", "two_deadly", 2, true},
        {"three", "three", "two", 3, false},
    };
    ASSERT_EQ(levels.getNumLevels(), 6);
    for (int i = 0; i < levels.getNumLevels(); ++i) {
        SCOPED_TRACE(i);
        const HighScoreLevel* level = levels.getLevel(i);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->displayName, expected[i].display);
        EXPECT_EQ(level->levelName, expected[i].name);
        EXPECT_EQ(level->levelType, expected[i].type);
        EXPECT_EQ(level->numPlayers, expected[i].players);
        EXPECT_EQ(level->deadly, expected[i].deadly);
    }
    // Indexes outside 0 to 5 return null on either side.
    EXPECT_EQ(levels.getLevel(-1), nullptr);
    EXPECT_EQ(levels.getLevel(6), nullptr);
}

TEST_F(HighScoreLevelsTest, FindLevelIndexTellsTheVariantsApart)
{
    HighScoreLevels levels(catalogue);
    levels.addLevel("bonus", false, 1); // a second entry with the same key: the first wins
    struct Case {
        const char* name;
        int players;
        bool deadly;
        int index;
    };
    // "Lab1" and "lab" show that names match case-sensitively and in whole. "bonus" with 2 players
    // fails, since its entry has 1 player. The list an entry came from is not part of the key, so
    // the two-player deadly lab1 found in the bonus list is index 4.
    const Case cases[] = {
        {"lab1", 1, false, 0},  {"lab1", 1, true, 1},   {"lab1", 2, false, 3},
        {"lab1", 2, true, 4},   {"bonus", 1, false, 2}, {"bonus", 2, false, -1},
        {"Lab1", 1, false, -1}, {"lab", 1, false, -1},  {"three", 3, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.players));
        EXPECT_EQ(levels.findLevelIndex(c.name, c.players, c.deadly), c.index);
    }
}

TEST_F(HighScoreLevelsTest, WithoutANameSourceTheLevelNameIsShown)
{
    HighScoreLevels::setDisplayNameSource(nullptr);
    const HighScoreLevels levels(catalogue);
    // Level 1 is the deadly lab1; without a source, its display name has no suffix.
    EXPECT_EQ(levels.getLevel(1)->displayName, "lab1");
}

TEST_F(HighScoreLevelsTest, TheInstanceHoldsTheWholeLiveCatalogue)
{
    const LevelDefinitions* live = LevelDefinitions::instance();
    int entries = 0;
    // Sums the entries of every list in the live catalogue.
    for (int list = 0; list < LevelDefinitions::NUM_LISTS; ++list)
        entries +=
            static_cast<int>(live->getList(static_cast<LevelDefinitions::ListIndex>(list)).size());
    HighScoreLevels* levels = HighScoreLevels::instance();
    ASSERT_EQ(levels->getNumLevels(), entries);
    EXPECT_GT(entries, 0);
    const LevelDefinition& first = *live->getList(LevelDefinitions::SINGLE_PLAYER_LEVELS).front();
    EXPECT_EQ(levels->getLevel(0)->levelName, first.name);
    EXPECT_EQ(levels->findLevelIndex(first.name, first.numPlayers, first.deadly), 0);
    // Both singletons are deleted at the end, the high-score levels first.
    HighScoreLevels::deleteInstance();
    LevelDefinitions::deleteInstance();
}

} // namespace

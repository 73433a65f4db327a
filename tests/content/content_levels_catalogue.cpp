/*
 * Checks the level catalogue, LevelDefinitions, through its public calls. The singleton is built
 * from the live table on first use, while a catalogue made by its constructor starts empty and
 * takes entries added by hand. Lookup needs an exact match of name, player count and deadly
 * variant. The medal rule turns a time in milliseconds and three limits in seconds into a medal.
 * Static helpers place menu buttons on the bonus grid, on an arc and on a sine wave. The shared
 * fixture deletes the catalogue and resets window and device flags around each test, so a window
 * size must be set before instance().
 */
#include "content_levels_support.h"

namespace {

using L = LevelDefinitions;

TEST_F(LevelCatalogueTest, OneCatalogueIsBuiltOnFirstUseAndRebuiltAfterDeletion)
{
    // instance() builds the catalogue on its first call and returns the same pointer afterwards.
    LevelDefinitions* first = LevelDefinitions::instance();
    EXPECT_EQ(LevelDefinitions::instance(), first);
    EXPECT_EQ(first->getList(L::SINGLE_PLAYER_LEVELS).size(), 48u);

    // Deleting twice in a row is expected to be harmless. The next instance() builds a fresh
    // catalogue with the same 48 one-player and 49 two-player bonus entries.
    LevelDefinitions::deleteInstance();
    LevelDefinitions::deleteInstance();

    LevelDefinitions* second = LevelDefinitions::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getList(L::SINGLE_PLAYER_LEVELS).size(), 48u);
    EXPECT_EQ(second->getList(L::TWO_PLAYER_BONUS_LEVELS).size(), 49u);
}

TEST_F(LevelCatalogueTest, NewEntriesHaveTheDefaultTimesAndNoLockUntilSet)
{
    // Unlike instance(), a catalogue made by its constructor starts empty, so the added entry is
    // the only one in its list.
    LevelDefinitions catalogue;
    // The arguments are list, name, deadly, button x, button y and number of players. The returned
    // pointer is the entry now held by the list.
    LevelDefinition* entry =
        catalogue.addLevelDefinition(L::TWO_PLAYER_BONUS_LEVELS, "somelevel", true, 12, -3, 2);
    ASSERT_EQ(catalogue.getList(L::TWO_PLAYER_BONUS_LEVELS).size(), 1u);
    EXPECT_EQ(catalogue.getList(L::TWO_PLAYER_BONUS_LEVELS).front().get(), entry);
    EXPECT_EQ(entry->name, "somelevel");
    EXPECT_TRUE(entry->deadly);
    EXPECT_EQ(entry->buttonX, 12);
    EXPECT_EQ(entry->buttonY, -3);
    EXPECT_EQ(entry->numPlayers, 2);
    // Until setTimes is called, an entry carries the times 50, 70, 90 and 120.
    EXPECT_EQ(entry->times, (LevelTimes{50, 70, 90, 120}));
    EXPECT_FALSE(entry->locked);
    EXPECT_EQ(entry->lockValues, (LevelLockValues{0, 0, 0, 0}));

    LevelDefinitions::setTimes(entry, 1, 2, 3, 4);
    // setLevelLock stores the four values and also marks the entry locked.
    LevelDefinitions::setLevelLock(entry, 5, 6, 7, 8);
    EXPECT_EQ(entry->times, (LevelTimes{1, 2, 3, 4}));
    EXPECT_TRUE(entry->locked);
    EXPECT_EQ(entry->lockValues, (LevelLockValues{5, 6, 7, 8}));
}

// Lookups on the live catalogue, with the list and row (from 1) the entry must come from;
// row 0 where nothing may be found.
TEST_F(LevelCatalogueTest, LookupMatchesNamePlayersAndVariantExactly)
{
    struct Case {
        const char* name;
        int players;
        bool deadly;
        L::ListIndex list;
        int row;
        LevelTimes times;
    };
    // "lab1" gives four entries, one per player count and variant. The deadly one-player lab1 and
    // both variants of "dinoegg2" are found in the bonus lists, so lookup is not limited to the
    // main lists.
    const Case cases[] = {
        {"lab1", 1, false, L::SINGLE_PLAYER_LEVELS, 4, {105, 115, 140, 194}},
        {"lab1", 1, true, L::SINGLE_PLAYER_BONUS_LEVELS, 9, {94, 98, 108, 125}},
        {"lab1", 2, false, L::TWO_PLAYER_LEVELS, 4, {79, 86, 103, 144}},
        {"lab1", 2, true, L::TWO_PLAYER_BONUS_LEVELS, 9, {94, 98, 108, 125}},
        {"dinoegg2", 1, false, L::SINGLE_PLAYER_BONUS_LEVELS, 12, {75, 79, 87, 100}},
        {"dinoegg2", 1, true, L::SINGLE_PLAYER_BONUS_LEVELS, 15, {80, 84, 93, 106}},
        {"japanmonster1", 2, true, L::TWO_PLAYER_BONUS_LEVELS, 35, {25, 26, 29, 33}},
        {"egypttwopath1", 2, false, L::TWO_PLAYER_LEVELS, 15, {53, 58, 67, 84}},
        {"dinotwoflush1", 2, false, L::TWO_PLAYER_BONUS_LEVELS, 10, {28, 29, 32, 37}},
        {"futurefull", 1, false, L::SINGLE_PLAYER_LEVELS, 48, {1280, 1400, 1620, 1950}},
        // Levels that only the other number of players has.
        {"dinowater1", 2, false, L::SINGLE_PLAYER_LEVELS, 0, {}},
        {"bone2", 2, false, L::SINGLE_PLAYER_LEVELS, 0, {}},
        {"egypttwopath1", 1, false, L::SINGLE_PLAYER_LEVELS, 0, {}},
        {"dinotwoflush1", 1, false, L::SINGLE_PLAYER_LEVELS, 0, {}},
        // Variants and names that do not exist.
        {"lab2", 1, true, L::SINGLE_PLAYER_LEVELS, 0, {}},
        {"labcalliper1", 1, true, L::SINGLE_PLAYER_LEVELS, 0, {}},
        {"lab1", 3, false, L::SINGLE_PLAYER_LEVELS, 0, {}},
        {"Lab1", 1, false, L::SINGLE_PLAYER_LEVELS, 0, {}},
        {"lab1 ", 1, false, L::SINGLE_PLAYER_LEVELS, 0, {}},
        {"lab", 1, false, L::SINGLE_PLAYER_LEVELS, 0, {}},
        {"", 1, false, L::SINGLE_PLAYER_LEVELS, 0, {}},
    };
    const LevelDefinitions& catalogue = *LevelDefinitions::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " for " + std::to_string(c.players) +
                     (c.deadly ? " deadly" : ""));
        const LevelDefinition* found = catalogue.getLevelDefinition(c.name, c.players, c.deadly);
        // Row 0 marks a key that must not match. The name must be equal character for character (a
        // change of case, a trailing space, a prefix or an empty name all fail), and the player
        // count and variant must match too.
        if (c.row == 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        // Comparing addresses, not just fields, shows the lookup returned the very entry stored at
        // that row.
        EXPECT_EQ(found, &entryAt(catalogue, c.list, c.row));
        EXPECT_EQ(found->times, c.times);
    }
}

TEST_F(LevelCatalogueTest, LookupReturnsTheFirstOfEntriesThatShareTheirKey)
{
    LevelDefinitions catalogue;
    // This one-player "twin" goes first, but into the two-player bonus list. The lookup still
    // returns the x-2 entry of the one-player bonus list, and of the two matches there it returns
    // the earlier one (x 2), not x 3.
    catalogue.addLevelDefinition(L::TWO_PLAYER_BONUS_LEVELS, "twin", false, 1, 0, 1);
    catalogue.addLevelDefinition(L::SINGLE_PLAYER_BONUS_LEVELS, "twin", false, 2, 0, 1);
    catalogue.addLevelDefinition(L::SINGLE_PLAYER_BONUS_LEVELS, "twin", false, 3, 0, 1);
    catalogue.addLevelDefinition(L::SINGLE_PLAYER_BONUS_LEVELS, "twin", true, 4, 0, 1);

    const LevelDefinition* found = catalogue.getLevelDefinition("twin", 1, false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->buttonX, 2);
    // The deadly entry is a different key and is found on its own.
    ASSERT_NE(catalogue.getLevelDefinition("twin", 1, true), nullptr);
    EXPECT_EQ(catalogue.getLevelDefinition("twin", 1, true)->buttonX, 4);
}

// Times in milliseconds against a level's limits in whole seconds: a time counts in
// hundredths rounded half up, so up to 4 ms over a limit still earns its medal.
TEST_F(LevelCatalogueTest, MedalsAtTheirBoundaries)
{
    struct Case {
        const char* name;
        int players;
        bool deadly;
        int timeMs;
        int medal;
    };
    // Worked case: 35004 ms is 3500.4 hundredths, which rounds to 3500, exactly the 35 s gold
    // limit. 35005 ms is 3500.5, which rounds up to 3501, over the limit, so the medal falls to
    // silver.
    const Case cases[] = {
        // "lab2", one player: 35, 38 and 45 s.
        {"lab2", 1, false, 0, L::MEDAL_GOLD},
        {"lab2", 1, false, 35000, L::MEDAL_GOLD},
        {"lab2", 1, false, 35004, L::MEDAL_GOLD},
        {"lab2", 1, false, 35005, L::MEDAL_SILVER},
        {"lab2", 1, false, 38004, L::MEDAL_SILVER},
        {"lab2", 1, false, 38005, L::MEDAL_BRONZE},
        {"lab2", 1, false, 45004, L::MEDAL_BRONZE},
        {"lab2", 1, false, 45005, L::MEDAL_NONE},
        // "lab2", two players: 25, 28 and 33 s.
        {"lab2", 2, false, 25004, L::MEDAL_GOLD},
        {"lab2", 2, false, 25005, L::MEDAL_SILVER},
        {"lab2", 2, false, 33004, L::MEDAL_BRONZE},
        {"lab2", 2, false, 33005, L::MEDAL_NONE},
        // "futurefull", one player: 1280, 1400 and 1620 s.
        {"futurefull", 1, false, 1280000, L::MEDAL_GOLD},
        {"futurefull", 1, false, 1280005, L::MEDAL_SILVER},
        {"futurefull", 1, false, 1400004, L::MEDAL_SILVER},
        {"futurefull", 1, false, 1400005, L::MEDAL_BRONZE},
        {"futurefull", 1, false, 1620000, L::MEDAL_BRONZE},
        {"futurefull", 1, false, 1620005, L::MEDAL_NONE},
        // Its deadly variant: 1350, 1400 and 1550 s.
        {"futurefull", 1, true, 1350004, L::MEDAL_GOLD},
        {"futurefull", 1, true, 1550005, L::MEDAL_NONE},
        // "labcatcompete1", one player: 13, 14 and 15 s.
        {"labcatcompete1", 1, false, 13000, L::MEDAL_GOLD},
        {"labcatcompete1", 1, false, 14000, L::MEDAL_SILVER},
        {"labcatcompete1", 1, false, 15000, L::MEDAL_BRONZE},
        {"labcatcompete1", 1, false, 16000, L::MEDAL_NONE},
    };
    // A time of exactly a whole-second limit still earns that medal, as 14000 ms for silver shows.
    // Only going over a limit moves the time down a medal.
    const LevelDefinitions& catalogue = *LevelDefinitions::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.timeMs) + " ms");
        EXPECT_EQ(catalogue.getMedalType(c.name, c.players, c.deadly, c.timeMs), c.medal);
    }
}

TEST_F(LevelCatalogueTest, MedalRuleTriesGoldSilverBronzeInThatOrder)
{
    struct Case {
        int timeMs, goldMs, silverMs, bronzeMs;
        int medal;
    };
    // Trace of the first out-of-order case: 5000 exceeds gold 3000 but not silver 10000, so silver
    // is returned before bronze is checked. In the next case 5000 is within gold 6000, so the
    // smaller silver and bronze limits are never reached.
    const Case cases[] = {
        {35004, 35000, 38000, 45000, L::MEDAL_GOLD},
        {35005, 35000, 38000, 45000, L::MEDAL_SILVER},
        // Limits count in hundredths too: 35005 ms is 3501 hundredths.
        {35014, 35005, 38000, 45000, L::MEDAL_GOLD},
        {35015, 35005, 38000, 45000, L::MEDAL_SILVER},
        // Limits out of order: the first that the time does not exceed decides.
        {5000, 3000, 10000, 4000, L::MEDAL_SILVER},
        {5000, 6000, 1000, 2000, L::MEDAL_GOLD},
        {3500, 3000, 2000, 4000, L::MEDAL_BRONZE},
        {9000, 3000, 2000, 4000, L::MEDAL_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeMs);
        // This static overload takes the three limits directly in milliseconds, with no catalogue
        // lookup.
        EXPECT_EQ(LevelDefinitions::getMedalType(c.timeMs, c.goldMs, c.silverMs, c.bronzeMs),
                  c.medal);
    }
}

TEST_F(LevelCatalogueTest, MedalTimesAreInMillisecondsAndUnknownLevelsLeaveThePresets)
{
    const LevelDefinitions& catalogue = *LevelDefinitions::instance();
    int gold = -7;
    int silver = 123;
    int bronze = 99;
    // Both a name the catalogue lacks and an existing name in a variant it lacks return false;
    // "lab2" has no deadly entry.
    EXPECT_FALSE(catalogue.getMedalTimes("nosuchlevel", 1, false, gold, silver, bronze));
    EXPECT_FALSE(catalogue.getMedalTimes("lab2", 1, true, gold, silver, bronze));
    // On failure, the three outputs keep whatever values the caller stored in them.
    EXPECT_EQ(gold, -7);
    EXPECT_EQ(silver, 123);
    EXPECT_EQ(bronze, 99);

    EXPECT_TRUE(catalogue.getMedalTimes("romeglad1", 2, true, gold, silver, bronze));
    // The limits come back in milliseconds, the whole seconds times 1000, so 164 s becomes 164000.
    EXPECT_EQ(gold, 164000);
    EXPECT_EQ(silver, 177000);
    EXPECT_EQ(bronze, 200000);
}

// Regression: a level without limits used limits of 0, so that a time under 5 ms earned
// gold on any level the catalogue lacks.
TEST_F(LevelCatalogueTest, ATimeOnAnUnknownLevelEarnsNoMedal)
{
    const LevelDefinitions& catalogue = *LevelDefinitions::instance();
    // Times 0 and 4 round to 0 hundredths. egypttwopath1 exists only for two players, so its
    // one-player lookup fails just as the unknown name does.
    for (int timeMs : {0, 4, 5, 35000}) {
        EXPECT_EQ(catalogue.getMedalType("nosuchlevel", 1, false, timeMs), L::MEDAL_NONE);
        EXPECT_EQ(catalogue.getMedalType("egypttwopath1", 1, false, timeMs), L::MEDAL_NONE);
    }
}

// The bonus grid's line spacing follows the window: the title screen is 600 high below
// 1024 x 768 (a seventh is 85) and 768 high otherwise (capped at 93).
TEST_F(LevelCatalogueTest, BonusGridWrapsAfterElevenButtonsByTheTitleScreenHeight)
{
    struct Case {
        int width, height;
        int step;
    };
    // 1280 x 720 and 1000 x 800 each fall short of 1024 x 768 in one dimension, and both get the
    // step of 85. Only a window at least 1024 wide and 768 high gets 93.
    const Case cases[] = {
        {800, 600, 85}, {1280, 720, 85}, {1000, 800, 85}, {1024, 768, 93}, {1920, 1080, 93},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        useWindow(c.width, c.height);
        // The first bonus x is expected to be 217 for every window size.
        int x = LevelDefinitions::getFirstBonusX();
        int y = 130;
        // Ten moves walk x from 217 through 310 and on to 1147. The eleventh move starts at 1147,
        // which is past the wrap point, so x goes back to 217 and y goes down one step.
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(x, 217 + 93 * i);
            EXPECT_EQ(y, 130);
            LevelDefinitions::updateBonusCoordinates(x, y);
        }
        EXPECT_EQ(x, 217);
        EXPECT_EQ(y, 130 + c.step);
        LevelDefinitions::updateBonusCoordinates(x, y);
        EXPECT_EQ(x, 310);
        EXPECT_EQ(y, 130 + c.step);
    }
    // Anything from 1103 on ends a line, wherever the grid started.
    useWindow(1024, 768);
    // Trace: 1103 is at the wrap point, so x returns to 217 and y grows by 93. 1102 is just below
    // it, so only x grows by 93, to 1195.
    int x = 1103;
    int y = 0;
    LevelDefinitions::updateBonusCoordinates(x, y);
    EXPECT_EQ(x, 217);
    EXPECT_EQ(y, 93);
    x = 1102;
    LevelDefinitions::updateBonusCoordinates(x, y);
    EXPECT_EQ(x, 1195);
    EXPECT_EQ(y, 93);
}

TEST_F(LevelCatalogueTest, ArcSpreadsButtonsEvenlyFromTheFirstToTheLastAngle)
{
    struct Case {
        double centreX, centreY, firstAngle, lastAngle;
        int count, index;
        int x, y;
    };
    // Trace: four buttons from 76 to 283 degrees stand (283 - 76) / 3 = 69 degrees apart, so index
    // 1 is at 145 degrees. At 76 degrees with radius 102, 124 + 102 cos gives about 148.7 and 128
    // - 102 sin about 29.0, matching (149, 29) with y growing downward.
    const Case cases[] = {
        {124, 128, 76, 283, 4, 0, 149, 29},
        {124, 128, 76, 283, 4, 1, 40, 69},
        {124, 128, 76, 283, 4, 2, 39, 185},
        {124, 128, 76, 283, 4, 3, 147, 227},
        // Beyond the last button the circle goes on: 352 degrees.
        {124, 128, 76, 283, 4, 4, 225, 142},
        // Two buttons stand at the two ends.
        {124, 128, 76, 283, 2, 0, 149, 29},
        {124, 128, 76, 283, 2, 1, 147, 227},
        // Falling angles run the arc the other way.
        {688, 128, 268, -44, 10, 0, 684, 230},
        {688, 128, 268, -44, 10, 9, 761, 199},
        // A single button stands at the first angle (no division by zero).
        {124, 128, 76, 283, 1, 0, 149, 29},
        {688, 128, 268, -44, 1, 0, 684, 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
        int x = -1;
        int y = -1;
        // The radius is 102 in every case. x and y start at -1 so that a call leaving them unset
        // fails the comparison.
        LevelDefinitions::getButtonPos(c.centreX, c.centreY, 102, c.firstAngle, c.lastAngle,
                                       c.count, c.index, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(LevelCatalogueTest, SineWaveTruncatesItsHeight)
{
    struct Case {
        int index, x, y;
    };
    const Case cases[] = {
        {0, 80, 170}, {1, 180, 199}, {2, 280, 276}, {3, 380, 369},
        {4, 480, 444}, {5, 580, 469},
        // 170.517 truncates to 170.
        {10, 1080, 170},
    };
    for (const Case& c : cases) {
        int x = -1;
        int y = -1;
        LevelDefinitions::getButtonPosSine(c.index, x, y);
        EXPECT_EQ(x, c.x) << c.index;
        EXPECT_EQ(y, c.y) << c.index;
    }
}

} // namespace

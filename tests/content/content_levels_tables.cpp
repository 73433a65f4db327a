/*
 * Checks the contents of the four level tables that can fill a LevelDefinitions catalogue: the
 * live table behind instance(), the arc-layout table, the tablet table and the phone table, the
 * last two chosen from the device flags. Where a table is too long to list, the tests pin it down
 * by list sizes, counts, column totals, name orders derived from another list, and a sample of
 * rows given in full. Helpers here compare whole lists, positions and times against a freshly
 * loaded live table. Entries are addressed by list and 1-based row through entryAt from the shared
 * support header.
 */
#include "content_levels_support.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using L = LevelDefinitions;

// The four lists in their enum order. counts[list] in the arc test and the player rule in
// expectRows index by these values, so both assume the lists are numbered 0 to 3 with the
// one-player lists first.
const L::ListIndex ALL_LISTS[] = {L::SINGLE_PLAYER_LEVELS, L::SINGLE_PLAYER_BONUS_LEVELS,
                                  L::TWO_PLAYER_LEVELS, L::TWO_PLAYER_BONUS_LEVELS};

// Sizes come back in ALL_LISTS order: one-player main, one-player bonus, two-player main,
// two-player bonus.
std::vector<size_t> listSizes(const LevelDefinitions& catalogue)
{
    std::vector<size_t> sizes;
    for (L::ListIndex list : ALL_LISTS) {
        sizes.push_back(catalogue.getList(list).size());
    }
    return sizes;
}

// Deadly entries get a trailing "*", so the two variants of one name stay distinct when orders are
// compared, as in the "lab1*" search below.
std::vector<std::string> namesOf(const L::LevelList& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list) {
        names.push_back(entry->name + (entry->deadly ? "*" : ""));
    }
    return names;
}

// set::insert returns false for a pair already present, which flags every entry after the first
// one at a shared position.
void expectDistinctPositions(const L::LevelList& list)
{
    std::set<std::pair<int, int>> positions;
    for (const auto& entry : list) {
        EXPECT_TRUE(positions.insert({entry->buttonX, entry->buttonY}).second)
            << describe(*entry) << " shares its button position";
    }
}

// The bounds are inclusive on all four sides.
void expectWithin(const L::LevelList& list, int minX, int maxX, int minY, int maxY)
{
    for (const auto& entry : list) {
        EXPECT_TRUE(entry->buttonX >= minX && entry->buttonX <= maxX && entry->buttonY >= minY &&
                    entry->buttonY <= maxY)
            << describe(*entry) << " at " << entry->buttonX << ", " << entry->buttonY;
    }
}

// A row as a table shows it: list, number in the list (from 1), name, variant, button and
// times; the lock where the table gives one.
struct TellingRow {
    L::ListIndex list;
    int number;
    const char* name;
    bool deadly;
    // The expected button position. For live bonus rows it depends on the window in use when the
    // catalogue was built.
    int x, y;
    // Four times in whole seconds, of which the first three are the gold, silver and bronze
    // limits.
    LevelTimes times;
};

void expectRows(const LevelDefinitions& catalogue, const std::vector<TellingRow>& rows)
{
    for (const TellingRow& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " in list " + std::to_string(row.list) + " row " +
                     std::to_string(row.number));
        // entryAt uses vector::at, so a row past the end throws an exception, failing the test,
        // instead of reading out of range.
        const LevelDefinition& entry = entryAt(catalogue, row.list, row.number);
        EXPECT_EQ(entry.name, row.name);
        EXPECT_EQ(entry.deadly, row.deadly);
        // The player count is not part of the row. It is derived from the list: one for the two
        // one-player lists and two otherwise.
        EXPECT_EQ(entry.numPlayers, row.list < L::TWO_PLAYER_LEVELS ? 1 : 2);
        EXPECT_EQ(entry.buttonX, row.x);
        EXPECT_EQ(entry.buttonY, row.y);
        EXPECT_EQ(entry.times, row.times);
    }
}

// Every entry has the times of the live entry with its key, from the live list of its kind.
void expectLiveTimes(const LevelDefinitions& catalogue, L::ListIndex list, bool bonusLevels)
{
    // A separately built live catalogue is used, not instance(). Its lookups therefore never see
    // the table under test, even when that table was appended to the singleton.
    LevelDefinitions live;
    live.initDownloadableLevelsNew();
    for (const auto& entry : catalogue.getList(list)) {
        const LevelDefinition* twin =
            live.getLevelDefinition(entry->name, entry->numPlayers, entry->deadly);
        ASSERT_NE(twin, nullptr) << describe(*entry);
        // A key match alone does not show whether the live entry is a main or a bonus level, so
        // the entry's list is checked as well.
        const L::LevelList& liveList = live.getList(
            entry->numPlayers == 1 ? (bonusLevels ? L::SINGLE_PLAYER_BONUS_LEVELS
                                                  : L::SINGLE_PLAYER_LEVELS)
                                   : (bonusLevels ? L::TWO_PLAYER_BONUS_LEVELS
                                                  : L::TWO_PLAYER_LEVELS));
        EXPECT_TRUE(std::any_of(liveList.begin(), liveList.end(),
                                [twin](const auto& e) { return e.get() == twin; }))
            << describe(*entry) << " is not a level of that kind";
        EXPECT_EQ(entry->times, twin->times) << describe(*entry);
    }
}

// ---- The live table ----

TEST_F(LevelCatalogueTest, LiveTableFillsFourListsAsSummarised)
{
    struct Summary {
        L::ListIndex list;
        size_t size;
        int players;
        int deadly;
        int locked;
    };
    // Each row gives the list, its entry count, the player count of every entry, the number of
    // deadly entries and the number of locked entries. Every bonus entry is locked and no main
    // entry is.
    const Summary summaries[] = {
        {L::SINGLE_PLAYER_LEVELS, 48, 1, 0, 0},
        {L::SINGLE_PLAYER_BONUS_LEVELS, 48, 1, 23, 48},
        {L::TWO_PLAYER_LEVELS, 47, 2, 0, 0},
        {L::TWO_PLAYER_BONUS_LEVELS, 49, 2, 23, 49},
    };
    const LevelDefinitions& catalogue = *LevelDefinitions::instance();
    // A single key set spans all four lists, so each name, player count and variant may appear
    // only once in the whole live table.
    std::set<std::tuple<std::string, int, bool>> keys;
    for (const Summary& summary : summaries) {
        const L::LevelList& list = catalogue.getList(summary.list);
        EXPECT_EQ(list.size(), summary.size) << summary.list;
        int deadly = 0;
        int locked = 0;
        for (const auto& entry : list) {
            EXPECT_EQ(entry->numPlayers, summary.players) << describe(*entry);
            deadly += entry->deadly ? 1 : 0;
            locked += entry->locked ? 1 : 0;
            if (!entry->locked) {
                // Unlocked entries must carry all-zero lock values.
                EXPECT_EQ(entry->lockValues, (LevelLockValues{0, 0, 0, 0})) << describe(*entry);
            }
            EXPECT_TRUE(keys.insert({entry->name, entry->numPlayers, entry->deadly}).second)
                << describe(*entry) << " stands twice";
        }
        EXPECT_EQ(deadly, summary.deadly) << summary.list;
        EXPECT_EQ(locked, summary.locked) << summary.list;
    }
}

// Column totals of the level table as written out for each list: a changed or moved
// number in any row shows here.
TEST_F(LevelCatalogueTest, LiveTableColumnsAddUpToTheLevelTable)
{
    struct Totals {
        L::ListIndex list;
        LevelTimes times;
        int buttonX, buttonY;
        LevelLockValues lock;
    };
    // Cross-check with LiveBonusLocksClimbAlongTheList: one-player bronze is 10 + 20 + 30 + 40 +
    // 48 = 148, gold is 2 * (1 + ... + 38) = 1482, and two-player silver is 10 + 20 + 30 + 40 + 44
    // + 47 = 191.
    const Totals totals[] = {
        {L::SINGLE_PLAYER_LEVELS, {7734, 8498, 9833, 12215}, 33210, 18558, {0, 0, 0, 0}},
        {L::SINGLE_PLAYER_BONUS_LEVELS, {6268, 6596, 7285, 8453}, -1, -1, {0, 148, 148, 1482}},
        {L::TWO_PLAYER_LEVELS, {5783, 6365, 7358, 9115}, 32299, 18391, {0, 0, 0, 0}},
        {L::TWO_PLAYER_BONUS_LEVELS, {5643, 6069, 6817, 8042}, -1, -1, {0, 147, 191, 1482}},
    };
    const LevelDefinitions& catalogue = *LevelDefinitions::instance();
    for (const Totals& expected : totals) {
        SCOPED_TRACE(expected.list);
        LevelTimes times{};
        LevelLockValues lock{};
        int buttonX = 0;
        int buttonY = 0;
        for (const auto& entry : catalogue.getList(expected.list)) {
            for (size_t i = 0; i < 4; ++i) {
                times[i] += entry->times[i];
                lock[i] += entry->lockValues[i];
            }
            buttonX += entry->buttonX;
            buttonY += entry->buttonY;
        }
        EXPECT_EQ(times, expected.times);
        EXPECT_EQ(lock, expected.lock);
        // A -1 skips the button sums for the bonus lists. Their positions depend on the
        // title-screen height at build time and are checked in their own test.
        if (expected.buttonX >= 0) {
            EXPECT_EQ(buttonX, expected.buttonX);
            EXPECT_EQ(buttonY, expected.buttonY);
        }
    }
}

// Rows whose whole content the tables show; the positions are those of the live table.
TEST_F(LevelCatalogueTest, LiveTableTellingRows)
{
    // The window must be set before instance() builds the catalogue, since bonus positions are
    // taken then. At 1024 x 768, bonus row k stands at x 217 + 93 * ((k - 1) % 11) and y 130 + 93
    // * ((k - 1) / 11), so row 12 is at (217, 223).
    useWindow(1024, 768);
    expectRows(*LevelDefinitions::instance(),
               {
                   {L::SINGLE_PLAYER_LEVELS, 1, "lab2", false, 212, 159, {35, 38, 45, 70}},
                   {L::SINGLE_PLAYER_LEVELS, 8, "dinowater1", false, 787, 26, {154, 170, 205, 265}},
                   {L::SINGLE_PLAYER_LEVELS, 13, "dinofull", false, 1051, 231, {430, 470, 545, 700}},
                   {L::SINGLE_PLAYER_LEVELS, 38, "japanfull", false, 479, 638, {240, 264, 300, 360}},
                   {L::SINGLE_PLAYER_LEVELS, 48, "futurefull", false, 1142, 553,
                    {1280, 1400, 1620, 1950}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 1, "labcalliper1", false, 217, 130, {55, 58, 64, 75}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 3, "labcatcompete1", false, 403, 130, {13, 14, 15, 16}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 11, "dinoegg1", true, 1147, 130, {65, 68, 75, 85}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 12, "dinoegg2", false, 217, 223, {75, 79, 87, 100}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 29, "romeglad1", true, 775, 316, {220, 230, 250, 290}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 48, "futurefull", true, 496, 502,
                    {1350, 1400, 1550, 1800}},
                   {L::TWO_PLAYER_LEVELS, 1, "lab2", false, 212, 159, {25, 28, 33, 46}},
                   {L::TWO_PLAYER_LEVELS, 15, "egypttwopath1", false, 1145, 342, {53, 58, 67, 84}},
                   {L::TWO_PLAYER_LEVELS, 47, "futurefull", false, 1142, 553, {1020, 1122, 1290, 1550}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 5, "labchalk1", false, 589, 130, {25, 26, 29, 33}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 10, "dinotwoflush1", false, 1054, 130, {28, 29, 32, 37}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 11, "ant_explode1", false, 1147, 130, {45, 47, 52, 60}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 12, "dinoegg1", true, 217, 223, {62, 65, 72, 82}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 49, "futurefull", true, 589, 502,
                    {1320, 1422, 1590, 1850}},
               });
}

// Bonus rows 1 to 5 ask for bronze medals, then for silver, then for two gold medals more
// on each row; the last bronze and silver steps ask for every main level.
TEST_F(LevelCatalogueTest, LiveBonusLocksClimbAlongTheList)
{
    const LevelDefinitions& catalogue = *LevelDefinitions::instance();
    // Bronze sits in the second slot, silver in the third and gold in the fourth, and the first
    // slot stays 0. Trace: row 3 asks for 30 bronze, row 7 for 20 silver, row 15 for 10 gold.
    for (int k = 1; k <= 48; ++k) {
        LevelLockValues expected{};
        if (k <= 4) {
            expected = {0, 10 * k, 0, 0};
        } else if (k == 5) {
            expected = {0, 48, 0, 0};
        } else if (k <= 9) {
            expected = {0, 0, 10 * (k - 5), 0};
        } else if (k == 10) {
            expected = {0, 0, 48, 0};
        } else {
            expected = {0, 0, 0, 2 * (k - 10)};
        }
        EXPECT_EQ(entryAt(catalogue, L::SINGLE_PLAYER_BONUS_LEVELS, k).lockValues, expected) << k;
    }
    // The two-player list has one more row. Row 5 asks for all 47 two-player main levels, and the
    // silver steps end with 44 at row 10 and 47 at row 11. Gold therefore starts one row later,
    // with row 12 asking for 2.
    for (int k = 1; k <= 49; ++k) {
        LevelLockValues expected{};
        if (k <= 4) {
            expected = {0, 10 * k, 0, 0};
        } else if (k == 5) {
            expected = {0, 47, 0, 0};
        } else if (k <= 9) {
            expected = {0, 0, 10 * (k - 5), 0};
        } else if (k == 10) {
            expected = {0, 0, 44, 0};
        } else if (k == 11) {
            expected = {0, 0, 47, 0};
        } else {
            expected = {0, 0, 0, 2 * (k - 11)};
        }
        EXPECT_EQ(entryAt(catalogue, L::TWO_PLAYER_BONUS_LEVELS, k).lockValues, expected) << k;
    }
}

TEST_F(LevelCatalogueTest, LiveTwoPlayerListsFollowTheOnePlayerLists)
{
    const LevelDefinitions& catalogue = *LevelDefinitions::instance();

    // The two-player main list is the one-player list without dinowater1 and bone2, with
    // egypttwopath1 inserted right after egyptmummy1: 48 - 2 + 1 = 47 entries.
    std::vector<std::string> main = namesOf(catalogue.getList(L::SINGLE_PLAYER_LEVELS));
    main.erase(std::find(main.begin(), main.end(), "dinowater1"));
    main.erase(std::find(main.begin(), main.end(), "bone2"));
    main.insert(std::find(main.begin(), main.end(), "egyptmummy1") + 1, "egypttwopath1");
    EXPECT_EQ(namesOf(catalogue.getList(L::TWO_PLAYER_LEVELS)), main);

    std::vector<std::string> bonus = namesOf(catalogue.getList(L::SINGLE_PLAYER_BONUS_LEVELS));
    // In the bonus list, dinotwoflush1 follows the deadly lab1, giving 48 + 1 = 49 entries.
    bonus.insert(std::find(bonus.begin(), bonus.end(), "lab1*") + 1, "dinotwoflush1");
    EXPECT_EQ(namesOf(catalogue.getList(L::TWO_PLAYER_BONUS_LEVELS)), bonus);

    // The two-player map moves only some dino and egypt buttons.
    const std::set<std::string> moved = {"bone1",     "dinopart2",  "dinoegg1",
                                         "dinopart3", "dinotrex1",  "dinofull",
                                         "egyptpart1", "egyptsnake1", "egyptmummy1"};
    for (const auto& entry : catalogue.getList(L::TWO_PLAYER_LEVELS)) {
        // The one-player twin is looked up in its non-deadly variant. egypttwopath1 is the only
        // two-player main level without such a twin.
        const LevelDefinition* single = catalogue.getLevelDefinition(entry->name, 1, false);
        if (!single) {
            EXPECT_EQ(entry->name, "egypttwopath1");
            continue;
        }
        const bool samePlace =
            single->buttonX == entry->buttonX && single->buttonY == entry->buttonY;
        // The position must differ for every name in moved and match exactly for every other name.
        EXPECT_EQ(samePlace, moved.count(entry->name) == 0) << entry->name;
    }
}

// The main lists run through the level groups in a fixed order; every group's last level
// has its longest times, and all but the lab end with the group's "full" level.
TEST_F(LevelCatalogueTest, LiveMainListsRunThroughTheLevelGroups)
{
    const char* const groups[] = {"lab", "dino", "egypt", "rome", "japan", "future"};
    // Returns the index of the first group whose name is a prefix of the level name. Names
    // starting with "bone" count as dino, and -1 marks a name outside every group.
    auto groupOf = [&groups](const std::string& name) {
        for (int g = 0; g < 6; ++g) {
            if (name.rfind(groups[g], 0) == 0 || (g == 1 && name.rfind("bone", 0) == 0)) {
                return g;
            }
        }
        return -1;
    };
    const LevelDefinitions& catalogue = *LevelDefinitions::instance();
    for (L::ListIndex listIndex : {L::SINGLE_PLAYER_LEVELS, L::TWO_PLAYER_LEVELS}) {
        const L::LevelList& list = catalogue.getList(listIndex);
        size_t first = 0;
        for (int g = 0; g < 6; ++g) {
            size_t end = first;
            // Each group must form one unbroken run. The scan stops at the first name from another
            // group, and the next group must start right there.
            while (end < list.size() && groupOf(list[end]->name) == g) {
                ++end;
            }
            // An empty or misplaced group stops the test, since every later run would then be
            // measured from the wrong start.
            ASSERT_GT(end, first) << groups[g] << " in list " << listIndex;
            const LevelDefinition& last = *list[end - 1];
            // The lab run is exempt from ending with a "full" level.
            if (g > 0) {
                EXPECT_EQ(last.name, std::string(groups[g]) + "full");
            }
            for (size_t i = first; i < end; ++i) {
                for (size_t t = 0; t < 4; ++t) {
                    // Every time column of every level in the run is at most the same column of
                    // the run's last level.
                    EXPECT_LE(list[i]->times[t], last.times[t]) << list[i]->name;
                }
            }
            first = end;
        }
        // Every entry must fall within one of the six runs.
        EXPECT_EQ(first, list.size()) << "levels outside the groups in list " << listIndex;
    }
}

// Every bonus row stands on the grid: 11 buttons a line from (217, 130), lines 93 apart on
// a 768-high title screen and 85 apart on a 600-high one, taken when the catalogue is built.
TEST_F(LevelCatalogueTest, LiveBonusButtonsFollowTheTitleScreenHeight)
{
    struct Case {
        int width, height;
        int step;
        int lastY;
    };
    for (const Case& c : {Case{1024, 768, 93, 502}, Case{800, 600, 85, 470}}) {
        SCOPED_TRACE(c.height);
        useWindow(c.width, c.height);
        // deleteInstance forces a rebuild under the new window. Without it, the second pass would
        // see the catalogue built in the first.
        LevelDefinitions::deleteInstance();
        const LevelDefinitions& catalogue = *LevelDefinitions::instance();
        // Both bonus lists follow the same grid: the zero-based index gives x through i % 11 and
        // the line through i / 11.
        for (L::ListIndex list : {L::SINGLE_PLAYER_BONUS_LEVELS, L::TWO_PLAYER_BONUS_LEVELS}) {
            const L::LevelList& entries = catalogue.getList(list);
            for (size_t i = 0; i < entries.size(); ++i) {
                EXPECT_EQ(entries[i]->buttonX, 217 + 93 * static_cast<int>(i % 11)) << i;
                EXPECT_EQ(entries[i]->buttonY, 130 + c.step * static_cast<int>(i / 11)) << i;
            }
        }
        // dinoegg2 is the twelfth one-player bonus row, the first button of the second line.
        const LevelDefinition* dinoegg2 = catalogue.getLevelDefinition("dinoegg2", 1, false);
        ASSERT_NE(dinoegg2, nullptr);
        EXPECT_EQ(dinoegg2->buttonX, 217);
        EXPECT_EQ(dinoegg2->buttonY, 130 + c.step);
        const LevelDefinition* oneLast = catalogue.getLevelDefinition("futurefull", 1, true);
        const LevelDefinition* twoLast = catalogue.getLevelDefinition("futurefull", 2, true);
        ASSERT_NE(oneLast, nullptr);
        ASSERT_NE(twoLast, nullptr);
        EXPECT_EQ(std::make_pair(oneLast->buttonX, oneLast->buttonY), std::make_pair(496, c.lastY));
        EXPECT_EQ(std::make_pair(twoLast->buttonX, twoLast->buttonY), std::make_pair(589, c.lastY));

        // Entries keep the positions they were built with when the window changes.
        useWindow(c.height == 768 ? 800 : 1024, c.height == 768 ? 600 : 768);
        EXPECT_EQ(LevelDefinitions::instance()->getLevelDefinition("futurefull", 1, true)->buttonY,
                  c.lastY);
    }
}

// ---- The arc-layout table ----

TEST_F(LevelCatalogueTest, ArcTableHoldsTheLiveRowsOnSixArcs)
{
    LevelDefinitions arcs;
    arcs.initDownloadableLevels();
    // The arc table yields the same list sizes as the live table.
    EXPECT_EQ(listSizes(arcs), (std::vector<size_t>{48, 48, 47, 49}));

    LevelDefinitions live;
    live.initDownloadableLevelsNew();
    for (L::ListIndex list : ALL_LISTS) {
        SCOPED_TRACE(list);
        const L::LevelList& arcEntries = arcs.getList(list);
        const L::LevelList& liveEntries = live.getList(list);
        ASSERT_EQ(arcEntries.size(), liveEntries.size());
        for (size_t i = 0; i < arcEntries.size(); ++i) {
            const LevelDefinition& a = *arcEntries[i];
            const LevelDefinition& b = *liveEntries[i];
            // Everything except the button position must equal the live row at the same index, so
            // the two tables differ only in layout.
            EXPECT_EQ(std::tie(a.name, a.deadly, a.numPlayers, a.times, a.locked, a.lockValues),
                      std::tie(b.name, b.deadly, b.numPlayers, b.times, b.locked, b.lockValues))
                << describe(a);
        }
        // Arc buttons lie within x 14 to 789 and y 26 to 588, and no two in one list share a
        // position.
        expectWithin(arcEntries, 14, 789, 26, 588);
        expectDistinctPositions(arcEntries);
    }

    // lab1 at row 4 sits at (147, 227), which is index 3 of the four-button arc traced in
    // ArcSpreadsButtonsEvenlyFromTheFirstToTheLastAngle; lab2 at row 1 sits at that arc's start,
    // (149, 29).
    expectRows(arcs,
               {
                   {L::SINGLE_PLAYER_LEVELS, 1, "lab2", false, 149, 29, {35, 38, 45, 70}},
                   {L::SINGLE_PLAYER_LEVELS, 4, "lab1", false, 147, 227, {105, 115, 140, 194}},
                   {L::SINGLE_PLAYER_LEVELS, 13, "dinofull", false, 193, 445, {430, 470, 545, 700}},
                   {L::SINGLE_PLAYER_LEVELS, 38, "japanfull", false, 729, 224, {240, 264, 300, 360}},
                   {L::SINGLE_PLAYER_LEVELS, 48, "futurefull", false, 761, 199,
                    {1280, 1400, 1620, 1950}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 1, "labcalliper1", false, 149, 29, {55, 58, 64, 75}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 3, "labcatcompete1", false, 62, 47, {13, 14, 15, 16}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 5, "labchalk1", false, 22, 127, {43, 45, 50, 58}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 9, "lab1", true, 147, 227, {94, 98, 108, 125}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 10, "ant_explode1", false, 141, 279, {52, 55, 60, 69}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 11, "dinoegg1", true, 93, 279, {65, 68, 75, 85}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 29, "romeglad1", true, 544, 555, {220, 230, 250, 290}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 48, "futurefull", true, 761, 199,
                    {1350, 1400, 1550, 1800}},
                   {L::TWO_PLAYER_LEVELS, 1, "lab2", false, 149, 29, {25, 28, 33, 46}},
                   {L::TWO_PLAYER_LEVELS, 15, "egypttwopath1", false, 238, 565, {53, 58, 67, 84}},
                   {L::TWO_PLAYER_LEVELS, 47, "futurefull", false, 761, 199, {1020, 1122, 1290, 1550}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 5, "labchalk1", false, 22, 127, {25, 26, 29, 33}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 10, "dinotwoflush1", false, 141, 279, {28, 29, 32, 37}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 11, "ant_explode1", false, 98, 278, {45, 47, 52, 60}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 12, "dinoegg1", true, 58, 294, {62, 65, 72, 82}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 49, "futurefull", true, 761, 199,
                    {1320, 1422, 1590, 1850}},
               });

    // Each arc starts and ends at the same two points in every list.
    const std::pair<int, int> ends[6][2] = {
        {{149, 29}, {147, 227}}, {{141, 279}, {193, 445}}, {{200, 477}, {404, 482}},
        {{439, 439}, {640, 432}}, {{679, 416}, {729, 224}}, {{684, 230}, {761, 199}},
    };
    // Buttons per arc for each list, indexed by the list's value. Each row sums to its list size,
    // e.g. 4 + 9 + 10 + 8 + 7 + 10 = 48 and 9 + 11 + 8 + 3 + 5 + 13 = 49.
    const int counts[4][6] = {
        {4, 9, 10, 8, 7, 10}, {9, 10, 8, 3, 5, 13}, {4, 7, 11, 8, 7, 10}, {9, 11, 8, 3, 5, 13}};
    for (L::ListIndex list : ALL_LISTS) {
        size_t first = 0;
        for (int arc = 0; arc < 6; ++arc) {
            const LevelDefinition& a = *arcs.getList(list)[first];
            // first + count - 1 is the arc's last entry; first then moves past the whole arc.
            const LevelDefinition& b = *arcs.getList(list)[first + counts[list][arc] - 1];
            EXPECT_EQ(std::make_pair(a.buttonX, a.buttonY), ends[arc][0]) << describe(a);
            EXPECT_EQ(std::make_pair(b.buttonX, b.buttonY), ends[arc][1]) << describe(b);
            first += counts[list][arc];
        }
    }
}

TEST_F(LevelCatalogueTest, TablesAppendToWhatTheListsHold)
{
    LevelDefinitions catalogue;
    // Loading a table does not clear the lists, so loading the arc table twice doubles every size.
    catalogue.initDownloadableLevels();
    catalogue.initDownloadableLevels();
    EXPECT_EQ(listSizes(catalogue), (std::vector<size_t>{96, 96, 94, 98}));

    // Behind the live table the tablet table's entries stay unfound.
    LevelDefinitions::instance()->initIPad();
    // instance() has already loaded the live table, so the tablet table adds 46, 37, 45 and 37 to
    // the existing 48, 48, 47 and 49.
    EXPECT_EQ(listSizes(*LevelDefinitions::instance()), (std::vector<size_t>{94, 85, 92, 86}));
    const LevelDefinition* lab2 = LevelDefinitions::instance()->getLevelDefinition("lab2", 1, false);
    // Lookup returns the first match, so lab2 resolves to the live entry at row 1 and never to the
    // appended tablet lab2.
    EXPECT_EQ(lab2, &entryAt(*LevelDefinitions::instance(), L::SINGLE_PLAYER_LEVELS, 1));
}

// ---- The tablet table ----

TEST_F(LevelCatalogueTest, TabletTableHoldsItsSubsetOfTheLiveLevels)
{
    // The window is set before loading. The tablet bonus lines, 93 apart, are expected under a
    // 768-high screen.
    useWindow(1024, 768);
    LevelDefinitions tablet;
    tablet.initIPad();
    EXPECT_EQ(listSizes(tablet), (std::vector<size_t>{46, 37, 45, 37}));

    // Bonus lists are checked against live bonus lists, and main lists against live main lists.
    expectLiveTimes(tablet, L::SINGLE_PLAYER_LEVELS, false);
    expectLiveTimes(tablet, L::SINGLE_PLAYER_BONUS_LEVELS, true);
    expectLiveTimes(tablet, L::TWO_PLAYER_LEVELS, false);
    expectLiveTimes(tablet, L::TWO_PLAYER_BONUS_LEVELS, true);

    // The live main lists without two levels, in the live order.
    LevelDefinitions live;
    live.initDownloadableLevelsNew();
    for (L::ListIndex list : {L::SINGLE_PLAYER_LEVELS, L::TWO_PLAYER_LEVELS}) {
        std::vector<std::string> names = namesOf(live.getList(list));
        names.erase(std::find(names.begin(), names.end(), "egyptcow1"));
        names.erase(std::find(names.begin(), names.end(), "japanblossom1"));
        // Dropping two levels leaves 48 - 2 = 46 and 47 - 2 = 45 entries, matching the sizes
        // above.
        EXPECT_EQ(namesOf(tablet.getList(list)), names);
        for (const auto& entry : tablet.getList(list)) {
            EXPECT_FALSE(entry->deadly);
            EXPECT_FALSE(entry->locked) << describe(*entry);
        }
        // Tablet main buttons lie within x 46 to 994 and y 32 to 734, with no shared position.
        expectWithin(tablet.getList(list), 46, 994, 32, 734);
        expectDistinctPositions(tablet.getList(list));
    }
    // Lookups for the two dropped levels fail, each for the player count of its list.
    EXPECT_EQ(tablet.getLevelDefinition("egyptcow1", 1, false), nullptr);
    EXPECT_EQ(tablet.getLevelDefinition("japanblossom1", 2, false), nullptr);

    // The same bonus levels for one and two players; 17 deadly, all open from the start.
    EXPECT_EQ(namesOf(tablet.getList(L::SINGLE_PLAYER_BONUS_LEVELS)),
              namesOf(tablet.getList(L::TWO_PLAYER_BONUS_LEVELS)));
    const L::LevelList& bonus = tablet.getList(L::SINGLE_PLAYER_BONUS_LEVELS);
    // Deadly entries count as separate rows: 17 of the 37 bonus rows.
    EXPECT_EQ(std::count_if(bonus.begin(), bonus.end(), [](const auto& e) { return e->deadly; }),
              17);
    for (L::ListIndex list : {L::SINGLE_PLAYER_BONUS_LEVELS, L::TWO_PLAYER_BONUS_LEVELS}) {
        for (const auto& entry : tablet.getList(list)) {
            // Unlike the live bonus entries, which ask for medals, tablet bonus entries are locked
            // with all-zero lock values.
            EXPECT_TRUE(entry->locked) << describe(*entry);
            EXPECT_EQ(entry->lockValues, (LevelLockValues{0, 0, 0, 0})) << describe(*entry);
        }
    }

    const LevelDefinition* dinoegg2 = tablet.getLevelDefinition("dinoegg2", 1, true);
    // dinoegg2 appears in both variants, both in the bonus list: non-deadly at row 15 and deadly
    // at row 28.
    EXPECT_EQ(dinoegg2, &entryAt(tablet, L::SINGLE_PLAYER_BONUS_LEVELS, 28));
    EXPECT_EQ(tablet.getLevelDefinition("dinoegg2", 1, false),
              &entryAt(tablet, L::SINGLE_PLAYER_BONUS_LEVELS, 15));
}

TEST_F(LevelCatalogueTest, TabletTableTellingRowsAndButtons)
{
    useWindow(1024, 768);
    LevelDefinitions tablet;
    tablet.initIPad();
    expectRows(tablet,
               {
                   {L::SINGLE_PLAYER_LEVELS, 1, "lab2", false, 46, 160, {35, 38, 45, 70}},
                   {L::SINGLE_PLAYER_LEVELS, 4, "lab1", false, 332, 160, {105, 115, 140, 194}},
                   {L::SINGLE_PLAYER_LEVELS, 5, "dinopart1", false, 414, 254, {160, 176, 210, 295}},
                   {L::SINGLE_PLAYER_LEVELS, 8, "dinowater1", false, 634, 32, {154, 170, 205, 265}},
                   {L::SINGLE_PLAYER_LEVELS, 12, "bone2", false, 798, 264, {155, 170, 195, 250}},
                   {L::SINGLE_PLAYER_LEVELS, 13, "dinofull", false, 898, 220, {430, 470, 545, 700}},
                   {L::SINGLE_PLAYER_LEVELS, 14, "egyptpart1", false, 988, 174, {162, 180, 205, 245}},
                   {L::SINGLE_PLAYER_LEVELS, 22, "egyptfull", false, 606, 320, {328, 360, 415, 520}},
                   {L::SINGLE_PLAYER_LEVELS, 23, "romepart1", false, 566, 414, {50, 55, 60, 75}},
                   {L::SINGLE_PLAYER_LEVELS, 30, "romefull", false, 76, 460, {215, 235, 265, 325}},
                   {L::SINGLE_PLAYER_LEVELS, 31, "japanpart1", false, 198, 434, {110, 120, 140, 165}},
                   {L::SINGLE_PLAYER_LEVELS, 36, "japanfull", false, 316, 608, {240, 264, 300, 360}},
                   {L::SINGLE_PLAYER_LEVELS, 37, "futurepart1", false, 406, 576, {255, 280, 320, 380}},
                   {L::SINGLE_PLAYER_LEVELS, 46, "futurefull", false, 974, 556,
                    {1280, 1400, 1620, 1950}},
                   {L::TWO_PLAYER_LEVELS, 1, "lab2", false, 46, 160, {25, 28, 33, 46}},
                   {L::TWO_PLAYER_LEVELS, 4, "lab1", false, 332, 162, {79, 86, 103, 144}},
                   {L::TWO_PLAYER_LEVELS, 5, "dinopart1", false, 390, 252, {123, 135, 162, 211}},
                   {L::TWO_PLAYER_LEVELS, 11, "dinofull", false, 776, 252, {290, 319, 367, 459}},
                   {L::TWO_PLAYER_LEVELS, 12, "egyptpart1", false, 898, 218, {106, 117, 134, 168}},
                   {L::TWO_PLAYER_LEVELS, 15, "egypttwopath1", false, 994, 366, {53, 58, 67, 84}},
                   {L::TWO_PLAYER_LEVELS, 21, "egyptfull", false, 606, 320, {253, 278, 320, 400}},
                   {L::TWO_PLAYER_LEVELS, 22, "romepart1", false, 564, 416, {39, 43, 49, 59}},
                   {L::TWO_PLAYER_LEVELS, 29, "romefull", false, 76, 460, {148, 163, 187, 225}},
                   {L::TWO_PLAYER_LEVELS, 30, "japanpart1", false, 198, 434, {73, 80, 92, 110}},
                   {L::TWO_PLAYER_LEVELS, 35, "japanfull", false, 316, 608, {182, 200, 230, 276}},
                   {L::TWO_PLAYER_LEVELS, 36, "futurepart1", false, 406, 576, {185, 204, 234, 280}},
                   {L::TWO_PLAYER_LEVELS, 45, "futurefull", false, 974, 556, {1020, 1122, 1290, 1550}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 1, "labcats1", false, 50, 130, {45, 47, 52, 60}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 2, "futurehoverboard1", false, 143, 130,
                    {27, 29, 35, 45}},
                   {L::SINGLE_PLAYER_BONUS_LEVELS, 37, "futurevacuum1", false, 310, 409,
                    {52, 60, 70, 85}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 1, "labcats1", false, 50, 130, {45, 47, 52, 60}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 2, "futurehoverboard1", false, 143, 130,
                    {21, 22, 24, 28}},
                   {L::TWO_PLAYER_BONUS_LEVELS, 37, "futurevacuum1", false, 310, 409,
                    {32, 34, 37, 43}},
               });

    // Two-player buttons outside the dino and egypt levels stand where the one-player ones
    // do, give or take 2; egyptmummy1's one-player place holds egypttwopath1.
    const L::LevelList& two = tablet.getList(L::TWO_PLAYER_LEVELS);
    for (size_t i = 0; i < two.size(); ++i) {
        // Indices 4 to 14 are rows 5 to 15, the dino and egypt levels up to egypttwopath1, which
        // the two-player map places on its own.
        if (i >= 4 && i < 15) {
            continue;
        }
        const LevelDefinition* single = tablet.getLevelDefinition(two[i]->name, 1, false);
        ASSERT_NE(single, nullptr) << two[i]->name;
        EXPECT_LE(std::abs(single->buttonX - two[i]->buttonX), 2) << two[i]->name;
        EXPECT_LE(std::abs(single->buttonY - two[i]->buttonY), 2) << two[i]->name;
    }
    const LevelDefinition* mummy = tablet.getLevelDefinition("egyptmummy1", 1, false);
    ASSERT_NE(mummy, nullptr);
    // egyptmummy1's one-player button is at (994, 366), the same point as two-player row 15,
    // egypttwopath1.
    EXPECT_EQ(std::make_pair(mummy->buttonX, mummy->buttonY), std::make_pair(994, 366));

    // Bonus lines: 13 buttons from x = 50, then lines of 11 from x = 217, 93 apart.
    for (L::ListIndex list : {L::SINGLE_PLAYER_BONUS_LEVELS, L::TWO_PLAYER_BONUS_LEVELS}) {
        const L::LevelList& bonus = tablet.getList(list);
        for (int i = 0; i < 37; ++i) {
            const int x = i < 13 ? 50 + 93 * i : 217 + 93 * ((i - 13) % 11);
            const int line = i < 13 ? 0 : 1 + (i - 13) / 11;
            EXPECT_EQ(bonus[i]->buttonX, x) << i;
            EXPECT_EQ(bonus[i]->buttonY, 130 + 93 * line) << i;
        }
    }
}

// ---- The phone table ----

TEST_F(LevelCatalogueTest, PhoneTablePutsEverythingInTheOnePlayerList)
{
    LevelDefinitions phone;
    phone.initIPhone();
    // All 83 entries, main and bonus, go into the one-player list, and the other three lists stay
    // empty.
    EXPECT_EQ(listSizes(phone), (std::vector<size_t>{83, 0, 0, 0}));

    LevelDefinitions tablet;
    tablet.initIPad();
    std::vector<std::string> names = namesOf(tablet.getList(L::SINGLE_PLAYER_LEVELS));
    const std::vector<std::string> bonus = namesOf(tablet.getList(L::SINGLE_PLAYER_BONUS_LEVELS));
    names.insert(names.end(), bonus.begin(), bonus.end());
    // The phone order is the tablet one-player main list (46 entries) followed by the tablet
    // one-player bonus list (37 entries).
    EXPECT_EQ(namesOf(phone.getList(L::SINGLE_PLAYER_LEVELS)), names);

    const L::LevelList& entries = phone.getList(L::SINGLE_PLAYER_LEVELS);
    for (size_t i = 0; i < entries.size(); ++i) {
        const LevelDefinition& entry = *entries[i];
        // The bonus part starts at index 46, so its twin is tablet bonus entry i - 46.
        const LevelDefinition& twin = i < 46 ? *tablet.getList(L::SINGLE_PLAYER_LEVELS)[i]
                                             : *tablet.getList(L::SINGLE_PLAYER_BONUS_LEVELS)[i - 46];
        EXPECT_EQ(entry.times, twin.times) << describe(entry);
        // Only the bonus part is locked, and no phone entry carries lock values.
        EXPECT_EQ(entry.locked, i >= 46) << describe(entry);
        EXPECT_EQ(entry.lockValues, (LevelLockValues{0, 0, 0, 0})) << describe(entry);
        EXPECT_EQ(entry.numPlayers, 1);
        if (i >= 46) {
            int x = 0;
            int y = 0;
            // Bonus buttons follow the sine wave from its index 0. Row 47, labcats1, sits at (80,
            // 170), the wave's first point.
            LevelDefinitions::getButtonPosSine(static_cast<int>(i) - 46, x, y);
            EXPECT_EQ(std::make_pair(entry.buttonX, entry.buttonY), std::make_pair(x, y))
                << describe(entry);
        }
    }
    expectDistinctPositions(entries);

    expectRows(phone,
               {
                   {L::SINGLE_PLAYER_LEVELS, 1, "lab2", false, 86, 422, {35, 38, 45, 70}},
                   {L::SINGLE_PLAYER_LEVELS, 4, "lab1", false, 514, 426, {105, 115, 140, 194}},
                   {L::SINGLE_PLAYER_LEVELS, 5, "dinopart1", false, 830, 532, {160, 176, 210, 295}},
                   {L::SINGLE_PLAYER_LEVELS, 9, "dinoegg1", false, 918, 54, {70, 77, 92, 120}},
                   {L::SINGLE_PLAYER_LEVELS, 13, "dinofull", false, 1000, 532, {430, 470, 545, 700}},
                   {L::SINGLE_PLAYER_LEVELS, 14, "egyptpart1", false, 1444, 532, {162, 180, 205, 245}},
                   {L::SINGLE_PLAYER_LEVELS, 22, "egyptfull", false, 1612, 532, {328, 360, 415, 520}},
                   {L::SINGLE_PLAYER_LEVELS, 23, "romepart1", false, 1978, 516, {50, 55, 60, 75}},
                   {L::SINGLE_PLAYER_LEVELS, 30, "romefull", false, 2296, 520, {215, 235, 265, 325}},
                   {L::SINGLE_PLAYER_LEVELS, 31, "japanpart1", false, 2634, 522, {110, 120, 140, 165}},
                   {L::SINGLE_PLAYER_LEVELS, 36, "japanfull", false, 2874, 532, {240, 264, 300, 360}},
                   {L::SINGLE_PLAYER_LEVELS, 37, "futurepart1", false, 3284, 540, {255, 280, 320, 380}},
                   {L::SINGLE_PLAYER_LEVELS, 44, "futureshuttlelaser1", false, 3614, 310,
                    {108, 120, 135, 160}},
                   {L::SINGLE_PLAYER_LEVELS, 46, "futurefull", false, 3440, 544,
                    {1280, 1400, 1620, 1950}},
                   {L::SINGLE_PLAYER_LEVELS, 47, "labcats1", false, 80, 170, {45, 47, 52, 60}},
                   {L::SINGLE_PLAYER_LEVELS, 48, "futurehoverboard1", false, 180, 199, {27, 29, 35, 45}},
                   {L::SINGLE_PLAYER_LEVELS, 49, "lab4", true, 280, 276, {65, 68, 75, 85}},
                   {L::SINGLE_PLAYER_LEVELS, 57, "dinoegg1", true, 1080, 170, {65, 68, 75, 85}},
                   {L::SINGLE_PLAYER_LEVELS, 61, "dinoegg2", false, 1480, 450, {75, 79, 87, 100}},
                   {L::SINGLE_PLAYER_LEVELS, 74, "dinoegg2", true, 2780, 333, {80, 84, 93, 106}},
                   {L::SINGLE_PLAYER_LEVELS, 83, "futurevacuum1", false, 3680, 410, {52, 60, 70, 85}},
               });

    // Main buttons: level groups from left to right within their spans, y 54 to 544.
    struct Span {
        size_t first, end;
        int minX, maxX;
    };
    // Phone main-list index ranges per group: lab 0 to 3, dino 4 to 12, egypt 13 to 21, rome 22 to
    // 29, japan 30 to 35, future 36 to 45. Each group's x range lies to the right of the previous
    // one.
    const Span spans[] = {{0, 4, 86, 514},      {4, 13, 672, 1162},  {13, 22, 1286, 1774},
                          {22, 30, 1894, 2384}, {30, 36, 2506, 2998}, {36, 46, 3118, 3614}};
    for (const Span& span : spans) {
        // minX starts far above any button x, so the first entry sets the minimum.
        int minX = 1 << 30;
        int maxX = -1;
        for (size_t i = span.first; i < span.end; ++i) {
            minX = std::min(minX, entries[i]->buttonX);
            maxX = std::max(maxX, entries[i]->buttonX);
            // Every main phone button has y between 54 and 544.
            EXPECT_TRUE(entries[i]->buttonY >= 54 && entries[i]->buttonY <= 544)
                << describe(*entries[i]);
        }
        // The extremes must match exactly: lab's run spans 86 (lab2, row 1) to 514 (lab1, row 4).
        EXPECT_EQ(minX, span.minX) << entries[span.first]->name;
        EXPECT_EQ(maxX, span.maxX) << entries[span.first]->name;
    }

    // lab4 has a non-deadly main entry at row 3 and a deadly bonus entry at row 49, and lookup
    // tells them apart by variant.
    EXPECT_EQ(phone.getLevelDefinition("lab4", 1, false), &entryAt(phone, L::SINGLE_PLAYER_LEVELS, 3));
    EXPECT_EQ(phone.getLevelDefinition("lab4", 1, true), &entryAt(phone, L::SINGLE_PLAYER_LEVELS, 49));
    // The phone catalogue holds no two-player entries, and the two levels the tablet table drops
    // are missing too.
    EXPECT_EQ(phone.getLevelDefinition("lab2", 2, false), nullptr);
    EXPECT_EQ(phone.getLevelDefinition("egyptcow1", 1, false), nullptr);
    EXPECT_EQ(phone.getLevelDefinition("japanblossom1", 1, false), nullptr);
}

// The phone test comes first, then the tablet test.
TEST_F(LevelCatalogueTest, MobileTablesFollowTheDeviceFlags)
{
    struct Case {
        bool phone35, phone40, tablet;
        std::vector<size_t> sizes;
    };
    // With no flag set, nothing is loaded. When a phone flag and the tablet flag are both set, the
    // phone table wins, as the third case shows.
    const Case cases[] = {
        {false, false, false, {0, 0, 0, 0}},
        {false, false, true, {46, 37, 45, 37}},
        {true, false, true, {83, 0, 0, 0}},
        {false, true, false, {83, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        DOZE::Manager::isIPodIPhone35 = c.phone35;
        DOZE::Manager::isIPodIPhone40orAbove = c.phone40;
        DOZE::Manager::isIPad = c.tablet;
        // Each case uses a fresh catalogue, so it counts only what the mobile loader added.
        LevelDefinitions catalogue;
        catalogue.initIOSLevels();
        EXPECT_EQ(listSizes(catalogue), c.sizes) << c.phone35 << c.phone40 << c.tablet;
    }
}

} // namespace

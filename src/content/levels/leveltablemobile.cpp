/*
 * Builds the mobile level catalogues: on a tablet it fills the one- and two-player main and bonus
 * lists, and on a phone it fills the single-player list with main levels followed by bonus levels.
 * Each level's button position comes from the tables here or from a layout helper. Its times are
 * looked up by name in the live tables for the same player count, and bonus levels are also
 * matched by variant. addWithTimes joins position and times, addBonusRow then locks each bonus
 * entry, and initIOSLevels picks one layout from the device flags.
 */
#include <cassert>
#include <string>

#include "dozemanager.h"
#include "leveltablerows.h"

// The tablet and the phone level tables: subsets of the live levels with the live times,
// laid out for smaller screens, every bonus level locked behind counts of 0.

namespace leveltable {

namespace {

// Starting x of the first tablet bonus button; the phone layout ignores it and places bonus
// buttons with getButtonPosSine instead.
constexpr int TABLET_BONUS_FIRST_X = 50;

// A level at a button position of its own; its times are the live table's.
struct PlacedLevelRow {
    // Looked up by exact string equality in the live tables, so a misspelt name finds no times.
    const char* name;
    // Screen position of the level's button, passed straight to the catalogue entry.
    int buttonX;
    int buttonY;
};

// A bonus level; its position comes from its table's layout and its times from the live
// table's bonus list for the same number of players.
struct BonusLevelName {
    const char* name;
    // Part of the lookup key: the same name may appear once as normal and once as deadly, as
    // dinoegg2 does, and each resolves to its own live row.
    bool deadly;
};

// Name, button x, button y.
const std::vector<PlacedLevelRow>& getTabletMainRows(int players)
{
    // The function-local statics are built once, on the first call, and returned by reference
    // afterwards. Row order is the order entries are added to the list, which is not name order:
    // lab2 comes before lab1.
    static const std::vector<PlacedLevelRow> onePlayer = {
        {"lab2",                   46, 160},
        {"lab3",                  112,  32},
        {"lab4",                  266,  32},
        {"lab1",                  332, 160},
        {"dinopart1",             414, 254},
        {"bone1",                 504, 196},
        {"dinopart2",             496,  68},
        {"dinowater1",            634,  32},
        {"dinoegg1",              780,  42},
        {"dinopart3",             900, 116},
        {"dinotrex1",             826, 172},
        {"bone2",                 798, 264},
        {"dinofull",              898, 220},
        {"egyptpart1",            988, 174},
        {"egyptsnake1",           994, 270},
        {"egyptmummy1",           994, 366},
        {"egyptpart2",            994, 456},
        {"egyptcat1",             932, 500},
        {"egypthorse1",           750, 450},
        {"egypthippo1",           754, 344},
        {"egyptratcat1",          692, 268},
        {"egyptfull",             606, 320},
        {"romepart1",             566, 414},
        {"romerat1",              458, 480},
        {"rometoga1",             334, 468},
        {"romepart2",             286, 364},
        {"romeglad1",             242, 280},
        {"romelionfish1",         108, 326},
        {"romebal1",               46, 404},
        {"romefull",               76, 460},
        {"japanpart1",            198, 434},
        {"japanmouse1",           186, 510},
        {"japanninja1",            76, 546},
        {"japanpart2",             46, 642},
        {"japanstatue1",          114, 704},
        {"japanfull",             316, 608},
        {"futurepart1",           406, 576},
        {"futurepart2",           464, 660},
        {"futurecatrat1",         520, 734},
        {"futuretank1",           548, 654},
        {"futurecatrapid1",       562, 546},
        {"futuretank2",           650, 490},
        {"futurepart3",           740, 540},
        {"futureshuttlelaser1",   798, 624},
        {"futurepart4",           896, 610},
        {"futurefull",            974, 556},
    };
    // Differs from the one-player table: dinowater1 and bone2 are absent, egypttwopath1 is added,
    // and the earlier buttons are repositioned, leaving 45 rows against 46.
    static const std::vector<PlacedLevelRow> twoPlayers = {
        {"lab2",                   46, 160},
        {"lab3",                  112,  32},
        {"lab4",                  266,  32},
        {"lab1",                  332, 162},
        {"dinopart1",             390, 252},
        {"bone1",                 478, 168},
        {"dinopart2",             494,  50},
        {"dinoegg1",              656,  32},
        {"dinopart3",             808,  56},
        {"dinotrex1",             864, 160},
        {"dinofull",              776, 252},
        {"egyptpart1",            898, 218},
        {"egyptsnake1",           980, 152},
        {"egyptmummy1",           994, 252},
        {"egypttwopath1",         994, 366},
        {"egyptpart2",            994, 456},
        {"egyptcat1",             932, 500},
        {"egypthorse1",           750, 450},
        {"egypthippo1",           754, 344},
        {"egyptratcat1",          692, 268},
        {"egyptfull",             606, 320},
        {"romepart1",             564, 416},
        {"romerat1",              458, 480},
        {"rometoga1",             334, 468},
        {"romepart2",             286, 364},
        {"romeglad1",             242, 280},
        {"romelionfish1",         108, 326},
        {"romebal1",               46, 404},
        {"romefull",               76, 460},
        {"japanpart1",            198, 434},
        {"japanmouse1",           186, 510},
        {"japanninja1",            76, 546},
        {"japanpart2",             46, 642},
        {"japanstatue1",          114, 704},
        {"japanfull",             316, 608},
        {"futurepart1",           406, 576},
        {"futurepart2",           464, 660},
        {"futurecatrat1",         520, 734},
        {"futuretank1",           548, 654},
        {"futurecatrapid1",       562, 546},
        {"futuretank2",           650, 490},
        {"futurepart3",           740, 540},
        {"futureshuttlelaser1",   798, 624},
        {"futurepart4",           896, 610},
        {"futurefull",            974, 556},
    };
    // Any value other than 1, not only 2, selects the two-player table.
    return players == 1 ? onePlayer : twoPlayers;
}

// Name, button x, button y: one player only.
const std::vector<PlacedLevelRow>& getPhoneMainRows()
{
    // Holds the same 46 names as the one-player tablet table, but x runs to 3614 here against 994
    // there.
    static const std::vector<PlacedLevelRow> rows = {
        {"lab2",                   86, 422},
        {"lab3",                  230, 300},
        {"lab4",                  372, 300},
        {"lab1",                  514, 426},
        {"dinopart1",             830, 532},
        {"bone1",                 672, 420},
        {"dinopart2",             740, 250},
        {"dinowater1",            806, 110},
        {"dinoegg1",              918,  54},
        {"dinopart3",            1060, 120},
        {"dinotrex1",            1162, 260},
        {"bone2",                1100, 410},
        {"dinofull",             1000, 532},
        {"egyptpart1",           1444, 532},
        {"egyptsnake1",          1286, 430},
        {"egyptmummy1",          1330, 290},
        {"egyptpart2",           1420, 160},
        {"egyptcat1",            1546,  96},
        {"egypthorse1",          1680, 150},
        {"egypthippo1",          1774, 290},
        {"egyptratcat1",         1730, 430},
        {"egyptfull",            1612, 532},
        {"romepart1",            1978, 516},
        {"romerat1",             1894, 390},
        {"rometoga1",            1940, 250},
        {"romepart2",            2050, 150},
        {"romeglad1",            2190, 130},
        {"romelionfish1",        2320, 220},
        {"romebal1",             2384, 370},
        {"romefull",             2296, 520},
        {"japanpart1",           2634, 522},
        {"japanmouse1",          2506, 390},
        {"japanninja1",          2580, 230},
        {"japanpart2",           2760, 150},
        {"japanstatue1",         2998, 330},
        {"japanfull",            2874, 532},
        {"futurepart1",          3284, 540},
        {"futurepart2",          3118, 450},
        {"futurecatrat1",        3150, 300},
        {"futuretank1",          3200, 160},
        {"futurecatrapid1",      3330,  90},
        {"futuretank2",          3460, 120},
        {"futurepart3",          3560, 200},
        {"futureshuttlelaser1",  3614, 310},
        {"futurepart4",          3570, 440},
        {"futurefull",           3440, 544},
    };
    return rows;
}

// The bonus levels of both tables, in their button order: name, variant.
const std::vector<BonusLevelName>& getMobileBonusRows()
{
    // Shared by the tablet and phone builds, with 37 entries. Lab4, dinotrex1 and others appear
    // here as deadly variants of main levels, and the live bonus list must hold each name and
    // variant pair for every player count it is used with.
    static const std::vector<BonusLevelName> rows = {
        {"labcats1",             NORMAL},
        {"futurehoverboard1",    NORMAL},
        {"lab4",                 DEADLY},
        {"japantea1",            NORMAL},
        {"dinotrex1",            DEADLY},
        {"dinogoo1",             NORMAL},
        {"labcalliper1",         NORMAL},
        {"labcandy1",            NORMAL},
        {"labreplicant1",        NORMAL},
        {"lab1",                 DEADLY},
        {"dinoegg1",             DEADLY},
        {"worm1",                NORMAL},
        {"dinopart2",            DEADLY},
        {"dinopart3",            DEADLY},
        {"dinoegg2",             NORMAL},
        {"egyptpush1",           NORMAL},
        {"egyptsnake1",          DEADLY},
        {"egyptgoo1",            NORMAL},
        {"romemosaik1",          NORMAL},
        {"romeglad1",            DEADLY},
        {"japanmonster1",        NORMAL},
        {"japanfull",            DEADLY},
        {"futurepart1",          DEADLY},
        {"futurebrain1",         NORMAL},
        {"futurepart2",          DEADLY},
        {"futuregoo1",           NORMAL},
        {"ant_explode1",         NORMAL},
        {"dinoegg2",             DEADLY},
        {"egypttable1",          NORMAL},
        {"romelionfish1",        DEADLY},
        {"futuretank2",          DEADLY},
        {"futurepart3",          DEADLY},
        {"futurelaser1",         NORMAL},
        {"futurecatrat1",        DEADLY},
        {"japansword1",          NORMAL},
        {"egypthippo1",          DEADLY},
        {"futurevacuum1",        NORMAL},
    };
    return rows;
}

// The times of the live table's main level of that name.
const LevelTimes* findLiveMainTimes(int players, const std::string& name)
{
    // Linear scan returning the first match, so if the live table held a name twice, only the
    // earlier row's times would ever be used.
    for (const MainLevelRow& row : getLiveMainRows(players)) {
        if (name == row.name) {
            // Returns the address of the times inside the row that getLiveMainRows handed back,
            // not a copy; addWithTimes reads it straight away.
            return &row.times;
        }
    }
    // Reached when the name is absent for this player count; addWithTimes then falls back to
    // default times.
    return nullptr;
}

// The times of the live table's bonus level of that name and variant.
const LevelTimes* findLiveBonusTimes(int players, const std::string& name, bool deadly)
{
    // Both the name and the deadly flag must match. A deadly dinoegg2 request therefore skips the
    // normal dinoegg2 row even though the names are equal.
    for (const BonusLevelRow& row : getLiveBonusRows(players)) {
        if (name == row.name && deadly == row.deadly) {
            return &row.times;
        }
    }
    return nullptr;
}

// Every level of these tables is a live level; one that is not keeps the default times.
LevelDefinition* addWithTimes(LevelDefinitions& catalogue, LevelDefinitions::ListIndex list,
                              const char* name, bool deadly, int x, int y,
                              const LevelTimes* times)
{
    // With assertions enabled, a missing level stops the program here. When they are compiled out,
    // the fallback below runs instead.
    assert(times && "level missing from the live table");
    if (!times) {
        // Adds the entry without times, taking the player count from the list index rather than
        // from the lookup.
        return catalogue.addLevelDefinition(list, name, deadly, x, y, getPlayers(list));
    }
    return addLevel(catalogue, list, name, deadly, x, y, *times);
}

// Looks up each row's times in the live main table for the given player count, so the tablet
// two-player list gets two-player times.
void addMainRows(LevelDefinitions& catalogue, LevelDefinitions::ListIndex list, int players,
                 const std::vector<PlacedLevelRow>& rows)
{
    for (const PlacedLevelRow& row : rows) {
        // Main levels are always added as the normal variant.
        addWithTimes(catalogue, list, row.name, NORMAL, row.buttonX, row.buttonY,
                     findLiveMainTimes(players, row.name));
    }
}

// Adds a single bonus entry at a caller-computed position, because the tablet and the phone place
// bonus buttons differently.
void addBonusRow(LevelDefinitions& catalogue, LevelDefinitions::ListIndex list, int players,
                 const BonusLevelName& row, int x, int y)
{
    LevelDefinition* entry = addWithTimes(catalogue, list, row.name, row.deadly, x, y,
                                          findLiveBonusTimes(players, row.name, row.deadly));
    // The lock is applied to the entry just returned, so it covers the fallback path as well as
    // the path with live times.
    LevelDefinitions::setLevelLock(entry, 0, 0, 0, 0);
}

} // namespace

} // namespace leveltable

using namespace leveltable;

// The phone flags are tested first. A device matching no flag gets no levels from this function.
void LevelDefinitions::initIOSLevels()
{
    if (DOZE::Manager::isIPodIPhone35 || DOZE::Manager::isIPodIPhone40orAbove) {
        initIPhone();
    } else if (DOZE::Manager::isIPad) {
        initIPad();
    }
}

// Builds the one-player lists fully before the two-player ones. Main rows go into each main list
// before its bonus rows go into its bonus list.
void LevelDefinitions::initIPad()
{
    for (int players = 1; players <= 2; ++players) {
        addMainRows(*this, getMainList(players), players, getTabletMainRows(players));
        // Reset on every pass, so both bonus lists start their layout at the same point.
        int x = TABLET_BONUS_FIRST_X;
        int y = BONUS_FIRST_Y;
        for (const BonusLevelName& row : getMobileBonusRows()) {
            addBonusRow(*this, getBonusList(players), players, row, x, y);
            // Advances x and y in place by reference, so each following bonus button lands at the
            // next layout position.
            updateBonusCoordinates(x, y);
        }
    }
}

// Uses player count 1 throughout, so all times come from the one-player live tables.
void LevelDefinitions::initIPhone()
{
    // The bonus levels follow the main ones in the one list there is.
    addMainRows(*this, SINGLE_PLAYER_LEVELS, 1, getPhoneMainRows());
    // Counts bonus rows from 0, independently of the 46 main entries already in the list. The
    // first bonus level, labcats1, gets position 0 and the last, futurevacuum1, gets position 36.
    int index = 0;
    for (const BonusLevelName& row : getMobileBonusRows()) {
        // Both coordinates are filled in by getButtonPosSine through its reference parameters.
        int x = 0;
        int y = 0;
        getButtonPosSine(index++, x, y);
        addBonusRow(*this, SINGLE_PLAYER_LEVELS, 1, row, x, y);
    }
}

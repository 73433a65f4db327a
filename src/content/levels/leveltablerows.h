#ifndef LEVELTABLEROWS_H
#define LEVELTABLEROWS_H

#include <vector>

#include "leveldefinitions.h"

// Rows of the compiled level tables and the helpers that their builders share.
namespace leveltable {

constexpr bool NORMAL = false;
constexpr bool DEADLY = true;

// Where a table's bonus grid starts its first line.
constexpr int BONUS_FIRST_Y = 130;

// A main level of the live table: never deadly, never locked, at a fixed button position.
struct MainLevelRow {
    const char* name;
    int buttonX;
    int buttonY;
    LevelTimes times;
};

// A bonus level of the live table: placed by its table's layout, always locked.
struct BonusLevelRow {
    const char* name;
    bool deadly;
    LevelTimes times;
    LevelLockValues lock;
};

// The live table's main and bonus rows for one or for two players, in list order.
const std::vector<MainLevelRow>& getLiveMainRows(int players);
const std::vector<BonusLevelRow>& getLiveBonusRows(int players);

LevelDefinitions::ListIndex getMainList(int players);
LevelDefinitions::ListIndex getBonusList(int players);
int getPlayers(LevelDefinitions::ListIndex list);

// Appends an entry with the times to the list, for the list's number of players.
LevelDefinition* addLevel(LevelDefinitions& catalogue, LevelDefinitions::ListIndex list,
                          const char* name, bool deadly, int x, int y, const LevelTimes& times);

} // namespace leveltable

#endif

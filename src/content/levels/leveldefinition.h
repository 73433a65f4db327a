#ifndef LEVELDEFINITION_H
#define LEVELDEFINITION_H

#include <array>
#include <string>

// Gold, silver and bronze limits and the time allowance of timed play, in whole seconds.
using LevelTimes = std::array<int, 4>;
// Counts that open a locked level, all for the level's number of players: timed levels
// completed, and timed levels with at least bronze, at least silver, and gold.
using LevelLockValues = std::array<int, 4>;

// One entry of the level catalogue: a playable level (the multilevel of that name) as it is
// offered for a number of players, in its normal or deadly variant, with its button on the
// level-select screen, its medal limits and its lock. Looked up by name, number of players
// and deadly flag. Built once by the catalogue's tables and never changed afterwards.
class LevelDefinition {
public:
    enum TimeIndex { TIME_GOLD = 0, TIME_SILVER = 1, TIME_BRONZE = 2, TIME_ALLOWANCE = 3 };
    enum LockIndex { LOCK_COMPLETED = 0, LOCK_BRONZE = 1, LOCK_SILVER = 2, LOCK_GOLD = 3 };

    // Times start at 50, 70, 90 and 120 seconds; the level starts unlocked, lock values 0.
    LevelDefinition(std::string levelName, bool deadlyVariant, int x, int y, int players);

    std::string name;
    bool deadly;
    // Centre of the level's button in the 1366-pixel-wide level-select layout, y downwards.
    int buttonX;
    int buttonY;
    // 1 or 2.
    int numPlayers;
    LevelTimes times;
    // True when the level opens by the lock counts rather than by the order of its list.
    bool locked = false;
    LevelLockValues lockValues{};
};

#endif

#ifndef LEVELDEFINITIONS_H
#define LEVELDEFINITIONS_H

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "leveldefinition.h"

// The level catalogue: four lists of levels (main and bonus, for one and for two players),
// compiled into the program. The one catalogue is built by the first instance() call from
// the live level table and is read-only afterwards; the other tables are built only when
// called. List order is button order on the level-select screen.
//
// Times are stored in whole seconds, handed out in milliseconds and compared in hundredths
// of a second. Main thread only.
class LevelDefinitions {
public:
    enum ListIndex {
        SINGLE_PLAYER_LEVELS = 0,
        SINGLE_PLAYER_BONUS_LEVELS = 1,
        TWO_PLAYER_LEVELS = 2,
        TWO_PLAYER_BONUS_LEVELS = 3,
        NUM_LISTS = 4
    };
    enum MedalType { MEDAL_GOLD = 0, MEDAL_SILVER = 1, MEDAL_BRONZE = 2, MEDAL_NONE = 3 };

    // The catalogue owns its entries; pointers to them stay valid until it is destroyed.
    using LevelList = std::vector<std::unique_ptr<LevelDefinition>>;

    // The first call builds the catalogue with the live table; when building throws, no
    // catalogue is kept and the next call tries again.
    static LevelDefinitions* instance();
    // Destroys the catalogue, if there is one; the next instance() builds a new one.
    static void deleteInstance();

    // An empty catalogue, for building one of the tables on its own.
    LevelDefinitions();
    ~LevelDefinitions();
    LevelDefinitions(const LevelDefinitions&) = delete;
    LevelDefinitions& operator=(const LevelDefinitions&) = delete;

    const LevelList& getList(ListIndex list) const { return lists[list]; }

    // Appends a new entry with the default times and no lock to the list and returns it.
    // Nothing is checked: an entry with the same key as an earlier one is kept behind it.
    LevelDefinition* addLevelDefinition(ListIndex list, const std::string& name, bool deadly,
                                        int x, int y, int players);
    // Times in whole seconds.
    static void setTimes(LevelDefinition* entry, int gold, int silver, int bronze,
                         int allowance);
    // Locks the entry behind the four counts.
    static void setLevelLock(LevelDefinition* entry, int completed, int bronze, int silver,
                             int gold);

    // The bonus grid of the level-select screen: rows of 11 buttons 93 pixels apart from
    // x = getFirstBonusX(); rows are 93 pixels apart, or a seventh of the title screen's
    // height when that is less (85 on a title screen 600 high). The title screen is 600
    // high on a window below 1024 x 768 and 768 high otherwise, as the manager's services
    // give the window size at the time of the call.
    static int getFirstBonusX();
    // Moves (x, y) on to the next button of the grid.
    static void updateBonusCoordinates(int& x, int& y);
    // Button index (from 0) of count buttons spread evenly by angle on an arc of the circle
    // around (centreX, centreY); button 0 at firstAngle, button count - 1 at lastAngle
    // (degrees, counter-clockwise on the y-down screen, used as given). A single button
    // stands at firstAngle. Rounded half up to whole pixels.
    static void getButtonPos(double centreX, double centreY, double radius, double firstAngle,
                             double lastAngle, int count, int index, int& x, int& y);
    // Button index on a sine wave: x = 100 index + 80, y truncated towards zero.
    static void getButtonPosSine(int index, int& x, int& y);

    // The first entry with exactly this name, number of players and deadly flag, searching
    // the lists in order; null when there is none.
    const LevelDefinition* getLevelDefinition(const std::string& name, int players,
                                              bool deadly) const;
    // Sets the three medal limits, in milliseconds, and returns true when the level is in
    // the catalogue; otherwise leaves them as the caller set them and returns false.
    bool getMedalTimes(const std::string& name, int players, bool deadly, int& goldMs,
                       int& silverMs, int& bronzeMs) const;
    // The best medal whose limit the time does not exceed, in hundredths of a second and
    // inclusive, tried in the order gold, silver, bronze; MEDAL_NONE when it exceeds all.
    static int getMedalType(int timeMs, int goldMs, int silverMs, int bronzeMs);
    // The medal for a completion time on a level; a level the catalogue lacks earns none.
    int getMedalType(const std::string& name, int players, bool deadly, int timeMs) const;

    // The level tables. Each appends its entries to the lists as they stand.
    // The live table (192 entries), which instance() builds.
    void initDownloadableLevelsNew();
    // The live table's rows with every button on one of six arcs, one per level group.
    void initDownloadableLevels();
    // The phone table when the manager flags a phone, else the tablet table when it flags a
    // tablet, else nothing.
    void initIOSLevels();
    // The tablet table (165 entries): a subset of the live levels, unlock counts all 0.
    void initIPad();
    // The phone table (83 entries, all in the main one-player list, bonus levels behind
    // the main ones on a sine wave).
    void initIPhone();

private:
    static LevelDefinitions* pinstance;

    std::array<LevelList, NUM_LISTS> lists;
};

#endif

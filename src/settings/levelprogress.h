#ifndef LEVELPROGRESS_H
#define LEVELPROGRESS_H

#include "dozeserviceslots.h"
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "profilestore.h"

// One level result of one mode. Identified by (level type, name, players, deadly).
struct LevelProgressItem {
    static constexpr int NO_TIME = 7200000; // two hours: no best time
    static constexpr int CURRENT_GAME_VERSION = 15;

    std::string name;  // the multilevel's file name
    int gameVersion = 0;
    bool completed = false;
    int time = NO_TIME; // best completion time, ms
    int levelType = 0;  // 1 timed, 0 untimed
    int numPlayers = 1;
    bool deadly = false;
};

// The untimed and the timed result of one (name, players, deadly); neither is owned.
struct LevelProgressItemBothTimeTypes {
    LevelProgressItem* untimed = nullptr;
    LevelProgressItem* timed = nullptr;
};

// The four player/deadly combinations of one name, in merging order.
struct LevelProgressItemTypePairs {
    enum { ONE_PLAYER_DEADLY, ONE_PLAYER, TWO_PLAYERS_DEADLY, TWO_PLAYERS, NUM_PAIRS };
    static int pairIndex(int numPlayers, bool deadly);
    std::array<LevelProgressItemBothTimeTypes, NUM_PAIRS> pairs;
};

// Medal counters of one player count; a silver counts as bronze too, a gold as all three.
struct LevelCompletionCounts {
    int timedCompleted = 0;
    int bronzeTimed = 0;
    int silverTimed = 0;
    int goldTimed = 0;
    int untimed = 0;
};

// The progress of one profile.
struct LevelProgressProfile {
    int highScoreProfileId = -1; // identity on the online score server, -1 none
    std::string highScoreName;
    // The account value the online profile was made with; empty in older files.
    std::string highScoreAccount;
    std::vector<std::unique_ptr<LevelProgressItem>> items; // file order, then appended
    LevelCompletionCounts single;
    LevelCompletionCounts two;
};

// The active profile's level results: completion and best time per level, time mode,
// player count and deadly flag, kept in the profile's progress file (stem kind "pr"). Best
// times carry a check value ("tc") so that an edited time reads as none.
//
// Results are recorded in memory; the file is written by save, saveActive and finish.
// Main thread only.
class LevelProgress : public ProfileStore {
public:
    // Answers whether a won level may count (false while a gameplay cheat is on).
    using CountsQuery = std::function<bool()>;
    // (level name, players, deadly, time ms) -> 0 gold, 1 silver, 2 bronze, 3 none.
    using MedalQuery = std::function<int(const std::string&, int, bool, int)>;

    static LevelProgress* instance();
    // Finishes (saves) an initialised store first.
    static void deleteInstance();
    // The cheats and the level catalogue live in higher layers; the start-up installs
    // them. Without them every level counts and no time earns a medal.
    static void setCountsQuery(CountsQuery query);
    static void setMedalQuery(MedalQuery query);

    LevelProgress(const LevelProgress&) = delete;
    LevelProgress& operator=(const LevelProgress&) = delete;

    // Starts a fresh profile; a profile name loads that profile's file when it is there
    // (whatever other files of the profile there are), else a non-empty path loads path +
    // "pr" + ".xml".
    void init(const std::string& profileName, const std::string& path) override;
    bool isInitialized() const override { return initialized; }
    // When initialised: saves the active profile and drops the data.
    void finish() override;
    // Merges timed and untimed results, then writes preferences folder + stem + ".xml".
    bool save(const std::string& stem) override;
    // Saves under the active profile's progress file; false without an active profile.
    bool saveActive();
    // Reads stem + ".xml" (in the preferences folder unless asIsPath), then merges.
    void load(const std::string& stem, bool asIsPath);
    // A file that cannot be read, or whose root is not "levelprogress", changes nothing.
    void readXML(const std::string& fileName, bool asIsPath);
    bool writeXML(const std::string& fileName);

    LevelProgressProfile* getLevelProgressProfile() { return profile.get(); }
    LevelProgressItem* getLevelProgressItem(int levelType, const std::string& name, int players,
                                            bool deadly) const;
    // false and 0 when there is no result.
    void getProgressVars(int levelType, const std::string& name, int players, bool deadly,
                         bool& completed, int& time) const;
    bool getLevelComplete(int levelType, const std::string& name, int players, bool deadly) const;
    // Records a result unless the level may not count; a time is kept only when it beats the
    // stored one. Writes nothing.
    void setProgressVars(int levelType, const std::string& name, int players, bool deadly,
                         bool completed, int time);
    // The last level of the main game ("futurefull", not deadly) is completed.
    static bool getCompletedMainGame(int levelType, int players);

    void calcLevelCompletionStats();
    int getNumSingleTimedCompleted() const { return profile->single.timedCompleted; }
    int getNumSingleBronzeTimed() const { return profile->single.bronzeTimed; }
    int getNumSingleSilverTimed() const { return profile->single.silverTimed; }
    int getNumSingleGoldTimed() const { return profile->single.goldTimed; }
    int getNumSingleUntimed() const { return profile->single.untimed; }
    int getNumTwoTimedCompleted() const { return profile->two.timedCompleted; }
    int getNumTwoBronzeTimed() const { return profile->two.bronzeTimed; }
    int getNumTwoSilverTimed() const { return profile->two.silverTimed; }
    int getNumTwoGoldTimed() const { return profile->two.goldTimed; }
    int getNumTwoUntimed() const { return profile->two.untimed; }

    // Makes the timed and untimed results of each level agree: a level won in either mode
    // counts as won in both, with the better time.
    void convertBestOfLevelsVersion1_3();
    void setBestOfTwoLPI(LevelProgressItem* timed, LevelProgressItem* untimed);
    static void setLPI(LevelProgressItemBothTimeTypes& pair, LevelProgressItem* item);
    void setBestOf(LevelProgressItemBothTimeTypes* pair);

    // "timed" 1, "untimed" 0, anything else 0; and back, empty for other types.
    static int levelTypeFromString(const std::string& text);
    static std::string levelTypeToString(int levelType);

    // The check value stored as "tc" beside a best time.
    static int intCheck(int time, const std::string& name);
    // "one" in the text gives 1 player, else 2; "deadly" in it gives deadly.
    static void HSTypeToInGame(const std::string& highScoreType, int& players, bool& deadly);

private:
    LevelProgress();
    ~LevelProgress() override = default;

    static LevelProgress* pinstance;
    static CountsQuery countsQuery;
    static MedalQuery medalQuery;
    static const DOZE::ServiceSlots::Entry countsSlot;
    static const DOZE::ServiceSlots::Entry medalSlot;

    // Never null; a fresh empty profile before init and after finish.
    std::unique_ptr<LevelProgressProfile> profile;
    bool initialized = false;
};

#endif

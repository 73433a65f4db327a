#ifndef DOZE_BRAMBLESTEAMWORKS_H
#define DOZE_BRAMBLESTEAMWORKS_H

#include "dozedshighscorelevel.h"

#include <map>
#include <string>
#include <vector>

class LevelDefinition;

namespace DOZE {

// The storefront wrapper (achievements, statistics, leaderboards, overlay, on-screen
// keyboard). No storefront is attached to this program: every storefront operation is
// empty or answers "no"; only the two eaten counters do real work. Owned by the manager.
class BrambleSteamworks {
public:
    enum { NUM_LEADERBOARD_LISTS = 7 };

    BrambleSteamworks() = default;
    BrambleSteamworks(const BrambleSteamworks&) = delete;
    BrambleSteamworks& operator=(const BrambleSteamworks&) = delete;

    void init() {}
    void finish() {}
    void readXml() {}
    void writeXml() {}
    void update() {}
    void setupAchievementLevels() {}
    void fillRemoteAchievementMap() {}
    void checkRemoteAchievement(const std::string&) {}
    void setRemoteAchievementUnlocked(const std::string&, bool) {}
    bool getRemoteAchievementUnlocked(const std::string&) const { return false; }
    void setAchievement(const std::string&, bool) {}
    void setAchievement(const std::string&, int) {}
    void checkLevelAchievement(const std::string&, const std::vector<DSHighScoreLevel>&) {}
    void checkMainLevelsAchievement(const std::string&, int,
                                    const std::vector<DSHighScoreLevel>&) {}
    void checkStarsAchievement(const std::string&, int) {}
    int checkStarsAchievementHelper(int, const std::vector<DSHighScoreLevel>&) const { return 0; }
    // Nothing is stored or read.
    bool setStat(const std::string&, int) { return false; }
    bool getStat(const std::string&, int&) const { return false; }
    void addTotalEaten(int) {}
    void addTotalEatenCats(int) {}
    int getTotalEaten() const { return 0; }
    int getTotalEatenCats() const { return 0; }
    void calculateAndReportAll() {}
    void calculateAndReportAchievements() {}
    void calculateAndReportAllLeaderboards() {}
    void setReportObjectsEatenWhenFree() {}
    void reportLeaderboardObjectsEaten() {}
    void reportLeaderboardLevel(LevelDefinition*) {}
    void reportLeaderboardCategory(const std::string&, int) {}

    // The player's eaten count of the enemy goo.
    int getGoosEaten() const;
    // The player's eaten counts of the cat entities, summed.
    int getCatsEaten() const;

    bool getOverlayActive() const { return overlayActive; }
    bool getVirtualKeyboardActive() const { return virtualKeyboardActive; }
    bool virtualKeyboardAvailable() const { return false; }
    void showVirtualKeyboard(int, int, int, int) {}
    // Returns the dismissed flag and clears it.
    bool checkAndUseVirtualKeyboardDismissed();
    bool isSteamDeck() const { return false; }

private:
    bool overlayActive = false;
    bool virtualKeyboardActive = false;
    bool virtualKeyboardDismissed = false;
    std::vector<DSHighScoreLevel> leaderboardLevels[NUM_LEADERBOARD_LISTS];
    std::map<std::string, bool> remoteAchievements;
};

} // namespace DOZE

#endif

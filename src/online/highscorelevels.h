#ifndef HIGHSCORELEVELS_H
#define HIGHSCORELEVELS_H

#include "dozeserviceslots.h"
#include "highscorelevel.h"

#include <functional>
#include <string>
#include <vector>

class LevelDefinitions;

// The levels that have online high-score tables: one per catalogue entry, in catalogue
// order (the four lists one after another). Built by the first instance() and never
// rebuilt. Main thread only.
class HighScoreLevels {
public:
    // The name of a level as the level selection shows it (level name, deadly); the front
    // end installs it. Without one the display name is the level name.
    using DisplayNameSource = std::function<std::string(const std::string&, bool)>;
    static void setDisplayNameSource(DisplayNameSource source);

    static HighScoreLevels* instance();
    static void deleteInstance();

    // The levels of that catalogue.
    explicit HighScoreLevels(const LevelDefinitions& catalogue);

    void addLevel(const std::string& levelName, bool deadly, int numPlayers);
    int getNumLevels() const { return static_cast<int>(levels.size()); }
    // Null for an index outside 0 .. getNumLevels() - 1.
    const HighScoreLevel* getLevel(int index) const;
    // The first level with exactly that name, player count and deadly flag; -1 when none.
    int findLevelIndex(const std::string& levelName, int numPlayers, bool deadly) const;

private:
    static HighScoreLevels* pinstance;
    static DisplayNameSource displayNameSource;
    static const DOZE::ServiceSlots::Entry displayNameSlot;

    std::vector<HighScoreLevel> levels;
};

#endif

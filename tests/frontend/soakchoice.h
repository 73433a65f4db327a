#ifndef SOAKCHOICE_H
#define SOAKCHOICE_H

#include <string>
#include <vector>

// The soak run's menu choice, from what the program shows. A level starts only where a
// player can start one: from the level selection while it is the screen on top, settled
// and taking the input, with no level in play under it. Elsewhere a choice of a level
// brings in the level selection first.
namespace soakchoice {

// PLAY: a screen of a level in play (the game window, the level's comics, its loading).
enum class Kind { LEVEL_SELECTION, PLAY, OTHER };

struct Screen {
    Kind kind;
    bool visible;
    // Takes the pointer and the keys.
    bool active;
    // No transition running.
    bool settled;
};

enum class Action { START_LEVEL, BRING_LEVEL_SELECTION, OPEN_SCREEN };

// The draws of one choice: one of them chooses a level.
constexpr int DRAWS = 3;

// The kind of the program's screen of that name.
Kind kindOf(const std::string& screenName);
// screens: the program's screens, topmost first.
bool levelSelectionShown(const std::vector<Screen>& screens);
// draw: from 0 to DRAWS - 1.
Action choose(const std::vector<Screen>& screens, int draw);

} // namespace soakchoice

#endif

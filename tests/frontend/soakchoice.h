#ifndef SOAKCHOICE_H
#define SOAKCHOICE_H

#include <string>
#include <vector>

// The soak run's menu choice, from what the program shows. A level starts only where a
// player can start one: from the level selection while it is the screen on top, settled
// and taking the input, with no level in play under it. Elsewhere a choice of a level
// brings in the level selection first. A level started is played for PLAY_SECONDS (its loading
// and comics among them) before a choice brings a screen over it, so that memory is sampled in
// play too.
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

enum class Action { START_LEVEL, BRING_LEVEL_SELECTION, OPEN_SCREEN, KEEP_PLAYING };

// The draws of one choice: one of them chooses a level.
constexpr int DRAWS = 3;
// Four memory samples' time.
constexpr double PLAY_SECONDS = 80.0;

// The kind of the program's screen of that name.
Kind kindOf(const std::string& screenName);
// screens: the program's screens, topmost first.
bool levelSelectionShown(const std::vector<Screen>& screens);
// A screen of a level in play is on top, taking the input.
bool levelInPlay(const std::vector<Screen>& screens);
// A level started less than PLAY_SECONDS ago: no choice, and no key that leaves play.
bool keepPlaying(double secondsSinceLevelStart);
// draw: from 0 to DRAWS - 1.
Action choose(const std::vector<Screen>& screens, int draw, double secondsSinceLevelStart);

} // namespace soakchoice

#endif

#ifndef GAMEWINDOWCONTROL_H
#define GAMEWINDOWCONTROL_H

#include <string>
#include <vector>

// What the front end asks of the in-game window ("gamewindow") when it starts a level or
// hands play back after a comic. The game window derives from it; the front end finds it
// by name, and does nothing of this while the screen of that name is something else. The
// level's comics are the front end's own: the game window reaches them through
// DOZE::Service<GameScreens>.
class GameWindowControl {
public:
    static constexpr const char* NAME = "gamewindow";

    virtual ~GameWindowControl() = default;

    // The number of stages in the level's multilevel file; 0 when it does not load.
    virtual int readNumberOfSubLevels(const std::string& name, int timeMode, int players, bool deadly) const = 0;
    // False when the level cannot be played: the game window has then logged why and sent
    // play back to the level selection (GameScreens::returnToLevelSelection), with nothing
    // of the player's changed.
    virtual bool loadLevel(const std::string& name, int timeMode, int players, bool deadly) = 0;
    // The next loadLevel of this level starts it afresh: its resume point is removed once
    // the level is found playable, and kept when it is not. Every loadLevel ends the request.
    virtual void restartOnNextLoad(const std::string& name, int players, bool deadly) = 0;
    // Runs the loaded level's start-comic function, if it names one, then readies the
    // comics it built (GameScreens::initActiveComic).
    virtual void runMultiLevelComicStart() = 0;
    virtual void setPaused(bool paused) = 0;
    // The song numbers that the loaded level allows, in order; none without a level.
    virtual std::vector<int> getAllowedSongs() const = 0;
};

// What the play-level window asks of the level-loading window ("levelloadingwindow").
class LevelLoadingControl {
public:
    static constexpr const char* NAME = "levelloadingwindow";

    virtual ~LevelLoadingControl() = default;

    // 0: opened from the level selection.
    virtual void setFromWindow(int from) = 0;
    virtual void setLevel(const std::string& name, int timeMode, int players, bool deadly) = 0;
};

#endif

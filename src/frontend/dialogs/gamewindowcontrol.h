#ifndef GAMEWINDOWCONTROL_H
#define GAMEWINDOWCONTROL_H

#include <string>
#include <vector>

class ComicManager;

// What the front end asks of the in-game window ("gamewindow") when it starts a level or
// hands play back after a comic. The game window derives from it; the front end finds it
// by name (findRootChild), and does nothing of this while the screen of that name is
// something else. The header stands alone, so that it can live beside the game window.
class GameWindowControl {
public:
    static constexpr const char* NAME = "gamewindow";

    virtual ~GameWindowControl() = default;

    // The number of stages in the level's multilevel file; 0 when it does not load.
    virtual int readNumberOfSubLevels(const std::string& name, int timeMode, int players, bool deadly) = 0;
    virtual void loadLevel(const std::string& name, int timeMode, int players, bool deadly) = 0;
    // Runs the loaded level's start-comic function, if it names one, then readies the
    // comics it built.
    virtual void runMultiLevelComicStart() = 0;
    // The comics of the loaded level; owned by the game window.
    virtual ComicManager* getComicManager() = 0;
    virtual void setPaused(bool paused) = 0;
    // The song numbers that the loaded level allows, in order.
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

#ifndef FRONTENDFAKES_H
#define FRONTENDFAKES_H

#include "dozewindow.h"
#include "gamewindowcontrol.h"
#include "optionswindowlink.h"

#include <string>
#include <vector>

class ComicManager;

// Stand-ins for the screens that other parts of the game build, recording what the front
// end asks of them. FrontEndFakes::install makes start-up create them.
namespace frontendfakes {

// "gamewindow": loads nothing; its start comic is the demo script's function of that name,
// building the front end's level comics.
class GameWindow : public DOZE::Window, public GameWindowControl {
public:
    GameWindow();

    int readNumberOfSubLevels(const std::string& name, int timeMode, int players, bool deadly) const override;
    bool loadLevel(const std::string& name, int timeMode, int players, bool deadly) override;
    void restartOnNextLoad(const std::string& name, int, bool) override
    {
        restarts.push_back(name);
    }
    void runMultiLevelComicStart() override;
    void setPaused(bool isPaused) override { paused = isPaused; }
    std::vector<int> getAllowedSongs() const override { return songs; }

    // Runs a comic function of the demo scripts and readies its comics, as the end of a
    // level would.
    void runComicFunction(const std::string& function);

    int stages = 1;
    std::string comicStartFunction;
    std::vector<int> songs{2, 4};
    std::vector<std::string> loadedLevels;
    std::vector<std::string> restarts;
    int loadedPlayers = 0;
    int loadedTimeMode = -1;
    int gameWidthAtLoad = 0;
    int gameHeightAtLoad = 0;
    bool paused = true;
};

// "levelloadingwindow".
class LoadingWindow : public DOZE::Window, public LevelLoadingControl {
public:
    LoadingWindow();
    void setFromWindow(int from) override { fromWindow = from; }
    void setLevel(const std::string& name, int, int, bool) override { levels.push_back(name); }

    int fromWindow = -1;
    std::vector<std::string> levels;
};

// "optionswindow".
class OptionsWindow : public DOZE::Window, public OptionsWindowLink {
public:
    OptionsWindow();
    void setCoveredInfront(bool isCovered) override { covered = isCovered; }
    void transitionOptionsToPrevious() override { ++returnsToPrevious; }

    bool covered = false;
    int returnsToPrevious = 0;
};

// Start-up makes the three fakes; remove gives the built-in makers back.
void install();
void remove();

GameWindow* gameWindow();
// The level's comics, as start-up installed them with the game screens.
ComicManager& levelComics();
LoadingWindow* loadingWindow();
OptionsWindow* optionsWindow();

} // namespace frontendfakes

#endif

#ifndef LEVELLOADINGWINDOW_H
#define LEVELLOADINGWINDOW_H

#include <string>

#include "dozewindow.h"
#include "gamewindowcontrol.h"

// The black loading screen ("levelloadingwindow") between choosing a level and playing it.
// It starts the load only once it has been drawn fully opaque and the screen it replaces
// is hidden, so the load runs while it is on display; each setLevel arms it once.
class LevelLoadingWindow : public DOZE::Window, public LevelLoadingControl {
public:
    // Who asked for the load: the level select (through the play-level window), the game
    // window (the pause dialog), or the level select again.
    enum FromWindow { FROM_LEVEL_SELECT = 0, FROM_GAME_WINDOW = 1, FROM_LEVEL_SELECT_AGAIN = 2 };

    LevelLoadingWindow();
    ~LevelLoadingWindow() override;

    // The level to load (always in time mode 1) and arms the window again.
    void setLevel(const std::string& levelName, int timeMode, int players, bool deadly) override;
    void setFromWindow(int from) override { fromWindow = from; }

    bool isStarted() const { return started; }
    bool isShown() const { return shown; }

    void transitionFinished(bool) override {}
    void updateSelf() override;
    void draw() override;

private:
    void loadFromLevelSelect();
    void loadFromGameWindow();

    std::string levelName;
    int timeMode = 1;
    int players = 1;
    bool deadly = false;
    bool started = false;
    bool shown = false;
    int fromWindow = FROM_LEVEL_SELECT;
};

#endif

#ifndef PLAYLEVELLOADINGWINDOW_H
#define PLAYLEVELLOADINGWINDOW_H

#include "gamewindowcontrol.h"
#include "levelloadingwindow.h"

// The level-loading window as the play-level window asks it to load a level.
class PlayLevelLoadingWindow : public LevelLoadingWindow, public LevelLoadingControl {
public:
    PlayLevelLoadingWindow() = default;
    ~PlayLevelLoadingWindow() override = default;

    void setFromWindow(int from) override { LevelLoadingWindow::setFromWindow(from); }
    void setLevel(const std::string& name, int timeMode, int players, bool deadly) override
    {
        LevelLoadingWindow::setLevel(name, timeMode, players, deadly);
    }
};

#endif

#ifndef MENUSCREENS_H
#define MENUSCREENS_H

#include <string>

namespace DOZE {
class Window;
}

// What the in-game dialogs ask of the menu screens above them: the level selection, the
// options window and the play-level window. The front end installs its implementation
// through DOZE::Service<MenuScreens>; the Null does nothing (tests, tools). The dialogs move
// between windows by name themselves; only the class-specific calls come here. Main thread.
class MenuScreens {
public:
    class Null;
    virtual ~MenuScreens() = default;

    // The level selection rebuilt from the level progress (LevelSelect::calculateScreenState).
    virtual void recalculateLevelSelect() = 0;
    // The same after a won level: then the last played level is forgotten when it is the
    // next level, and the screen centres on the last level available.
    virtual void showLevelSelectAfterVictory() = 0;
    // The options window will return to the pause dialog when closed.
    virtual void setOptionsFromPause() = 0;
    // Loads the level into the game window and moves from the leaving window to it
    // (PlayLevelWindow::transitionToLevel).
    virtual void transitionToLevel(DOZE::Window* leaving, const std::string& levelName,
                                   int timeMode, int players, bool deadly) = 0;
};

class MenuScreens::Null : public MenuScreens {
public:
    void recalculateLevelSelect() override {}
    void showLevelSelectAfterVictory() override {}
    void setOptionsFromPause() override {}
    void transitionToLevel(DOZE::Window*, const std::string&, int, int, bool) override {}
};

#endif

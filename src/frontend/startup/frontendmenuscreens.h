#ifndef FRONTENDMENUSCREENS_H
#define FRONTENDMENUSCREENS_H

#include "menuscreens.h"

// The menu screens as the dialogs of play reach them: the level selection, the options
// window and the play-level window, each found by name when called; a missing screen makes
// the call do nothing. Installed as DOZE::Service<MenuScreens> by start-up.
class FrontEndMenuScreens : public MenuScreens {
public:
    void recalculateLevelSelect() override;
    void showLevelSelectAfterVictory() override;
    void setOptionsFromPause() override;
    void transitionToLevel(DOZE::Window* leaving, const std::string& levelName, int timeMode, int players,
                           bool deadly) override;
};

#endif

#ifndef FRONTENDMENUSCREENS_H
#define FRONTENDMENUSCREENS_H

#include "menuscreens.h"

// The menus that the dialogs of play lead to: the level selection, the options window and
// the start of a level. Each is found by name when asked; a missing one is skipped.
class FrontEndMenuScreens : public MenuScreens {
public:
    void recalculateLevelSelect() override;
    void showLevelSelectAfterVictory() override;
    void setOptionsFromPause() override;
    void transitionToLevel(DOZE::Window* leaving, const std::string& levelName, int timeMode, int players,
                           bool deadly) override;
};

#endif

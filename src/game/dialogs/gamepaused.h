#ifndef GAMEPAUSED_H
#define GAMEPAUSED_H

#include <array>
#include <memory>

#include "playdialog.h"

namespace DOZE {
class TextButton;
}

// The pause dialog ("gamepaused") over a level while play is paused: resume, restart,
// options, level select and main menu. The game window opens it; Space, Escape or P and a
// controller's start button resume play. While it fades in or out it takes no keys, so a
// repeated key cannot start a second action. The level is drawn beneath it, darkened.
class GamePaused : public PlayDialog {
public:
    enum ButtonIndex { RESUME, RESTART, OPTIONS, LEVEL_SELECT, MAIN_MENU, NUM_BUTTONS };

    GamePaused();
    ~GamePaused() override;

    // The five buttons made anew, the time mode back to 0.
    void initDownloadable();
    void init() { initDownloadable(); }
    void initIOS() {}

    void setTimeMode(int mode) { timeMode = mode; }
    int getTimeMode() const { return timeMode; }
    DOZE::TextButton* getButton(ButtonIndex index) const { return buttons[index].get(); }

    // Closes the dialog and lets play run on.
    void resumeGame();
    // The level again from its start: its resume point removed (and saved) first.
    void retryGame();

    void transitionFinished(bool) override {}
    void updateSelf() override;
    void draw() override;
    void messageCallback(DOZE::DEvent& event) override;
    void buttonReleased(DOZE::Button* button) override;

private:
    void removeButtons();
    // Leaves the paused level for another screen: the dialog and the game window fade out,
    // the target in; the game window stays paused.
    void leaveFor(ButtonIndex button);

    std::array<std::unique_ptr<DOZE::TextButton>, NUM_BUTTONS> buttons;
    int timeMode = 0;
};

#endif

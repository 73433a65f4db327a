#ifndef MODESELECTWINDOW_H
#define MODESELECTWINDOW_H

#include "cheats.h"
#include "frontenddialog.h"

#include <memory>

namespace DOZE {
class GraphicGroupBox;
class ImageMapCellPair;
}

// "modeselectwindow": timed or untimed play of the main or the bonus levels, each button
// setting the level selection's time mode and level type and moving on to it; back returns
// to the main menu. The bonus modes stay locked (with a lock picture) until the main game
// has been completed in timed mode, or the all-levels cheat is on. A box on the right
// describes the mode under the mouse.
class ModeSelectWindow : public FrontEndDialog, public CheatsUnlockListener {
public:
    static constexpr const char* NAME = "modeselectwindow";
    static constexpr int WIDTH = 465;
    // The least height: the dialog grows down when a mode's description needs more room.
    static constexpr int HEIGHT = 335;
    enum Mode { TIMED, UNTIMED, TIMED_BONUS, UNTIMED_BONUS, NUM_MODES };

    ModeSelectWindow();
    ~ModeSelectWindow() override;

    void transitionFinished(bool) override {}
    void updateSelf() override;
    void drawBetweenWindowAndTransition() override;
    void messageActivate() override;
    void buttonReleased(DOZE::Button* button) override;
    void allLevelsUnlocked() override { calculateButtonLocks(); }

    void setNumPlayers(int players) { numPlayers = players; }
    // Enables the bonus buttons when the main game is done in timed mode or with the
    // all-levels cheat; disables them otherwise.
    void calculateButtonLocks();
    void goToLevelSelect();
    void goToMainMenu();
    void setDescription(int mode);
    const std::string& getDescription() const;

    DOZE::TextButton* getModeButton(int mode) const { return modeButtons[mode].get(); }
    DOZE::TextButton* getBackButton() const { return backButton.get(); }

private:
    bool mainGameCompleted() const;
    // The description box as tall as the longest description needs, its frame around it,
    // the dialog as tall as they then need above the back button.
    void fitDescriptions();

    std::unique_ptr<DOZE::TextButton> modeButtons[NUM_MODES];
    std::unique_ptr<DOZE::TextButton> backButton;
    std::unique_ptr<DOZE::GraphicGroupBox> descriptionFrame;
    std::unique_ptr<DOZE::TextBox> descriptionBox;
    DOZE::ImageMapCellPair* lockCell;
    int numPlayers = 1;
};

#endif

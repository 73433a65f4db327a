#ifndef HIGHSCORECHANGELEVELWINDOW_H
#define HIGHSCORECHANGELEVELWINDOW_H

#include "frontenddialog.h"

namespace DOZE {
class GroupBox;
class ListBox;
} // namespace DOZE

// "highscorechangelevelwindow": the high-score table's level chooser, a hidden child of the
// table window. One list row per HighScoreLevels entry, in its order, so a row is a level
// index. It only records which button was released; the owner reads the answer in its own
// update and hides it.
class HighScoreChangeLevelWindow : public FrontEndDialog {
public:
    static constexpr const char* NAME = "highscorechangelevelwindow";

    HighScoreChangeLevelWindow();
    ~HighScoreChangeLevelWindow() override;

    void updateSelf() override;
    void buttonReleased(DOZE::Button* button) override;

    // Clears both answers and selects the level (scrolled into view); an index outside the
    // list selects nothing.
    void initVars(int levelIndex);
    bool getOkClicked() const { return okClicked; }
    bool getCancelClicked() const { return cancelClicked; }
    // The selected level index; -1 while none was ever selected (an empty list).
    int getSelectedLevelIndex() const;
    void okAction() { okClicked = true; }
    void cancelAction() { cancelClicked = true; }

    DOZE::ListBox* getLevelList() const { return levelList.get(); }
    DOZE::TextButton* getOkButton() const { return okButton.get(); }
    DOZE::TextButton* getCancelButton() const { return cancelButton.get(); }

private:
    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::TextButton> cancelButton;
    std::unique_ptr<DOZE::GroupBox> groupBox;
    std::unique_ptr<DOZE::ListBox> levelList;
    bool okClicked = false;
    bool cancelClicked = false;
};

#endif

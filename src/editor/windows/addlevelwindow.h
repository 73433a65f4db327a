#ifndef ADDLEVELWINDOW_H
#define ADDLEVELWINDOW_H

#include "levelfilewindow.h"

// "Add Level" ("addlevel"): picks a level file for the multilevel levels window, which polls
// the two flags and hides the dialog. A name that is not plain is refused and sets no flag.
class AddLevelWindow : public LevelFileWindow {
public:
    explicit AddLevelWindow(LevelEditor* editor);
    ~AddLevelWindow() override;

    // Clears both flags and lists the levels; the name typed last stays.
    void initVars();
    void buttonReleased(DOZE::Button* button) override;
    bool getAddPressed() const { return addPressed; }
    bool getCancelPressed() const { return cancelPressed; }
    std::string getLevelname() const;

private:
    bool addPressed = false;
    bool cancelPressed = false;
};

#endif

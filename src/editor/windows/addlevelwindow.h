#ifndef ADDLEVELWINDOW_H
#define ADDLEVELWINDOW_H

#include "levelfilewindow.h"

// "Add Level" ("addlevel"): picks a level file for the multilevel levels window, which polls
// the answers (Ok is "Add") and hides the dialog. A name that is not plain, or that a stage
// of the multilevel holds already (the two would be saved over each other), is refused and
// sets no answer.
class AddLevelWindow : public LevelFileWindow {
public:
    explicit AddLevelWindow(LevelFileHost* editor);
    ~AddLevelWindow() override;

    // Clears the answers and the name and lists the levels.
    void initVars();
    // The name to add, trimmed.
    std::string getLevelname() const;

protected:
    std::string answerRefusal() const override;
};

#endif

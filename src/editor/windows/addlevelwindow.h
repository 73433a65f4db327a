#ifndef ADDLEVELWINDOW_H
#define ADDLEVELWINDOW_H

#include "levelfilewindow.h"

// "Add Level" ("addlevel"): picks a level file for the multilevel levels window, which polls
// the answers (Ok is "Add") and hides the dialog. A name that is not plain is refused and
// sets no answer.
class AddLevelWindow : public LevelFileWindow {
public:
    explicit AddLevelWindow(LevelFileHost* editor);
    ~AddLevelWindow() override;

    // Clears the answers and the name and lists the levels.
    void initVars();
    std::string getLevelname() const;
};

#endif

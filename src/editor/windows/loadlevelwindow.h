#ifndef LOADLEVELWINDOW_H
#define LOADLEVELWINDOW_H

#include "levelfilewindow.h"

// "Load Level" ("loadlevel"): the levels there are; Load opens the named level, through
// the closing question when the edited document has unsaved changes. An empty name, or one
// that is not plain, is refused and the dialog stays open.
class LoadLevelWindow : public LevelFileWindow {
public:
    explicit LoadLevelWindow(Kind kind = LOAD_LEVEL);
    ~LoadLevelWindow() override;

    // Keeps the editor, shows the edited document's name and lists the files.
    void setVars(LevelFileHost* editor);
    // Lists the files again each time the dialog becomes active.
    void messageActivate() override;

protected:
    bool useName(const std::string& name) override;
};

#endif

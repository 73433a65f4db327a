#ifndef CLOSINGLEVELSAVEWINDOW_H
#define CLOSINGLEVELSAVEWINDOW_H

#include <string>

#include "levelfilehost.h"
#include "unsavedchangeswindow.h"

// The level editor's "Unsaved Changes" ("closinglevelsave"): asked before an action would
// drop unsaved edits of the edited level or multilevel. Save saves the document under its
// own name and then runs the action; Don't Save runs it at once; Cancel drops it. When the
// save writes nothing (a document without a name, or a file that could not be written), the
// action does not run and the dialog says so, and what would save it: Save As, or for a
// multilevel that holds a stage twice, which no save writes, removing the others.
class ClosingLevelSaveWindow : public UnsavedChangesWindow {
public:
    static constexpr const char* NAME = "closinglevelsave";

    ClosingLevelSaveWindow();
    ~ClosingLevelSaveWindow() override;

    // Keeps the three and names the document in the message, a document without a file name
    // as new (the message is kept without a document).
    void setVars(LevelFileHost* editor, LevelFileHost::FollowUp command,
                 const std::string& filename);
    void doCommand();

    LevelFileHost::FollowUp getCommand() const { return command; }

protected:
    std::string saveChanges() override;
    void dropChanges() override;
    void followUp() override { doCommand(); }
    bool canAnswer() const override { return editor != nullptr; }

private:
    LevelFileHost::FollowUp command = LevelFileHost::GO_TO_MAIN_MENU;
    std::string filename;
    LevelFileHost* editor = nullptr;
};

#endif

#ifndef CLOSINGLEVELSAVEWINDOW_H
#define CLOSINGLEVELSAVEWINDOW_H

#include <string>

#include "answerdialog.h"
#include "levelfilehost.h"

// "Unsaved Changes" ("closinglevelsave"): asked before an action would drop unsaved edits.
// Save saves the document under its own name and then runs the action; Don't Save runs it
// at once; Cancel drops it. When the save writes nothing (a document without a name, or a
// file that could not be written), the action does not run and the dialog says so.
class ClosingLevelSaveWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "closinglevelsave";

    ClosingLevelSaveWindow();
    ~ClosingLevelSaveWindow() override;

    // Keeps the three and names the document in the message (kept without a document).
    void setVars(LevelFileHost* editor, LevelFileHost::FollowUp command,
                 const std::string& filename);
    void doCommand();

    DOZE::TextButton* getSaveButton() const { return getOkButton(); }
    DOZE::TextButton* getDontSaveButton() const { return dontSaveButton; }
    DOZE::Label* getMessageLabel() const { return messageLabel; }
    LevelFileHost::FollowUp getCommand() const { return command; }

protected:
    // Save.
    bool acceptAnswer() override;
    // Don't Save.
    void otherButtonReleased(DOZE::Button* button) override;

private:
    DOZE::TextButton* dontSaveButton;
    DOZE::Label* messageLabel;
    LevelFileHost::FollowUp command = LevelFileHost::GO_TO_MAIN_MENU;
    std::string filename;
    LevelFileHost* editor = nullptr;
};

#endif

#ifndef UNSAVEDCHANGESWINDOW_H
#define UNSAVEDCHANGESWINDOW_H

#include <string>

#include "answerdialog.h"

// "Unsaved Changes": asked before an action would drop an editor's unsaved edits, with Save,
// Don't Save and Cancel in one row of equal buttons. Save saves the edits and then runs the
// action; Don't Save drops them and runs it at once; Cancel drops the action, and Return and
// Escape answer it. When the save writes nothing, the action does not run and the dialog says
// why. The message wraps at the dialog's width (a long name too) and the dialog grows down to
// hold it. Subclasses say what is saved, dropped and done.
class UnsavedChangesWindow : public AnswerDialog {
public:
    explicit UnsavedChangesWindow(const std::string& name);
    ~UnsavedChangesWindow() override;

    DOZE::TextButton* getSaveButton() const { return getOkButton(); }
    DOZE::TextButton* getDontSaveButton() const { return dontSaveButton; }
    DOZE::TextBox* getMessageText() const { return messageText; }
    // Shows the message, the dialog as high as it needs (within the screen).
    void setMessage(const std::string& message);

protected:
    // Writes the edits: empty when everything was written, else why not, for the message.
    virtual std::string saveChanges() = 0;
    // Don't Save, before the action: the edits go.
    virtual void dropChanges() {}
    // The action asked about.
    virtual void followUp() = 0;
    // False when there is nothing to act on: the answers then do nothing.
    virtual bool canAnswer() const { return true; }

    // Save.
    bool acceptAnswer() override;
    // Don't Save.
    void otherButtonReleased(DOZE::Button* button) override;

private:
    DOZE::TextButton* dontSaveButton;
    DOZE::TextBox* messageText;
};

#endif

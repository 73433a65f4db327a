#ifndef NOTIFYOKWINDOW_H
#define NOTIFYOKWINDOW_H

#include "frontenddialog.h"

// "notifyokwindow": one message and an OK button, owned by another dialog as a hidden
// child that is always on top. The owner shows it, polls isOkPressed (Return and Escape
// press OK) and hides it; the dialog never hides itself.
class NotifyOkWindow : public FrontEndDialog {
public:
    static constexpr const char* NAME = "notifyokwindow";

    NotifyOkWindow();
    ~NotifyOkWindow() override;

    // Clears the answer: every showing starts without one.
    void messageBecomeVisible() override;
    void buttonReleased(DOZE::Button* button) override;

    // The message; the text box and the dialog grow to hold all its lines.
    void setLabelText(const std::string& message);
    const std::string& getLabelText() const;
    // The OK button was released since the dialog last became visible.
    bool isOkPressed() const { return okPressed; }
    DOZE::TextButton* getOkButton() const { return okButton.get(); }

private:
    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::TextBox> textBox;
    bool okPressed = false;
};

#endif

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

    // The message; the text box and the dialog grow to hold all its lines, within the screen,
    // where a longer one scrolls.
    void setLabelText(const std::string& message);
    // A name for the message, no wider than a line of it: a longer one keeps its beginning
    // and end around an ellipsis (DOZE::TextFit::shortened).
    std::string nameOnALine(const std::string& name) const;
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

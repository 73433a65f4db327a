#ifndef NOTTABLETCONFIRMWINDOW_H
#define NOTTABLETCONFIRMWINDOW_H

#include "frontenddialog.h"

// "confirmwindow": asks whether the player steers with a pen tablet or a mouse. Owned by
// another dialog as a hidden child that is always on top; the owner shows it, polls the
// answer and hides it. The first answer stands until the dialog is shown again.
class NotTabletConfirmWindow : public FrontEndDialog {
public:
    static constexpr const char* NAME = "confirmwindow";

    NotTabletConfirmWindow();
    ~NotTabletConfirmWindow() override;

    // Clears both answers.
    void messageBecomeVisible() override;
    void buttonReleased(DOZE::Button* button) override;

    bool isTabletPressed() const { return tabletPressed; }
    bool isMousePressed() const { return mousePressed; }
    DOZE::TextButton* getTabletButton() const { return tabletButton.get(); }
    DOZE::TextButton* getMouseButton() const { return mouseButton.get(); }

private:
    std::unique_ptr<DOZE::TextButton> tabletButton;
    std::unique_ptr<DOZE::TextButton> mouseButton;
    std::unique_ptr<DOZE::TextBox> textBox;
    bool tabletPressed = false;
    bool mousePressed = false;
};

#endif

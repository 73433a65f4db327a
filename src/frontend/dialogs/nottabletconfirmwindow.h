#ifndef NOTTABLETCONFIRMWINDOW_H
#define NOTTABLETCONFIRMWINDOW_H

#include "twoanswerdialog.h"

// "confirmwindow": asks whether the player steers with a pen tablet or a mouse. Owned by
// another dialog as a hidden child that is always on top; the owner shows it, polls the
// answer and hides it. The first answer stands until the dialog is shown again.
class NotTabletConfirmWindow : public TwoAnswerDialog {
public:
    static constexpr const char* NAME = "confirmwindow";

    NotTabletConfirmWindow();
    ~NotTabletConfirmWindow() override;

    bool isTabletPressed() const { return isFirstPressed(); }
    bool isMousePressed() const { return isSecondPressed(); }
    DOZE::TextButton* getTabletButton() const { return getFirstButton(); }
    DOZE::TextButton* getMouseButton() const { return getSecondButton(); }

private:
    std::unique_ptr<DOZE::TextBox> textBox;
};

#endif

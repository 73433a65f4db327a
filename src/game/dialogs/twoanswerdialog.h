#ifndef TWOANSWERDIALOG_H
#define TWOANSWERDIALOG_H

#include "frontenddialog.h"

// A question with two answer buttons whose owner polls the answer: the first button
// released since the dialog last became visible stands, a later press of the other changes
// nothing. The dialog never closes itself.
class TwoAnswerDialog : public FrontEndDialog {
public:
    using FrontEndDialog::FrontEndDialog;
    ~TwoAnswerDialog() override;

    // Clears both answers.
    void messageBecomeVisible() override;
    void buttonReleased(DOZE::Button* button) override;

protected:
    // The two buttons (text buttons of the type, normal by default, with those keys), placed
    // and added as children.
    void makeAnswerButtons(const std::string& firstKey, int firstWidth, int firstHalign, int firstX, int firstY,
                           const std::string& secondKey, int secondWidth, int secondHalign, int secondX, int secondY,
                           int type = DOZE::TextButton::NORMAL);
    bool isFirstPressed() const { return firstPressed; }
    bool isSecondPressed() const { return secondPressed; }
    DOZE::TextButton* getFirstButton() const { return firstButton.get(); }
    DOZE::TextButton* getSecondButton() const { return secondButton.get(); }

private:
    std::unique_ptr<DOZE::TextButton> firstButton;
    std::unique_ptr<DOZE::TextButton> secondButton;
    bool firstPressed = false;
    bool secondPressed = false;
};

#endif

#ifndef DISPLAYCONFIRMWINDOW_H
#define DISPLAYCONFIRMWINDOW_H

#include "frontenddialog.h"

// "displayconfirmwindow": a fixed notice that display changes take effect after a restart.
// Its OK closes the dialog and the options window behind it.
class DisplayConfirmWindow : public FrontEndDialog {
public:
    static constexpr const char* NAME = "displayconfirmwindow";

    DisplayConfirmWindow();
    ~DisplayConfirmWindow() override;

    void buttonReleased(DOZE::Button* button) override;

    // Turns the darkened screen behind the dialog on or off (on at first).
    void setShadeBack(bool shade);
    DOZE::TextButton* getOkButton() const { return okButton.get(); }

private:
    std::unique_ptr<DOZE::TextButton> okButton;
    std::unique_ptr<DOZE::TextBox> textBox;
};

#endif

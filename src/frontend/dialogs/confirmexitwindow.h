#ifndef CONFIRMEXITWINDOW_H
#define CONFIRMEXITWINDOW_H

#include "frontenddialog.h"

// "confirmexitwindow": asks whether to quit. Yes fades the main menu and the dialog out and
// ends the program when the dialog's fade has finished; no slides the dialog away and
// gives the main menu back.
class ConfirmExitWindow : public FrontEndDialog {
public:
    static constexpr const char* NAME = "confirmexitwindow";

    ConfirmExitWindow();
    ~ConfirmExitWindow() override;

    // Ends the program at the end of the out-transition that yes started.
    void transitionFinished(bool in) override;
    void buttonReleased(DOZE::Button* button) override;

    void yesAction();
    void noAction();

    DOZE::TextButton* getYesButton() const { return yesButton.get(); }
    DOZE::TextButton* getNoButton() const { return noButton.get(); }
    bool isQuitting() const { return quit; }

private:
    std::unique_ptr<DOZE::TextButton> yesButton;
    std::unique_ptr<DOZE::TextButton> noButton;
    std::unique_ptr<DOZE::TextBox> textBox;
    bool quit = false;
};

#endif

#ifndef SWITCHTOTABLETWINDOW_H
#define SWITCHTOTABLETWINDOW_H

#include "twoanswerdialog.h"

#include <memory>

// Offers to switch the control method to touch for a pen tablet, or to keep the mouse,
// over a darkened screen. Releases in its first 0.75 s of game time on screen are ignored,
// so a click meant for the game does not answer it. The game window owns it hidden and
// reads the answer.
class SwitchToTabletWindow : public TwoAnswerDialog {
public:
    static constexpr const char* NAME = "switchtotabletwindow";
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 400;
    static constexpr double IGNORE_TIME = 0.75;

    SwitchToTabletWindow();
    ~SwitchToTabletWindow() override;

    void updateSelf() override;
    // Clears the answers and the clock.
    void messageBecomeVisible() override;
    void buttonReleased(DOZE::Button* button) override;

    bool isTabletPressed() const { return isFirstPressed(); }
    bool isMousePressed() const { return isSecondPressed(); }
    double getTimeVisible() const { return timeVisible; }
    DOZE::TextButton* getTabletButton() const { return getFirstButton(); }
    DOZE::TextButton* getMouseButton() const { return getSecondButton(); }

private:
    std::unique_ptr<DOZE::TextBox> textBox;
    double timeVisible = 0.0;
};

#endif

#ifndef CREDITSWINDOW_H
#define CREDITSWINDOW_H

#include "dozelistener.h"
#include "dozewindow.h"

#include <memory>
#include <string>

class TextBlock;

namespace DOZE {
class TextButton;
}

// "creditswindow": the credits (string keys "credits1" to "credits54", one per line) rise
// from the bottom of the screen at 50 pixels per second of game time; when they have left
// the top, or on skip, the screen fades over to the victory window. Only a roll that
// reaches its end marks the credits as played.
class CreditsWindow : public DOZE::Window, public DOZE::Listener {
public:
    static constexpr const char* NAME = "creditswindow";
    static constexpr int NUM_CREDIT_LINES = 54;
    static constexpr double SCROLL_SPEED = 50.0;
    static constexpr int TEXT_WIDTH = 800;
    static constexpr int TEXT_HEIGHT = 10000;

    CreditsWindow();
    ~CreditsWindow() override;

    void transitionFinished(bool) override {}
    void updateSelf() override;
    void draw() override;
    // Starts the roll again from the bottom.
    void messageActivate() override;
    void messageBecomeInvisible() override {}
    void buttonReleased(DOZE::Button* button) override;

    // Fades over to "victorywindow" and brings the menu music back.
    void setTransitionOut();
    static std::string creditsText();

    bool isLeaving() const { return leaving; }
    double getScrollPosition() const { return scrollPosition; }
    DOZE::TextButton* getSkipButton() const { return skipButton.get(); }
    TextBlock& getTextBlock() const { return *textBlock; }

private:
    std::unique_ptr<DOZE::TextButton> skipButton;
    bool leaving = false;
    std::unique_ptr<TextBlock> textBlock;
    double scrollPosition = 0.0;
};

#endif

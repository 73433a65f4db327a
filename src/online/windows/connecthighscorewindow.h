#ifndef CONNECTHIGHSCOREWINDOW_H
#define CONNECTHIGHSCOREWINDOW_H

#include "contactingtexts.h"

#include "frontenddialog.h"

#include <string>
#include <vector>

// "connecthighscorewindow": the contacting-server dialog that each high-score window owns
// as a hidden child. While a request runs it cycles three "contacting" texts over a Cancel
// button; for an error its owner puts in the message and relabels the button "ok". It only
// records that its button was released: the owner reads getButtonPressed in its own update
// and decides. While shown it darkens the screen and takes every mouse press. The dialog is
// as tall as its text needs: the text box holds every line and ends above the button's box.
class ConnectHighScoreWindow : public FrontEndDialog {
public:
    static constexpr const char* NAME = "connecthighscorewindow";
    // Seconds each contacting text stays.
    static constexpr double FRAME_TIME = ContactingTexts::SECONDS_EACH;

    ConnectHighScoreWindow();
    ~ConnectHighScoreWindow() override;

    // Asks for a black screen behind, advances the contacting texts.
    void updateSelf() override;
    void buttonReleased(DOZE::Button* button) override;

    // The contacting form: animation from its first text, Cancel, no press recorded.
    void initVars();
    // A still text.
    void setProgressLabel(const std::string& text);
    // Animation again from the text on show until the next change.
    void setConnectingToServerAnim();
    void setButtonText(const std::string& text);
    // Set by a release of the button; cleared only by initVars.
    bool getButtonPressed() const { return buttonPressed; }

    // Shown, in the contacting form.
    void showContacting();
    // Shown with the message as a still text and the "ok" button.
    void showMessage(const std::string& message);

    const std::string& getProgressLabel() const;
    const std::string& getButtonText() const;
    DOZE::TextButton* getButton() const { return button.get(); }

    DOZE::TextBox* getTextBox() const { return textBox.get(); }

private:
    void restartAnimation();
    // The text box as tall as the tallest of the texts, the dialog as tall as it then needs.
    void fitToTexts(const std::vector<std::string>& texts);

    std::unique_ptr<DOZE::TextBox> textBox;
    std::unique_ptr<DOZE::TextButton> button;
    bool buttonPressed = false;
    bool animating = true;
    int frame = 0;
    double frameTime = 0.0;
};

#endif

#ifndef ANSWERDIALOG_H
#define ANSWERDIALOG_H

#include <string>

#include "dozefancywindow.h"
#include "dozelistener.h"
#include "widgetkit.h"

// The editors' small dialog: a small draggable frame with a title, an Ok and a Cancel
// button in the bottom right corner (70 x 30, Ok 100 and Cancel 20 pixels from the right
// edge), and two answer flags. The dialog reports and does not act: the first answer given
// since the flags were last cleared wins, and the owner polls the flags in its own update,
// takes the result and hides the dialog. Centred on the screen at creation, not always
// active.
class AnswerDialog : public DOZE::FancyWindow, public DOZE::Listener {
public:
    static constexpr int ANSWER_WIDTH = 70;
    static constexpr int ANSWER_HEIGHT = 30;
    static constexpr int OK_RIGHT = 100;
    static constexpr int CANCEL_RIGHT = 20;

    // Where the two answer buttons stand: Ok's text and its distance from its own side
    // (the right edge, or the left one when okFromLeft), Cancel's distance from the right
    // edge, both from the bottom edge, and their width.
    struct Answers {
        std::string okText = "Ok";
        std::string cancelText = "Cancel";
        bool okFromLeft = false;
        int okX = OK_RIGHT;
        int cancelX = CANCEL_RIGHT;
        int fromBottom = 20;
        int width = ANSWER_WIDTH;
    };

    AnswerDialog(const std::string& title, const std::string& name, int width, int height,
                 const Answers& answers);
    ~AnswerDialog() override;

    // Ok runs okPressed first (unless Cancel came first); other buttons go to
    // otherButtonReleased.
    void buttonReleased(DOZE::Button* button) override;
    // Showing the dialog clears the answers.
    void messageBecomeVisible() override;

    bool getOkPressed() const { return okPressed; }
    bool getCancelPressed() const { return cancelPressed; }
    void clearAnswers();

    DOZE::TextButton* getOkButton() const { return okButton; }
    DOZE::TextButton* getCancelButton() const { return cancelButton; }

protected:
    // Runs when Ok is the first answer, before its flag is set.
    virtual void acceptAnswer() {}
    // Runs when Cancel is the first answer, before its flag is set.
    virtual void cancelAnswer() {}
    virtual void otherButtonReleased(DOZE::Button*) {}

    WidgetKit kit;

private:
    DOZE::TextButton* okButton;
    DOZE::TextButton* cancelButton;
    bool okPressed = false;
    bool cancelPressed = false;
};

#endif

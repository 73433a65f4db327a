#ifndef ANSWERDIALOG_H
#define ANSWERDIALOG_H

#include <memory>
#include <string>

#include "dozefancywindow.h"
#include "dozelistener.h"
#include "dozetextbutton.h"
#include "widgetkit.h"

class Command;
class CommandHistory;

namespace DOZE {
class Label;
}

// The editors' small dialog: a small draggable frame with a title, centred on the screen at
// creation (no taller than the screen below the menu bar, and never over that bar) and not
// always active, with widgets built and owned by its kit, an Ok and a
// Cancel button (by default 70 x 30 in the bottom right corner, Ok 100 and Cancel 20 pixels
// from the right edge, 20 from the bottom) and two answer flags. The first answer given
// since the flags were last cleared (by clearAnswers, or by showing the dialog) wins. A
// dialog that reports only sets its flag, and its owner polls the flags in its own update,
// takes the result and hides it; a dialog that acts does its work on Ok (refusing an answer
// that does not hold, so that it can be given again) and hides itself on Cancel.
class AnswerDialog : public DOZE::FancyWindow, public DOZE::Listener {
public:
    static constexpr int ANSWER_WIDTH = 70;
    static constexpr int ANSWER_HEIGHT = 30;
    static constexpr int OK_RIGHT = 100;
    static constexpr int CANCEL_RIGHT = 20;
    static constexpr int ANSWER_BOTTOM = 20;
    // Where the refusal line stands: from the left edge, and from the bottom edge.
    static constexpr int REFUSAL_LEFT = 10;
    static constexpr int REFUSAL_BOTTOM = 55;

    // The two answer buttons and how the dialog behaves.
    struct Answers {
        // False: no Ok and Cancel buttons; the dialog makes its own.
        bool shown = true;
        std::string okText = "Ok";
        // Empty: the string table's "cancel".
        std::string cancelText;
        // Ok's distance from its own side (the right edge, or the left one when okFromLeft);
        // Cancel's from the right edge; both from the bottom edge.
        bool okFromLeft = false;
        int okX = OK_RIGHT;
        int cancelX = CANCEL_RIGHT;
        int fromBottom = ANSWER_BOTTOM;
        int width = ANSWER_WIDTH;
        int height = ANSWER_HEIGHT;
        // Cancel hides the dialog.
        bool cancelHides = false;
        // The dialog takes every mouse position on the screen while shown.
        bool wholeScreen = false;
        // Its fields are long (WidgetKit::setLongFields).
        bool longFields = false;
        // The refusal line's distance from the bottom edge.
        int refusalBottom = REFUSAL_BOTTOM;
    };
    // A dialog that acts itself: it takes the whole screen's mouse, Cancel hides it and its
    // fields are long.
    static Answers acting();

    AnswerDialog(const std::string& title, const std::string& name, int width, int height,
                 const Answers& answers);
    ~AnswerDialog() override;

    // Ok runs acceptAnswer (unless an answer came first) once every number field made with
    // kit.number holds to its rule, and otherwise refuses the first that does not; other
    // buttons go to otherButtonReleased.
    void buttonReleased(DOZE::Button* button) override;
    // Showing the dialog clears the answers.
    void messageBecomeVisible() override;

    bool getOkPressed() const { return okPressed; }
    bool getCancelPressed() const { return cancelPressed; }
    void clearAnswers();

    // Why the last Ok was refused (refuse); empty when it was not, and when shown again.
    const std::string& getRefusal() const { return refusal; }
    // Null until something was refused.
    DOZE::Label* getRefusalLabel() const { return refusalLabel; }

    // Null when the answers are not shown.
    DOZE::TextButton* getOkButton() const { return okButton; }
    DOZE::TextButton* getCancelButton() const { return cancelButton; }

protected:
    // Runs when Ok is the first answer. True sets the Ok flag; false refuses the answer and
    // leaves the dialog unanswered.
    virtual bool acceptAnswer() { return true; }
    // Runs when Cancel is the first answer, before its flag is set.
    virtual void cancelAnswer() {}
    virtual void otherButtonReleased(DOZE::Button*) {}
    // Runs the command through the history, which owns it from now on, and hides the dialog
    // when it ran. A refused command leaves the dialog open as it is; false then.
    bool commit(CommandHistory& history, std::unique_ptr<Command> command);
    // Says in the dialog why an answer does not hold (a line above the buttons, made at the
    // first refusal); false, for acceptAnswer to return.
    bool refuse(const std::string& why);
    // Empties the refusal line.
    void clearRefusal();

    WidgetKit kit;

private:
    bool cancelHides;
    int refusalBottom;
    DOZE::TextButton* okButton = nullptr;
    DOZE::TextButton* cancelButton = nullptr;
    bool okPressed = false;
    bool cancelPressed = false;
    std::string refusal;
    DOZE::Label* refusalLabel = nullptr;
};

#endif

#ifndef ANSWERDIALOG_H
#define ANSWERDIALOG_H

#include <memory>
#include <string>

#include "dozefancywindow.h"
#include "dozelistener.h"
#include "dozetextbutton.h"
#include "questionstakes.h"
#include "widgetkit.h"

class Command;
class CommandHistory;

namespace DOZE {
class TextBox;
}

// The editors' small dialog: a small draggable frame with a title, centred on the screen at
// creation (no taller than the screen below the menu bar less a margin for the frame, and
// never over that bar) and not always active, with widgets built and owned by its kit, an Ok and a
// Cancel button (by default 70 x 30 in the bottom right corner, Ok 100 and Cancel 20 pixels
// from the right edge, 20 from the bottom) and two answer flags. The first answer given
// since the flags were last cleared (by clearAnswers, or by showing the dialog) wins. A
// dialog that reports only sets its flag, and its owner polls the flags in its own update,
// takes the result and hides it; a dialog that acts does its work on Ok (refusing an answer
// that does not hold, so that it can be given again) and hides itself on Cancel. While it is
// open the keys are its alone; Escape answers Cancel, Return Ok, or Cancel when Ok guards
// data (its stakes; DOZE::DialogKeys).
class AnswerDialog : public DOZE::FancyWindow, public DOZE::Listener {
public:
    static constexpr int ANSWER_WIDTH = 70;
    static constexpr int ANSWER_HEIGHT = 30;
    static constexpr int OK_RIGHT = 100;
    static constexpr int CANCEL_RIGHT = 20;
    static constexpr int ANSWER_BOTTOM = 20;
    // Where the refusal stands: from either side edge, and its last line from the bottom
    // edge (above the answer buttons). It wraps at the sides, and the dialog grows (down, or
    // up at the screen's edge) when its lines would reach the widgets above them; where the
    // screen leaves no room for that, it stands left of Ok in the buttons' row.
    static constexpr int REFUSAL_SIDE = 10;
    static constexpr int REFUSAL_BOTTOM = 55;
    // Pixels kept between the refusal and the widgets above it.
    static constexpr int REFUSAL_GAP = 5;
    // Pixels kept between the title and the widgets below it.
    static constexpr int TITLE_GAP = 4;
    // The lines a name in a message (fitMessage) takes at most; a longer one ends shortened in
    // the last, "..." in its middle.
    static constexpr int MESSAGE_NAME_LINES = 3;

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
        // The refusal's distance from the bottom edge; it stays above the answer buttons.
        int refusalBottom = REFUSAL_BOTTOM;
        // What Ok does, which names the answer of Return.
        QuestionStakes stakes = QuestionStakes::HARMLESS;
    };
    // A dialog that acts itself: it takes the whole screen's mouse, Cancel hides it and its
    // fields are long.
    static Answers acting();

    AnswerDialog(const std::string& title, const std::string& name, int width, int height,
                 const Answers& answers);
    ~AnswerDialog() override;

    // Ok runs acceptAnswer (unless an answer came first) once every number field made with
    // kit.number holds to its rule and answerRefusal is empty, and otherwise refuses the
    // first rule that does not hold; other buttons go to otherButtonReleased.
    void buttonReleased(DOZE::Button* button) override;
    // Showing the dialog clears the answers.
    void messageBecomeVisible() override;
    // A refusal by those rules is judged again every frame: it names the first rule still
    // broken, and goes as soon as they all hold.
    void updateSelf() override;

    bool getOkPressed() const { return okPressed; }
    bool getCancelPressed() const { return cancelPressed; }
    void clearAnswers();

    // Why Ok is refused (refuse): what the last Ok found, judged again while the rules
    // refuse it; empty when it was not refused, and when shown again.
    const std::string& getRefusal() const { return refusal; }
    // Null until something was refused.
    DOZE::TextBox* getRefusalText() const { return refusalText; }
    // Why Ok would now be refused by the number fields' rules; empty when they all hold.
    std::string fieldRefusal() const { return kit.refusal(); }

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
    // Says in the dialog why an answer does not hold (lines above the buttons, made at the
    // first refusal); false, for acceptAnswer to return.
    bool refuse(const std::string& why);
    // Empties the refusal and gives back what the dialog grew for it.
    void clearRefusal();
    // Why the dialog's own rule refuses the answer as the widgets now hold it (checked
    // after the number fields' rules, on Ok and while that refusal is shown); empty when it
    // holds.
    virtual std::string answerRefusal() const { return std::string(); }
    // How far rows laid out from firstRowY down move so that they clear the title's line
    // (in the title font, which is larger than the editors').
    int belowTitleShift(int firstRowY) const;
    // The same, for a dialog without room to spare below its rows: it grows by that much
    // (within the screen) and is centred again.
    int moveBelowTitle(int firstRowY);
    // Centred on the screen's height, below the menu bar's room.
    void placeOnScreen();
    // The message in the wrapped text box (made by kit.wrappedText), shown from its first
    // line, and the dialog as high as the box at textTop and the below pixels under it need (at
    // least least), within the screen below the menu bar; a message higher still scrolls in
    // the box, as high as the whole lines that fit. Centred again.
    void fitMessage(DOZE::TextBox& box, const std::string& message, int textTop, int below,
                    int least);

    WidgetKit kit;

private:
    // The number fields' refusal, else answerRefusal.
    std::string ruleRefusal() const;
    // Refuses why, as judged by those rules (judged again while it is shown).
    void refuseByRules(const std::string& why);
    // The refusal wrapped to the dialog's width, and the dialog grown to hold it.
    void fitRefusal();
    // The height the dialog had before it grew for the refusal.
    void shrinkBack();

    bool cancelHides;
    int refusalBottom;
    // The row of the buttons left of Ok: its bottom and its right end from the dialog's
    // edges; none (0) when Ok stands on the left or is not shown.
    int besideOkBottom = 0;
    int besideOkRight = 0;
    DOZE::TextButton* okButton = nullptr;
    DOZE::TextButton* cancelButton = nullptr;
    bool okPressed = false;
    bool cancelPressed = false;
    std::string refusal;
    // The refusal came from ruleRefusal.
    bool refusedByRules = false;
    DOZE::TextBox* refusalText = nullptr;
    // Pixels the dialog grew for the refusal, and its height then.
    int grownBy = 0;
    int grownHeight = 0;
};

#endif

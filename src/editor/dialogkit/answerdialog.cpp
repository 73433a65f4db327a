/*
 * Implements the editors' base dialog: its size and place on the screen below the menu bar, the Ok
 * and Cancel answers with their flags, and a refusal message inside the dialog. Ok passes through
 * ruleRefusal (the kit's number-field rules, then the subclass's answerRefusal) before
 * acceptAnswer runs. A refusal from those rules sets refusedByRules, so updateSelf judges it again
 * each frame. refuse makes the refusal text box on first use, and fitRefusal grows the dialog for
 * it, recording grownBy and grownHeight so that shrinkBack can undo the growth. Showing the dialog
 * clears both the refusal and the answer flags.
 */
#include "answerdialog.h"

#include <algorithm>

#include "command.h"
#include "commandhistory.h"
#include "dozefont.h"
#include "dozemanager.h"
#include "dozestringtable.h"
#include "dozetextbox.h"
#include "editorlook.h"

AnswerDialog::Answers AnswerDialog::acting()
{
    Answers answers;
    answers.cancelHides = true;
    answers.wholeScreen = true;
    answers.longFields = true;
    return answers;
}

// With buttons shown, refusalBottom is raised to stay REFUSAL_GAP above their row: with the
// defaults, 20 + 30 + 5 = 55, equal to REFUSAL_BOTTOM.
AnswerDialog::AnswerDialog(const std::string& title, const std::string& name, int width, int height,
                           const Answers& answers)
    : DOZE::FancyWindow(SMALL, true, title), kit(*this, this), cancelHides(answers.cancelHides),
      refusalBottom(answers.shown ? std::max(answers.refusalBottom,
                                             answers.fromBottom + answers.height + REFUSAL_GAP)
                                  : answers.refusalBottom)
{
    setName(name);
    // Positions and sizes are in pixels, which the arithmetic throughout assumes.
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    // No taller than the screen below the menu bar less the margin, and below that bar: what
    // is placed from the top or the bottom edge stays in sight, and so does the frame.
    const int room = editorlook::dialogRoom();
    // A room of zero or less counts as no limit, and the requested height is kept.
    setPixSize(width, room > 0 ? std::min(height, room) : height);
    setCenterX();
    placeOnScreen();
    setDraggable(true);
    setAlwaysActive(false);
    setFullScreenContains(answers.wholeScreen);
    setTakesKeys(true);
    kit.setLongFields(answers.longFields);
    // Without answer buttons, okButton and cancelButton stay null and besideOkRight stays 0.
    if (!answers.shown)
        return;
    const std::string cancelText = answers.cancelText.empty()
                                       ? DOZE::StringTable::instance()->getString("cancel")
                                       : answers.cancelText;
    // Only a right-aligned Ok leaves a row to its left for the refusal. With the defaults, its
    // left end is 100 + 70 + 5 = 175 pixels from the right edge.
    if (!answers.okFromLeft) {
        besideOkBottom = answers.fromBottom;
        besideOkRight = answers.okX + answers.width + REFUSAL_GAP;
    }
    kit.setAlign(answers.okFromLeft ? ALIGN_LEFT : ALIGN_RIGHT, ALIGN_BOTTOM);
    okButton = kit.button(answers.okText, answers.okX, answers.fromBottom, answers.width,
                          answers.height);
    // Cancel is right-aligned whatever okFromLeft says.
    kit.setAlign(ALIGN_RIGHT, ALIGN_BOTTOM);
    cancelButton = kit.button(cancelText, answers.cancelX, answers.fromBottom, answers.width,
                              answers.height);
    setQuestionAnswers(*this, okButton, cancelButton, answers.stakes);
    // Later kit widgets are placed from the top edge, which fitRefusal relies on to find the
    // widgets above the refusal.
    kit.setAlign(ALIGN_LEFT, ALIGN_TOP);
}

AnswerDialog::~AnswerDialog() = default;

void AnswerDialog::placeOnScreen()
{
    setCenterY();
    // Only when there is a room is the menu bar kept clear: a centred dialog whose top would lie
    // under it is pushed down to MENU_BAR_ROOM.
    if (editorlook::dialogRoom() > 0 && getPixAlPosY() < editorlook::MENU_BAR_ROOM)
        setPixAlPosY(editorlook::MENU_BAR_ROOM);
}

void AnswerDialog::fitMessage(DOZE::TextBox& box, const std::string& message, int textTop,
                              int below, int least)
{
    box.setMaxLinesOfAWord(MESSAGE_NAME_LINES);
    WidgetKit::setWrappedText(box, message);
    // A box too low for the message shows whole lines in a dialog as high as the room.
    const int largest = std::max(least, editorlook::dialogRoom());
    // When fitHeight reports scrolling, the dialog takes the whole largest height. Otherwise it is
    // just as tall as the box needs, never below least.
    const bool scrolls = box.fitHeight(box.getPixHeight(), largest - textTop - below);
    setPixHeight(scrolls ? largest : std::max(least, textTop + box.getPixHeight() + below));
    placeOnScreen();
}

int AnswerDialog::belowTitleShift(int firstRowY) const
{
    if (!getHasTitle())
        return 0;
    const int titleBottom = getTitleTop() - getTop() + getTitleFont()->getHeightPix();
    // Example: a title bottom at 24 with TITLE_GAP 4 and a first row at 20 gives a shift of 8; a
    // row already at 30 gives 0.
    return std::max(0, titleBottom + TITLE_GAP - firstRowY);
}

int AnswerDialog::moveBelowTitle(int firstRowY)
{
    const int down = belowTitleShift(firstRowY);
    if (down == 0)
        return 0;
    const int height = getPixHeight() + down;
    const int room = editorlook::dialogRoom();
    // The growth is capped at the room but never shrinks the dialog; one already taller than the
    // room keeps its height.
    setPixHeight(room > 0 ? std::min(height, std::max(room, getPixHeight())) : height);
    placeOnScreen();
    return down;
}

void AnswerDialog::updateSelf()
{
    DOZE::FancyWindow::updateSelf();
    // A refusal by the rules follows every edit: it names the first rule still broken, and
    // goes once they all hold.
    if (!refusedByRules)
        return;
    const std::string why = ruleRefusal();
    // The message is refitted only when it changes, not on every frame.
    if (why.empty())
        clearRefusal();
    else if (why != refusal)
        refuseByRules(why);
}

void AnswerDialog::buttonReleased(DOZE::Button* button)
{
    // Once either answer is given, further Ok and Cancel presses are ignored until clearAnswers.
    const bool answered = okPressed || cancelPressed;
    if (button == okButton) {
        if (answered)
            return;
        // Every number field's own rule first, so that no dialog takes what no level holds.
        if (const std::string why = ruleRefusal(); !why.empty())
            refuseByRules(why);
        else if (acceptAnswer()) {
            // A false acceptAnswer leaves okPressed unset, so Ok can be pressed again.
            clearRefusal();
            okPressed = true;
        }
    } else if (button == cancelButton) {
        if (!answered) {
            cancelAnswer();
            cancelPressed = true;
            if (cancelHides)
                setVisible(false);
        }
    } else {
        // Only buttons other than the two answers reach here, answered or not.
        otherButtonReleased(button);
    }
}

void AnswerDialog::clearAnswers()
{
    okPressed = false;
    cancelPressed = false;
}

std::string AnswerDialog::ruleRefusal() const
{
    const std::string why = kit.refusal();
    // The number-field rules come first; answerRefusal is shown only once all fields hold.
    return why.empty() ? answerRefusal() : why;
}

void AnswerDialog::refuseByRules(const std::string& why)
{
    refuse(why);
    // refuse resets refusedByRules, so the flag has to be set after it.
    refusedByRules = true;
}

bool AnswerDialog::refuse(const std::string& why)
{
    refusal = why;
    // A direct refusal is not judged again in updateSelf; it stays until cleared or replaced.
    refusedByRules = false;
    if (refusalText == nullptr) {
        kit.setAlign(ALIGN_LEFT, ALIGN_BOTTOM);
        refusalText = kit.wrappedText(REFUSAL_SIDE, refusalBottom, 0);
        // A name in the refusal keeps to one line, shortened where it is longer.
        refusalText->setMaxLinesOfAWord(1);
        refusalText->setTextColour(editorlook::REFUSAL_R, editorlook::REFUSAL_G,
                                   editorlook::REFUSAL_B, 1.0f);
        kit.setAlign(ALIGN_LEFT, ALIGN_TOP);
    }
    refusalText->setVisible(true);
    fitRefusal();
    return false;
}

void AnswerDialog::fitRefusal()
{
    // Starting from the height before growing keeps repeated refusals from adding up their growth.
    shrinkBack();
    refusalText->setPixAlPos(REFUSAL_SIDE, refusalBottom);
    refusalText->setPixWidth(getPixWidth() - 2 * REFUSAL_SIDE);
    WidgetKit::setWrappedText(*refusalText, refusal);
    // The lowest widget placed from the top edge.
    int above = 0;
    for (const DOZE::Window* child : getChildren())
        if (child != refusalText && child->isVisible() && child->getValign() == ALIGN_TOP)
            above = std::max(above, child->getPixAlPosY() + child->getPixHeight());
    // Example: widgets ending at 120, a gap of 5, a 30-pixel refusal and refusalBottom 55 need a
    // height of 210.
    const int needed = above + REFUSAL_GAP + refusalText->getPixHeight() + refusalBottom;
    const int largest = std::max(editorlook::dialogRoom(), getPixHeight());
    // When even the largest height cannot hold it, the refusal moves into the buttons' row left of
    // Ok, and the dialog does not grow.
    if (needed > largest && besideOkRight > 0) {
        refusalText->setPixAlPos(REFUSAL_SIDE, besideOkBottom);
        refusalText->setPixWidth(getPixWidth() - REFUSAL_SIDE - besideOkRight);
        WidgetKit::setWrappedText(*refusalText, refusal);
        return;
    }
    const int height = std::min(needed, largest);
    // Already tall enough: no growth, and grownBy stays 0 from shrinkBack.
    if (height <= getPixHeight())
        return;
    grownBy = height - getPixHeight();
    grownHeight = height;
    setPixHeight(height);
    // Up as far as the screen's lower edge needs, never over the menu bar.
    const int lowest = DOZE::Manager::currentScreenHeight() - editorlook::SCREEN_MARGIN - height;
    // The dialog moves up only when its grown bottom would pass the screen's lower margin.
    if (getPixAlPosY() > lowest)
        setPixAlPosY(std::max(editorlook::MENU_BAR_ROOM, lowest));
}

void AnswerDialog::shrinkBack()
{
    // A dialog that set its own height since keeps it.
    if (grownBy > 0 && getPixHeight() == grownHeight)
        setPixHeight(getPixHeight() - grownBy);
    // Cleared even when the height was kept, so the growth is never given back twice.
    grownBy = 0;
}

void AnswerDialog::clearRefusal()
{
    refusal.clear();
    refusedByRules = false;
    if (refusalText != nullptr) {
        // The box is emptied and hidden but kept, and the next refusal reuses it.
        WidgetKit::setWrappedText(*refusalText, "");
        refusalText->setVisible(false);
    }
    shrinkBack();
}

void AnswerDialog::messageBecomeVisible()
{
    // Together these make each showing start unanswered and unrefused.
    clearRefusal();
    clearAnswers();
    DOZE::FancyWindow::messageBecomeVisible();
}

bool AnswerDialog::commit(CommandHistory& history, std::unique_ptr<Command> command)
{
    // The command has been moved into the history even when it is refused; the dialog then stays
    // open.
    if (!history.addAndExecute(std::move(command)))
        return false;
    setVisible(false);
    return true;
}

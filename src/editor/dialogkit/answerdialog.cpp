#include "answerdialog.h"

#include <algorithm>

#include "command.h"
#include "commandhistory.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozestringtable.h"
#include "editorlook.h"

AnswerDialog::Answers AnswerDialog::acting()
{
    Answers answers;
    answers.cancelHides = true;
    answers.wholeScreen = true;
    answers.longFields = true;
    return answers;
}

AnswerDialog::AnswerDialog(const std::string& title, const std::string& name, int width, int height,
                           const Answers& answers)
    : DOZE::FancyWindow(SMALL, true, title), kit(*this, this), cancelHides(answers.cancelHides),
      refusalBottom(answers.refusalBottom)
{
    setName(name);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    // No taller than the screen below the menu bar, and below that bar: what is placed from
    // the top or the bottom edge stays in sight.
    const int screenHeight = DOZE::Manager::currentScreenHeight();
    const int room = screenHeight - editorlook::MENU_BAR_ROOM;
    setPixSize(width, room > 0 ? std::min(height, room) : height);
    setCenterX();
    setCenterY();
    if (room > 0 && getPixAlPosY() < editorlook::MENU_BAR_ROOM)
        setPixAlPosY(editorlook::MENU_BAR_ROOM);
    setDraggable(true);
    setAlwaysActive(false);
    setFullScreenContains(answers.wholeScreen);
    kit.setLongFields(answers.longFields);
    if (!answers.shown)
        return;
    const std::string cancelText = answers.cancelText.empty()
                                       ? DOZE::StringTable::instance()->getString("cancel")
                                       : answers.cancelText;
    kit.setAlign(answers.okFromLeft ? ALIGN_LEFT : ALIGN_RIGHT, ALIGN_BOTTOM);
    okButton = kit.button(answers.okText, answers.okX, answers.fromBottom, answers.width,
                          answers.height);
    kit.setAlign(ALIGN_RIGHT, ALIGN_BOTTOM);
    cancelButton = kit.button(cancelText, answers.cancelX, answers.fromBottom, answers.width,
                              answers.height);
    kit.setAlign(ALIGN_LEFT, ALIGN_TOP);
}

AnswerDialog::~AnswerDialog() = default;

void AnswerDialog::buttonReleased(DOZE::Button* button)
{
    const bool answered = okPressed || cancelPressed;
    if (button == okButton) {
        if (answered)
            return;
        // Every number field's own rule first, so that no dialog takes what no level holds.
        if (const std::string why = kit.refusal(); !why.empty())
            refuse(why);
        else if (acceptAnswer())
            okPressed = true;
    } else if (button == cancelButton) {
        if (!answered) {
            cancelAnswer();
            cancelPressed = true;
            if (cancelHides)
                setVisible(false);
        }
    } else {
        otherButtonReleased(button);
    }
}

void AnswerDialog::clearAnswers()
{
    okPressed = false;
    cancelPressed = false;
}

bool AnswerDialog::refuse(const std::string& why)
{
    refusal = why;
    if (refusalLabel == nullptr) {
        // Left, over the buttons' row.
        kit.setAlign(ALIGN_LEFT, ALIGN_BOTTOM);
        refusalLabel = kit.label("", REFUSAL_LEFT, refusalBottom);
        refusalLabel->setColour(1.0, 0.5, 0.4, 1.0);
        kit.setAlign(ALIGN_LEFT, ALIGN_TOP);
    }
    refusalLabel->setText(why);
    return false;
}

void AnswerDialog::clearRefusal()
{
    refusal.clear();
    if (refusalLabel != nullptr)
        refusalLabel->setText("");
}

void AnswerDialog::messageBecomeVisible()
{
    clearRefusal();
    clearAnswers();
    DOZE::FancyWindow::messageBecomeVisible();
}

bool AnswerDialog::commit(CommandHistory& history, std::unique_ptr<Command> command)
{
    if (!history.addAndExecute(std::move(command)))
        return false;
    setVisible(false);
    return true;
}

#include "answerdialog.h"

#include "dozetextbutton.h"

AnswerDialog::AnswerDialog(const std::string& title, const std::string& name, int width, int height,
                           const Answers& answers)
    : DOZE::FancyWindow(SMALL, true, title), kit(*this, this)
{
    setName(name);
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(width, height);
    setCenterX();
    setCenterY();
    setDraggable(true);
    setAlwaysActive(false);
    kit.setAlign(answers.okFromLeft ? ALIGN_LEFT : ALIGN_RIGHT, ALIGN_BOTTOM);
    okButton = kit.button(answers.okText, answers.okX, answers.fromBottom, answers.width);
    kit.setAlign(ALIGN_RIGHT, ALIGN_BOTTOM);
    cancelButton =
        kit.button(answers.cancelText, answers.cancelX, answers.fromBottom, answers.width);
    kit.setAlign(ALIGN_LEFT, ALIGN_TOP);
}

AnswerDialog::~AnswerDialog() = default;

void AnswerDialog::buttonReleased(DOZE::Button* button)
{
    const bool answered = okPressed || cancelPressed;
    if (button == okButton) {
        if (!answered) {
            acceptAnswer();
            okPressed = true;
        }
    } else if (button == cancelButton) {
        if (!answered) {
            cancelAnswer();
            cancelPressed = true;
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

void AnswerDialog::messageBecomeVisible()
{
    clearAnswers();
    DOZE::FancyWindow::messageBecomeVisible();
}

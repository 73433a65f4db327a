#include "confirmwindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"

ConfirmWindow::ConfirmWindow()
    : TwoAnswerDialog(NAME, WIDTH, HEIGHT, DARK_OVERLAY)
{
    questionBox = makeTextBox(DOZE::TextBox::ALIGN_CENTRE_TEXT, DOZE::TextBox::ALIGN_CENTRE_TEXT, "no text", 250, 60,
                              ALIGN_CENTRE, ALIGN_TOP, 0, 5);
    // The editors ask it: their small buttons, below the question box.
    makeAnswerButtons("yes", 100, ALIGN_LEFT, 20, 20, "no", 100, ALIGN_RIGHT, 20, 20, DOZE::TextButton::SMALL);
    becomeChildDialog();
}

ConfirmWindow::~ConfirmWindow() = default;

void ConfirmWindow::setLabelText(const std::string& question) { questionBox->setText(question); }

const std::string& ConfirmWindow::getLabelText() const { return questionBox->getText(); }

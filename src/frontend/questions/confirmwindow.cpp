#include "confirmwindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"

namespace {

constexpr int TEXT_TOP = 5;
constexpr int TEXT_HEIGHT = 60;
constexpr int BUTTON_MARGIN = 20;
// The lines a name of the question takes at most; a longer one ends shortened in the last.
constexpr int NAME_LINES = 3;

} // namespace

ConfirmWindow::ConfirmWindow(QuestionStakes stakes)
    : TwoAnswerDialog(NAME, WIDTH, HEIGHT, DARK_OVERLAY)
{
    questionBox = makeTextBox(DOZE::TextBox::ALIGN_CENTRE_TEXT, DOZE::TextBox::ALIGN_CENTRE_TEXT, "", 250,
                              TEXT_HEIGHT, ALIGN_CENTRE, ALIGN_TOP, 0, TEXT_TOP);
    questionBox->setMaxLinesOfAWord(NAME_LINES);
    // The editors ask it: their small buttons, below the question box.
    makeAnswerButtons("yes", 100, ALIGN_LEFT, BUTTON_MARGIN, BUTTON_MARGIN, "no", 100, ALIGN_RIGHT, BUTTON_MARGIN,
                      BUTTON_MARGIN, DOZE::TextButton::SMALL);
    setLabelText("no text");
    setQuestionAnswers(*this, getYesButton(), getNoButton(), stakes);
    becomeChildDialog();
}

ConfirmWindow::~ConfirmWindow() = default;

void ConfirmWindow::setLabelText(const std::string& question)
{
    questionBox->setText(question);
    fitTextBox(*questionBox, {question},
               {TEXT_TOP, TEXT_HEIGHT, BUTTON_MARGIN + getYesButton()->getPixHeight(), HEIGHT});
}

const std::string& ConfirmWindow::getLabelText() const { return questionBox->getText(); }

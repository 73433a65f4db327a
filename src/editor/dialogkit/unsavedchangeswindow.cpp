#include "unsavedchangeswindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 150;
constexpr int BUTTON_WIDTH = 100;
constexpr int SAVE_LEFT = 20;
constexpr int DONT_SAVE_LEFT = 130;
constexpr int CANCEL_RIGHT = 20;
constexpr int MESSAGE_LEFT = 20;
constexpr int MESSAGE_TOP = 60;
// Pixels between the message and the buttons below it.
constexpr int MESSAGE_GAP = 5;

// Save from the left edge, Cancel from the right one, all 100 wide. Save writes over the
// files and Don't Save drops the edits: Return answers Cancel.
AnswerDialog::Answers closingAnswers()
{
    AnswerDialog::Answers answers = AnswerDialog::acting();
    answers.stakes = QuestionStakes::GUARDS_DATA;
    answers.okText = "Save";
    answers.okFromLeft = true;
    answers.okX = SAVE_LEFT;
    answers.cancelX = CANCEL_RIGHT;
    answers.width = BUTTON_WIDTH;
    return answers;
}

} // namespace

UnsavedChangesWindow::UnsavedChangesWindow(const std::string& name)
    : AnswerDialog("Unsaved Changes", name, WIDTH, HEIGHT, closingAnswers())
{
    setAlwaysOnTop(true);
    // In the row of Save and Cancel, as high as they are.
    kit.setAlign(ALIGN_LEFT, ALIGN_BOTTOM);
    dontSaveButton =
        kit.button("Don't Save", DONT_SAVE_LEFT, ANSWER_BOTTOM, BUTTON_WIDTH, ANSWER_HEIGHT);
    kit.setAlign(ALIGN_LEFT, ALIGN_TOP);
    messageText = kit.wrappedText(MESSAGE_LEFT, MESSAGE_TOP, WIDTH - 2 * MESSAGE_LEFT);
}

UnsavedChangesWindow::~UnsavedChangesWindow() = default;

void UnsavedChangesWindow::setMessage(const std::string& message)
{
    fitMessage(*messageText, message, MESSAGE_TOP, MESSAGE_GAP + ANSWER_HEIGHT + ANSWER_BOTTOM,
               HEIGHT);
}

bool UnsavedChangesWindow::acceptAnswer()
{
    if (!canAnswer())
        return false;
    const std::string failure = saveChanges();
    if (!failure.empty()) {
        setMessage(failure);
        return false;
    }
    setVisible(false);
    followUp();
    return true;
}

void UnsavedChangesWindow::otherButtonReleased(DOZE::Button* button)
{
    if (button != dontSaveButton || !canAnswer())
        return;
    setVisible(false);
    dropChanges();
    followUp();
}

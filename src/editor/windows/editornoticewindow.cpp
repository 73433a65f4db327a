/*
 * Shows a notice dialog with one button, relabelled Close, that hides it. Messages are kept whole
 * and laid into a wrapped text box, which fitMessage sizes between the title area and the buttons.
 * setMessage and setRefusal differ only in the colour they pass to tell.
 */
#include "editornoticewindow.h"

#include "dozemanager.h"
#include "dozetextbox.h"
#include "editorlook.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 190;
constexpr int LEFT = 20;
constexpr int TEXT_TOP = 40;
// Below the text: a gap, the answer buttons and their distance to the bottom edge.
constexpr int BELOW_TEXT = AnswerDialog::ANSWER_BOTTOM + AnswerDialog::ANSWER_HEIGHT + 10;

AnswerDialog::Answers noticeAnswers()
{
    AnswerDialog::Answers answers = AnswerDialog::acting();
    answers.cancelText = "Close";
    return answers;
}

} // namespace

EditorNoticeWindow::EditorNoticeWindow(const std::string& editorTitle)
    : AnswerDialog(editorTitle, NAME, WIDTH, HEIGHT, noticeAnswers())
{
    setAlwaysOnTop(true);
    // Its one answer closes it.
    setAnswerButtons(getCancelButton(), getCancelButton());
    // The text spans the dialog's width less a 20-pixel margin on each side: 640 - 2 * 20 = 600
    // pixels.
    text = kit.wrappedText(LEFT, TEXT_TOP, WIDTH - 2 * LEFT);
}

EditorNoticeWindow::~EditorNoticeWindow() = default;

void EditorNoticeWindow::setMessage(const std::string& newMessage)
{
    tell(newMessage, DOZE::Manager::textColourR, DOZE::Manager::textColourG,
         DOZE::Manager::textColourB);
}

void EditorNoticeWindow::setRefusal(const std::string& newMessage)
{
    tell(newMessage, editorlook::REFUSAL_R, editorlook::REFUSAL_G, editorlook::REFUSAL_B);
}

void EditorNoticeWindow::tell(const std::string& newMessage, float r, float g, float b)
{
    // The colour is set before fitting; alpha is always the manager's text alpha, whatever the
    // caller's colour.
    text->setTextColour(r, g, b, DOZE::Manager::textColourA);
    message = newMessage;
    fitMessage(*text, message, TEXT_TOP, BELOW_TEXT, HEIGHT);
}

bool EditorNoticeWindow::acceptAnswer()
{
    // The answer is always accepted, so pressing the button can never leave the notice open.
    setVisible(false);
    return true;
}

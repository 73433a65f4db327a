#include "editornoticewindow.h"

#include "dozelabel.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 190;
constexpr int LEFT = 20;
constexpr int FIRST_LINE_TOP = 40;
constexpr int LINE_STEP = 22;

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
    for (int i = 0; i < LINES; ++i)
        lines[static_cast<std::size_t>(i)] = kit.label("", LEFT, FIRST_LINE_TOP + LINE_STEP * i);
}

EditorNoticeWindow::~EditorNoticeWindow() = default;

void EditorNoticeWindow::setMessage(const std::string& text)
{
    message = text;
    std::string rest = text;
    for (DOZE::Label* line : lines) {
        std::size_t cut = rest.size();
        if (cut > LINE_LENGTH) {
            const std::size_t blank = rest.rfind(' ', LINE_LENGTH);
            cut = blank == std::string::npos || blank == 0 ? LINE_LENGTH : blank;
        }
        line->setText(rest.substr(0, cut));
        rest = cut < rest.size() && rest[cut] == ' ' ? rest.substr(cut + 1) : rest.substr(cut);
    }
}

bool EditorNoticeWindow::acceptAnswer()
{
    setVisible(false);
    return true;
}

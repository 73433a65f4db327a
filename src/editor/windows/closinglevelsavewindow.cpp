#include "closinglevelsavewindow.h"

#include "dozelabel.h"
#include "dozetextbutton.h"
#include "level.h"
#include "multilevel.h"

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 150;
constexpr int BUTTON_WIDTH = 100;
constexpr int SAVE_LEFT = 20;
constexpr int DONT_SAVE_LEFT = 130;
constexpr int CANCEL_RIGHT = 20;

// Save from the left edge, Cancel from the right one, all 100 wide.
AnswerDialog::Answers closingAnswers()
{
    AnswerDialog::Answers answers = AnswerDialog::acting();
    answers.okText = "Save";
    answers.okFromLeft = true;
    answers.okX = SAVE_LEFT;
    answers.cancelX = CANCEL_RIGHT;
    answers.width = BUTTON_WIDTH;
    return answers;
}

} // namespace

ClosingLevelSaveWindow::ClosingLevelSaveWindow()
    : AnswerDialog("Unsaved Changes", NAME, WIDTH, HEIGHT, closingAnswers())
{
    setAlwaysOnTop(true);
    kit.setAlign(ALIGN_LEFT, ALIGN_BOTTOM);
    dontSaveButton = kit.button("Don't Save", DONT_SAVE_LEFT, ANSWER_BOTTOM, BUTTON_WIDTH);
    kit.setAlign(ALIGN_LEFT, ALIGN_TOP);
    messageLabel = kit.label("", 20, 60);
}

ClosingLevelSaveWindow::~ClosingLevelSaveWindow() = default;

void ClosingLevelSaveWindow::setVars(LevelFileHost* owner, LevelFileHost::FollowUp followUp,
                                     const std::string& name)
{
    editor = owner;
    if (const MultiLevel* multiLevel = editor->getMultiLevel()) {
        messageLabel->setText("If you don't save MultiLevel \"" + multiLevel->getFilename() +
                              "\" then changes will be lost.");
    } else if (const Level* level = editor->getLevel()) {
        messageLabel->setText("If you don't save \"" + level->getFilename() +
                              "\" then changes will be lost.");
    }
    command = followUp;
    filename = name;
}

void ClosingLevelSaveWindow::doCommand() { editor->runFollowUp(command, filename); }

bool ClosingLevelSaveWindow::acceptAnswer()
{
    if (editor == nullptr)
        return false;
    const bool saved = editor->getMultiLevel() != nullptr ? editor->saveCurrentMultiLevel("")
                                                          : editor->saveCurrentLevel("");
    if (!saved) {
        messageLabel->setText("Not saved: use Save As, or Don't Save.");
        return false;
    }
    setVisible(false);
    doCommand();
    return true;
}

void ClosingLevelSaveWindow::otherButtonReleased(DOZE::Button* button)
{
    if (button != dontSaveButton || editor == nullptr)
        return;
    setVisible(false);
    // Leaving keeps the document: its edits go now, so that they are not shown or saved
    // later.
    if (command == LevelFileHost::GO_TO_MAIN_MENU)
        editor->discardChanges();
    doCommand();
}

#include "closinglevelsavewindow.h"

#include "dozelabel.h"
#include "dozestringtable.h"
#include "dozetextbutton.h"
#include "level.h"
#include "multilevel.h"

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 150;
constexpr int BUTTON_WIDTH = 100;

} // namespace

ClosingLevelSaveWindow::ClosingLevelSaveWindow()
    : EditorDialog("Unsaved Changes", NAME, WIDTH, HEIGHT)
{
    setAlwaysOnTop(true);
    okButton =
        addButton("Save", DOZE::TextButton::SMALL, BUTTON_WIDTH, ALIGN_LEFT, 20, BUTTON_BOTTOM);
    dontSaveButton = addButton("Don't Save", DOZE::TextButton::SMALL, BUTTON_WIDTH, ALIGN_LEFT, 130,
                               BUTTON_BOTTOM);
    cancelButton = addButton(DOZE::StringTable::instance()->getString("cancel"),
                             DOZE::TextButton::SMALL, BUTTON_WIDTH, ALIGN_RIGHT, 20, BUTTON_BOTTOM);
    messageLabel = addLabel("", 20, 60);
}

ClosingLevelSaveWindow::~ClosingLevelSaveWindow() = default;

void ClosingLevelSaveWindow::setVars(LevelEditor* owner, LevelEditor::FollowUp followUp,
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

void ClosingLevelSaveWindow::buttonReleased(DOZE::Button* button)
{
    if (editor == nullptr)
        return;
    if (button == okButton) {
        const bool saved = editor->getMultiLevel() != nullptr ? editor->saveCurrentMultiLevel("")
                                                              : editor->saveCurrentLevel("");
        if (!saved) {
            messageLabel->setText("Not saved: use Save As, or Don't Save.");
            return;
        }
    } else if (button != dontSaveButton) {
        if (button == cancelButton)
            setVisible(false);
        return;
    }
    setVisible(false);
    doCommand();
}

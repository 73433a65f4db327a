#include "closinglevelsavewindow.h"

#include "level.h"
#include "multilevel.h"

ClosingLevelSaveWindow::ClosingLevelSaveWindow() : UnsavedChangesWindow(NAME) {}

ClosingLevelSaveWindow::~ClosingLevelSaveWindow() = default;

void ClosingLevelSaveWindow::setVars(LevelFileHost* owner, LevelFileHost::FollowUp followUp,
                                     const std::string& name)
{
    editor = owner;
    if (const MultiLevel* multiLevel = editor->getMultiLevel()) {
        setMessage("If you don't save MultiLevel \"" + multiLevel->getFilename() +
                   "\" then changes will be lost.");
    } else if (const Level* level = editor->getLevel()) {
        setMessage("If you don't save \"" + level->getFilename() + "\" then changes will be lost.");
    }
    command = followUp;
    filename = name;
}

void ClosingLevelSaveWindow::doCommand() { editor->runFollowUp(command, filename); }

std::string ClosingLevelSaveWindow::saveChanges()
{
    const bool saved = editor->getMultiLevel() != nullptr ? editor->saveCurrentMultiLevel("")
                                                          : editor->saveCurrentLevel("");
    return saved ? std::string() : "Not saved: use Save As, or Don't Save.";
}

void ClosingLevelSaveWindow::dropChanges()
{
    // Leaving keeps the document: its edits go now, so that they are not shown or saved
    // later.
    if (command == LevelFileHost::GO_TO_MAIN_MENU)
        editor->discardChanges();
}

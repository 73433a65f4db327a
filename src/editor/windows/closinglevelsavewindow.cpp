#include "closinglevelsavewindow.h"

#include "editordocument.h"
#include "level.h"
#include "multilevel.h"

namespace {

// How the message names a document: by its file name, or as new while it has none.
std::string documentName(const std::string& filename, const std::string& namedAs,
                         const std::string& unnamed)
{
    return filename.empty() ? unnamed : namedAs + "\"" + filename + "\"";
}

} // namespace

ClosingLevelSaveWindow::ClosingLevelSaveWindow() : UnsavedChangesWindow(NAME) {}

ClosingLevelSaveWindow::~ClosingLevelSaveWindow() = default;

void ClosingLevelSaveWindow::setVars(LevelFileHost* owner, LevelFileHost::FollowUp followUp,
                                     const std::string& name)
{
    editor = owner;
    std::string document;
    if (const MultiLevel* multiLevel = editor->getMultiLevel())
        document = documentName(multiLevel->getFilename(), "MultiLevel ", "this new multilevel");
    else if (const Level* level = editor->getLevel())
        document = documentName(level->getFilename(), "", "this new level");
    if (!document.empty())
        setMessage("If you don't save " + document + " then changes will be lost.");
    command = followUp;
    filename = name;
}

void ClosingLevelSaveWindow::doCommand() { editor->runFollowUp(command, filename); }

std::string ClosingLevelSaveWindow::saveChanges()
{
    const MultiLevel* multiLevel = editor->getMultiLevel();
    if (multiLevel != nullptr ? editor->saveCurrentMultiLevel("") : editor->saveCurrentLevel(""))
        return std::string();
    // Save As refuses a multilevel that holds a stage twice as well.
    const std::string repeated =
        multiLevel != nullptr ? EditorDocument::stagesNamed(multiLevel->getRepeatedStageNames())
                              : std::string();
    if (!repeated.empty())
        return "Not saved: the multilevel holds " + repeated +
               " more than once, and no save writes it, under any name, until one is left. "
               "Cancel and remove the others in MultiLevels > levels, or Don't Save.";
    return "Not saved: use Save As, or Don't Save.";
}

void ClosingLevelSaveWindow::dropChanges()
{
    // Leaving keeps the document: its edits go now, so that they are not shown or saved
    // later.
    if (command == LevelFileHost::GO_TO_MAIN_MENU)
        editor->discardChanges();
}

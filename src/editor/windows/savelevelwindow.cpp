/*
 * Handles a typed name for the save dialogs, whose kind chooses between the edited level's files
 * and the multilevel's. useName saves at once when the name is the document's own or nothing by
 * that name exists in the levels folder. Otherwise it stores the name, shows the replace question
 * on the editor's host window and returns false, so the dialog stays open. updateSelf then polls
 * that question on each update. Yes closes both windows and saves under the stored name, and No
 * only hides the question.
 */
#include "savelevelwindow.h"

#include "confirmwindow.h"
#include "editordocument.h"
#include "levelfilehost.h"

SaveLevelWindow::SaveLevelWindow(Kind kind)
    : LevelFileWindow(kind),
      replaceQuestion(std::make_unique<ConfirmWindow>(QuestionStakes::GUARDS_DATA))
{
    // The question stays hidden until useName finds a name that is already taken.
    replaceQuestion->setVisible(false);
    // Above this dialog, which stays on top of the editor's others.
    replaceQuestion->setAlwaysOnTop(true);
}

SaveLevelWindow::~SaveLevelWindow() = default;

bool SaveLevelWindow::useName(const std::string& name)
{
    // The document's own name is compared first, so re-saving under it never asks.
    const std::string own = getFiles() == Files::LEVELS ? editor->getCurrentFilename()
                                                        : editor->getCurrentMultiLevelFilename();
    if (name == own || !EditorDocument::hasFiles(editor->getLevelsFolder(),
                                                 getFiles() == Files::MULTILEVELS, name)) {
        save(name);
        return true;
    }
    replacing = name;
    // The question is attached to the host window only once and is reused for later names.
    if (replaceQuestion->getParent() == nullptr)
        editor->getHostWindow()->addWindow(replaceQuestion.get());
    replaceQuestion->setLabelText("\"" + name + "\" exists. Replace it?");
    replaceQuestion->setVisible(true);
    // The question is raised above the host's other children, so it shows on top.
    editor->getHostWindow()->moveChildToTopMes(replaceQuestion.get());
    return false;
}

void SaveLevelWindow::save(const std::string& name)
{
    if (getFiles() == Files::LEVELS)
        editor->saveCurrentLevel(name);
    else
        editor->saveCurrentMultiLevel(name);
}

void SaveLevelWindow::updateSelf()
{
    LevelFileWindow::updateSelf();
    // Nothing is polled until useName has shown the question.
    if (!replaceQuestion->isVisible())
        return;
    if (replaceQuestion->isYesPressed()) {
        replaceQuestion->setVisible(false);
        // This dialog is hidden before saving because a Yes finishes the whole save.
        setVisible(false);
        save(replacing);
    } else if (replaceQuestion->isNoPressed()) {
        // No only dismisses the question, so the user can type another name.
        replaceQuestion->setVisible(false);
    }
}

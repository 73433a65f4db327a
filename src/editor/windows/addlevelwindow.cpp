/*
 * Adapts the shared file dialog to pick a stage for a multilevel. Each showing clears the answers,
 * empties the name and relists the levels folder. The base refusal is extended to reject a name
 * that a stage of the edited multilevel already uses.
 */
#include "addlevelwindow.h"

#include "levelfilehost.h"
#include "multilevel.h"

AddLevelWindow::AddLevelWindow(LevelFileHost* owner) : LevelFileWindow(ADD_LEVEL)
{
    editor = owner;
}

AddLevelWindow::~AddLevelWindow() = default;

void AddLevelWindow::initVars()
{
    clearAnswers();
    // A name typed now starts a new one instead of adding to the last.
    setNameText("");
    fillList(editor->getLevelsFolder());
}

std::string AddLevelWindow::getLevelname() const { return getFileName(); }

std::string AddLevelWindow::answerRefusal() const
{
    std::string why = LevelFileWindow::answerRefusal();
    const MultiLevel* multiLevel = editor != nullptr ? editor->getMultiLevel() : nullptr;
    // This check runs only when the base rules found nothing, so an improper name reports the base
    // reason first. With no multilevel open, no duplicate check is made.
    if (why.empty() && multiLevel != nullptr &&
        multiLevel->getLevelIndexWithName(getFileName()) >= 0)
        why = "The multilevel already holds the stage \"" + getFileName() + "\"";
    return why;
}

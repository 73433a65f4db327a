#include "addlevelwindow.h"

#include "dozetextinput.h"
#include "levelfilehost.h"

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

std::string AddLevelWindow::getLevelname() const { return getNameInput()->getText(); }

#include "addlevelwindow.h"

#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "leveleditor.h"

namespace {

const LevelFileWindow::Layout LAYOUT = {"Add Level", "addlevel", 450, 60, true, "Add"};

} // namespace

AddLevelWindow::AddLevelWindow(LevelEditor* owner)
    : LevelFileWindow(LAYOUT, Files::LEVELS)
{
    editor = owner;
}

AddLevelWindow::~AddLevelWindow() = default;

void AddLevelWindow::initVars()
{
    addPressed = false;
    cancelPressed = false;
    fillList(editor->getLevelsFolder());
}

void AddLevelWindow::buttonReleased(DOZE::Button* button)
{
    std::string name;
    if (button == okButton && takeName(name))
        addPressed = true;
    else if (button == cancelButton)
        cancelPressed = true;
}

std::string AddLevelWindow::getLevelname() const { return getNameInput()->getText(); }

/*
 * Fills the file dialog's list from the host's levels folder when the host is given and again each
 * time the dialog activates. A chosen name goes to the host, which replaces the edited document;
 * the kind of file shown picks a level load or a multilevel load.
 */
#include "loadlevelwindow.h"

#include "levelfilehost.h"

LoadLevelWindow::LoadLevelWindow(Kind kind) : LevelFileWindow(kind) {}

LoadLevelWindow::~LoadLevelWindow() = default;

void LoadLevelWindow::setVars(LevelFileHost* owner)
{
    LevelFileWindow::setVars(owner);
    fillList(editor->getLevelsFolder());
}

void LoadLevelWindow::messageActivate()
{
    if (editor != nullptr)
        fillList(editor->getLevelsFolder());
    LevelFileWindow::messageActivate();
}

bool LoadLevelWindow::useName(const std::string& name)
{
    editor->replaceDocument(getFiles() == Files::LEVELS ? LevelFileHost::LOAD_LEVEL_NAMED
                                                        : LevelFileHost::LOAD_MULTILEVEL_NAMED,
                            name);
    return true;
}

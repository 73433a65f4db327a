#include "loadlevelwindow.h"

#include "leveleditor.h"

LoadLevelWindow::LoadLevelWindow(Kind kind) : LevelFileWindow(kind) {}

LoadLevelWindow::~LoadLevelWindow() = default;

void LoadLevelWindow::setVars(LevelEditor* owner)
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
    editor->replaceDocument(getFiles() == Files::LEVELS ? LevelEditor::LOAD_LEVEL_NAMED
                                                        : LevelEditor::LOAD_MULTILEVEL_NAMED,
                            name);
    return true;
}

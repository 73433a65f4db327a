#include "savelevelwindow.h"

#include "leveleditor.h"

SaveLevelWindow::SaveLevelWindow(Kind kind) : LevelFileWindow(kind) {}

SaveLevelWindow::~SaveLevelWindow() = default;

void SaveLevelWindow::useName(const std::string& name)
{
    if (getFiles() == Files::LEVELS)
        editor->saveCurrentLevel(name);
    else
        editor->saveCurrentMultiLevel(name);
}

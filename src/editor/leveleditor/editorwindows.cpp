#include "editorwindows.h"

#include "leveleditor.h"

std::vector<std::unique_ptr<DOZE::Window>> makeEditorWindows()
{
    std::vector<std::unique_ptr<DOZE::Window>> windows;
    windows.push_back(std::make_unique<LevelEditor>());
    return windows;
}

/*
 * Creates the three editor windows, the level editor first, then the animation editor and the
 * element entity editor, all owned by the caller.
 */
#include "editorwindows.h"

#include "animationeditor.h"
#include "elemententitydefeditor.h"
#include "leveleditor.h"

std::vector<std::unique_ptr<DOZE::Window>> makeEditorWindows()
{
    std::vector<std::unique_ptr<DOZE::Window>> windows;
    windows.push_back(std::make_unique<LevelEditor>());
    windows.push_back(std::make_unique<AnimationEditor>());
    windows.push_back(std::make_unique<ElementEntityDefEditor>());
    return windows;
}

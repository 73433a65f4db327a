#include "editorprogramsteps.h"

#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozetogglebuttongroup.h"
#include "mainmenu.h"

#include <gtest/gtest.h>

namespace editorsteps {

LevelEditor* editor() { return screen<LevelEditor>(LevelEditor::NAME); }

void openLevelEditor(ProgramSteps& steps, const std::string& levels)
{
    steps.add(1, [levels](KWindow*) {
        ASSERT_NE(editor(), nullptr) << "-editors makes the level editor";
        editor()->setLevelsFolder(levels);
        editor()->setEditableAssetsFolder(levels);
    });
    steps.toMainMenu();
    steps.click(
        [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getEditorButton(0)); });
    steps.waitUntil([](KWindow*) { return settled(editor()); });
}

void clickMenuItem(ProgramSteps& steps, LevelEditor::MenuItem item)
{
    steps.click([item] {
        return ProgramSteps::centre(
            *editor()->getMenuBar()->getItemButton(LevelEditor::getMenuOf(item)));
    });
    steps.click([item] { return ProgramSteps::centre(*editor()->getMenuItem(item)); });
}

void chooseTool(ProgramSteps& steps, LevelEditor::ToolKind kind)
{
    steps.click([kind] { return ProgramSteps::centre(*editor()->getToolBar()->getButton(kind)); });
}

} // namespace editorsteps

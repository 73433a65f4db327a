#ifndef EDITORPROGRAMSTEPS_H
#define EDITORPROGRAMSTEPS_H

#include "programsteps.h"

#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "leveleditor.h"

#include <string>

// Steps of the end-to-end runs of the program's level editor.
namespace editorsteps {

// The program's window, and the updates a run may take and a step waits for the screen.
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int GIVE_UP = 6000;
constexpr int ARRIVE = 30;

LevelEditor* editor();

// Points the editor at the levels folder, then clicks from the logo screens through the main
// menu's "Level Editor" button until the editor has settled.
void openLevelEditor(ProgramSteps& steps, const std::string& levels);
// Opens the item's menu, then clicks the item.
void clickMenuItem(ProgramSteps& steps, LevelEditor::MenuItem item);
void chooseTool(ProgramSteps& steps, LevelEditor::ToolKind kind);

// Types the name into the dialog's field (as set text) and clicks its first button.
template <class Dialog>
void answerFileWindow(ProgramSteps& steps, Dialog* (*dialog)(), const std::string& name)
{
    steps.waitUntil([dialog](KWindow*) { return dialog()->isVisible(); });
    steps.add(ProgramSteps::STEP,
              [dialog, name](KWindow*) { dialog()->getNameInput()->setText(name); });
    steps.click([dialog] { return ProgramSteps::centre(*dialog()->getFirstButton()); });
}

} // namespace editorsteps

#endif

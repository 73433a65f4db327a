#ifndef EDITORPROGRAMSTEPS_H
#define EDITORPROGRAMSTEPS_H

#include "programsteps.h"

#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "leveleditor.h"

#include <functional>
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

// The window's picture against the stored one of that name (GOO_UPDATE_REFERENCE rewrites it).
void expectLooksLike(KWindow* window, const std::string& name);
// The picture's pixel differs from the editor's green background: something is drawn there.
bool drawnAt(KWindow* window, const ProgramSteps::Point& p);
// A click at the centre of the button, which must be drawn there, and the button it reaches.
void clickButton(ProgramSteps& steps, const std::function<DOZE::Window*()>& button);
// The program's window for a run: its size and renderer.
struct RunWindow {
    int width = WIDTH;
    int height = HEIGHT;
    programrun::Renderer renderer = programrun::Renderer::SOFTWARE;
};
// The program run in a child in that window on a copy of the demo levels (in a folder of
// that name): the editor opened, the steps the script adds, then the window closed and the
// closing question's Don't Save answered, which quits.
void runEditor(const std::string& levelsName, const std::function<void(ProgramSteps&)>& script,
               const RunWindow& window = RunWindow());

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

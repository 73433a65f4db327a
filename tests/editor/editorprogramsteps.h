#ifndef EDITORPROGRAMSTEPS_H
#define EDITORPROGRAMSTEPS_H

#include "programsteps.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozevector2d.h"
#include "leveleditor.h"
#include "toolselect.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editortestsupport.h"

class AddLevelWindow;
class AnimationEditor;
class EditorNoticeWindow;
class MultiLevelLevelsWindow;

// Steps of the end-to-end runs of the program's level editor.
namespace editorsteps {

// The program's window unless a run asks for another, and the updates a run may take and a
// step waits for the screen.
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
// Then the window's picture at the next step, while no field shows its caret: a field that
// has the keyboard blinks, and the stored pictures show none.
void expectLooksLikeWithoutCaret(ProgramSteps& steps, const std::string& name);
// Where the sprite point of the selected layer is on the screen.
ProgramSteps::Point pixelOf(const DOZE::Vector2d& p);
// With the select tool: the kind's filter checked, then a click on the element, which is then
// the one selected.
void selectAt(ProgramSteps& steps, ToolSelect::Filter filter, const DOZE::Vector2d& at);

// The picture's pixel differs from the editor's green background: something is drawn there.
bool drawnAt(KWindow* window, const ProgramSteps::Point& p);
// A click at the centre of the button, which must be drawn there, and the button it reaches.
void clickButton(ProgramSteps& steps, const std::function<DOZE::Window*()>& button);
// The program's window size and renderer.
struct Display {
    int width = WIDTH;
    int height = HEIGHT;
    programrun::Renderer renderer = programrun::Renderer::SOFTWARE;
};

// The program started with "-editors" in a child on the display: the steps the script adds,
// which end the program, then afterRun once it has ended.
void runEditors(const std::function<void(ProgramSteps&)>& script, const Display& display,
                const std::function<void()>& afterRun = {});
// The program run so on a copy of the demo levels (in a folder of that name): the editor
// opened, the steps the script adds, then the window closed and the closing question's Don't
// Save answered, which quits.
void runEditor(const std::string& levelsName, const std::function<void(ProgramSteps&)>& script,
               const Display& display = Display());

// The animation editor, and the main menu's button that opens it, clicked.
AnimationEditor* animationEditor();
void openAnimationEditor(ProgramSteps& steps);

// The level editor's stages window, its Add Level dialog and its notice.
MultiLevelLevelsWindow* stagesWindow();
AddLevelWindow* addLevelDialog();
EditorNoticeWindow* levelNotice();
// MultiLevels > levels, until the window has settled; its Ok, until it is hidden.
void openStages(ProgramSteps& steps);
void closeStages(ProgramSteps& steps);
// The stages window's Add, then the name typed into the Add Level dialog.
void addStage(ProgramSteps& steps, const std::string& name);
// File > New MultiLevel, then the stages window opened and a first stage of the name added, until
// Add Level has closed; the stages window stays open.
void newMultiLevelWithStage(ProgramSteps& steps, const std::string& name);
// The level editor's notice closed when it is shown.
void closeNoticeIfShown(ProgramSteps& steps);
// Layers > Add Layer, count times.
void addLayers(ProgramSteps& steps, int count);
// Typed without a click first, the text goes on into the field (it kept the keyboard).
void expectTypingGoesOn(ProgramSteps& steps, const std::function<DOZE::TextInput*()>& field,
                        const std::string& typed);
// The files of the levels folder as they are now.
std::shared_ptr<editortest::FolderFiles> keepFiles(ProgramSteps& steps);
// The files that differ from those kept: exactly those named.
void expectChanged(ProgramSteps& steps, const std::shared_ptr<editortest::FolderFiles>& kept,
                   std::vector<std::string> named);

// The keys that type the text.
void type(ProgramSteps& steps, const std::string& text);
// The key pressed and released with Ctrl held.
void pressCtrl(ProgramSteps& steps, SDL_Scancode key);
// Waits for the editor's notice and closes it.
void closeNotice(ProgramSteps& steps);

// Clicks into the dialog's name field, types the name with the keys, then clicks its first
// button.
template <class Dialog>
void typeIntoFileWindow(ProgramSteps& steps, Dialog* (*dialog)(), const std::string& name)
{
    steps.waitUntil([dialog](KWindow*) { return settled(dialog()); });
    steps.click([dialog] { return ProgramSteps::centre(*dialog()->getNameInput()); });
    type(steps, name);
    steps.add(ProgramSteps::STEP, [dialog, name](KWindow*) {
        EXPECT_EQ(dialog()->getNameInput()->getText(), name) << "the typed name is the name";
    });
    steps.click([dialog] { return ProgramSteps::centre(*dialog()->getFirstButton()); });
}

// Types the name into the dialog's field (as set text) and clicks its first button.
template <class Dialog>
void answerFileWindow(ProgramSteps& steps, Dialog* (*dialog)(), const std::string& name)
{
    steps.waitUntil([dialog](KWindow*) { return dialog()->isVisible(); });
    steps.add(ProgramSteps::STEP,
              [dialog, name](KWindow*) { dialog()->getNameInput()->setText(name); });
    steps.click([dialog] { return ProgramSteps::centre(*dialog()->getFirstButton()); });
}

// The dialog's first button (Ok) pressed: it stays open, unanswered, and says why.
template <class Dialog>
void expectRefused(ProgramSteps& steps, Dialog* (*dialog)(), const std::string& why)
{
    steps.add(ARRIVE, [dialog, why](KWindow*) {
        EXPECT_TRUE(dialog()->isVisible()) << "the dialog stays open";
        EXPECT_FALSE(dialog()->getOkPressed());
        EXPECT_EQ(dialog()->getRefusal(), why);
        ASSERT_NE(dialog()->getRefusalText(), nullptr) << "nothing is said";
        EXPECT_TRUE(dialog()->getRefusalText()->isVisible());
    });
}

// The file dialog's field emptied, the name typed, its first button pressed.
template <class Dialog>
void typeAfresh(ProgramSteps& steps, Dialog* (*dialog)(), const std::string& name)
{
    steps.waitUntil([dialog](KWindow*) { return dialog()->isVisible(); });
    steps.add(ProgramSteps::STEP, [dialog](KWindow*) { dialog()->getNameInput()->setText(""); });
    typeIntoFileWindow(steps, dialog, name);
}

} // namespace editorsteps

#endif

// Ctrl with a letter in a file window's name, in the program as a designer presses it: File >
// Save MultiLevel As opens with the keyboard in its name field, Ctrl+S (the editor's save,
// pressed out of habit) comes before the name, then the name is typed and Return saves. The
// shortcut types nothing: the levels folder gains the multilevel under the typed name and its
// stage, and no other file changes.
#include "editorprogramsteps.h"
#include "programrun.h"
#include "screentest.h"

#include "addlevelwindow.h"
#include "editortestsupport.h"
#include "multilevel.h"
#include "savemultilevelwindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace editorsteps;

const std::string NAME = "hamulti";

SaveMultiLevelWindow* saveMultiDialog() { return editor()->getSaveMultiLevelDialog(); }

TEST(CtrlNameEndToEnd, CtrlSBeforeTheNameOfSaveMultiLevelAsTypesNothing)
{
    runEditor("ctrlname_levels", [](ProgramSteps& steps) {
        const auto kept = keepFiles(steps);
        newMultiLevelWithStage(steps, "first");
        closeStages(steps);

        clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL_AS);
        steps.waitUntil([](KWindow*) { return settled(saveMultiDialog()); });
        steps.add(ProgramSteps::STEP,
                  [](KWindow*) { saveMultiDialog()->getNameInput()->setText(""); });
        pressCtrl(steps, SDL_SCANCODE_S);
        type(steps, NAME);
        steps.add(ProgramSteps::STEP, [](KWindow* window) {
            EXPECT_EQ(saveMultiDialog()->getNameInput()->getText(), NAME)
                << "Ctrl+S typed into the name";
            screentest::tapKey(window, SDL_SCANCODE_RETURN);
        });
        steps.waitUntil([](KWindow*) { return !saveMultiDialog()->isVisible(); });
        const std::string multiLevelFile = MultiLevel::multiLevelFileName(NAME);
        expectChanged(steps, kept, {"first.bin", "first.xml", multiLevelFile});
        steps.add(ProgramSteps::STEP, [multiLevelFile](KWindow*) {
            const editortest::FolderFiles files =
                editortest::folderFiles(editor()->getLevelsFolder());
            ASSERT_EQ(files.count(multiLevelFile), 1u);
            EXPECT_NE(files.at(multiLevelFile).find("name=\"first\""), std::string::npos)
                << files.at(multiLevelFile);
        });
    });
}

} // namespace

// Keys typed while a window is open over a field, in the program as a designer types them:
// each window of the table below (found in the editors' code: every dialog, question and
// notice that opens over a field) is opened over a field that has the keyboard, the keys are
// typed without a click, the editor's shortcuts pressed, and Return or Escape answers it. The
// keys are the window's alone: its own field has them when it asks for a name, the field and
// the shortcuts behind it get nothing, and after it closes the field behind has the keyboard
// again. The files the editors write keep the bytes of what was typed where it belongs.
#include "editorprogramsteps.h"

#include "KWindow.h"

#include "addlevelwindow.h"
#include "animationeditor.h"
#include "confirmwindow.h"
#include "dozeanimationdefs.h"
#include "dozelistbox.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "editornoticewindow.h"
#include "editortestsupport.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "programrun.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"
#include "screentest.h"
#include "searchandreplaceallwindow.h"
#include "settingstestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace editorsteps;

using Field = std::function<DOZE::TextInput*()>;
using Shown = std::function<DOZE::Window*()>;

// The key pressed and released.
void press(ProgramSteps& steps, SDL_Scancode key)
{
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
        steps.add(ProgramSteps::STEP,
                  [key, type](KWindow* window) { screentest::pushKey(window, key, type); });
}

// One row of the table: the window is open over the field behind, which has "before" in it.
// The keys are typed and the shortcuts pressed without a click; they reach the window's own
// field (when it has one) and nothing behind it. Then the answer key closes it, and typing
// goes on into the field behind.
struct Row {
    const char* name;
    Shown window;
    Field behind;
    Field own;
    SDL_Scancode answer;
};

void typeOver(ProgramSteps& steps, const Row& row, const std::string& typed)
{
    steps.waitUntil([row](KWindow*) { return settled(row.window()); });
    auto before = std::make_shared<std::string>();
    auto ownBefore = std::make_shared<std::string>();
    steps.add(ProgramSteps::STEP, [row, before, ownBefore](KWindow*) {
        *before = row.behind()->getText();
        if (row.own)
            *ownBefore = row.own()->getText();
    });
    for (const SDL_Scancode shortcut : {SDL_SCANCODE_F, SDL_SCANCODE_U, SDL_SCANCODE_Z})
        pressCtrl(steps, shortcut);
    // The shortcuts type nothing into the window's own field either; it is then typed afresh.
    if (row.own) {
        steps.add(ProgramSteps::STEP, [row, ownBefore](KWindow*) {
            EXPECT_EQ(row.own()->getText(), *ownBefore) << row.name << ": a shortcut typed";
            row.own()->setText("");
        });
    }
    type(steps, typed);
    steps.add(ProgramSteps::STEP, [row, before, typed](KWindow*) {
        EXPECT_TRUE(row.window()->isVisible()) << row.name << ": closed by the keys";
        EXPECT_EQ(row.behind()->getText(), *before) << row.name << ": typed behind the window";
        if (row.own) {
            EXPECT_EQ(row.own()->getText(), typed) << row.name << ": its field has no keyboard";
        }
    });
    press(steps, row.answer);
    steps.waitUntil([row](KWindow*) { return !row.window()->isVisible(); });
    expectTypingGoesOn(steps, row.behind, "7");
}

MultiLevelLevelsWindow* stages() { return stagesWindow(); }
SaveLevelWindow* saveDialog() { return editor()->getSaveLevelDialog(); }
SaveMultiLevelWindow* saveMultiDialog() { return editor()->getSaveMultiLevelDialog(); }

// Once the save dialog has settled: its name field emptied, the name typed, Return pressed.
template <typename Dialog>
void nameAndReturn(ProgramSteps& steps, Dialog* (*dialog)(), const std::string& name)
{
    steps.waitUntil([dialog](KWindow*) { return settled(dialog()); });
    steps.add(ProgramSteps::STEP, [dialog](KWindow*) { dialog()->getNameInput()->setText(""); });
    type(steps, name);
    press(steps, SDL_SCANCODE_RETURN);
}
DOZE::TextInput* triggerArea(int row)
{
    return stages()->getInput(row, MultiLevelLevelsWindow::TRIGGER_AREA);
}

// The level editor's windows over a stage's trigger area and over Save Level As's name: Add
// Level, Remove's question and Save MultiLevel As over the stages window, the replace question
// over Save Level As. What is typed into Add Level names the stage, the trigger area keeps
// its digits, and the saved multilevel holds both.
TEST(DialogKeysEndToEnd, TheLevelEditorsWindowsOverAFieldTakeTheKeys)
{
    runEditor("keys_leveleditor", [](ProgramSteps& steps) {
        const auto kept = keepFiles(steps);
        newMultiLevelWithStage(steps, "first");
        const Field area = [] { return triggerArea(0); };
        steps.add(ProgramSteps::STEP, [area](KWindow*) { area()->setText(""); });
        steps.click([area] { return ProgramSteps::centre(*area()); });
        type(steps, "12");

        clickButton(steps, [] { return stages()->getButton(MultiLevelLevelsWindow::ADD); });
        typeOver(steps,
                 {"Add Level", [] { return addLevelDialog(); }, area,
                  [] { return addLevelDialog()->getNameInput(); }, SDL_SCANCODE_RETURN},
                 "ab3");
        steps.add(ARRIVE, [](KWindow*) {
            ASSERT_EQ(stages()->getNumRows(), 2) << "Return did not add the stage";
            EXPECT_EQ(editor()->getMultiLevel()->getLevel(1)->getFilename(), "ab3");
        });
        clickButton(steps, [] { return stages()->getButton(MultiLevelLevelsWindow::REMOVE); });
        typeOver(steps,
                 {"Remove's question", [] { return stages()->getConfirmWindow(); }, area, nullptr,
                  SDL_SCANCODE_ESCAPE},
                 "345");
        steps.add(ARRIVE,
                  [](KWindow*) { EXPECT_EQ(stages()->getNumRows(), 2) << "Escape answered Yes"; });
        clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL_AS);
        typeOver(steps,
                 {"Save MultiLevel As over the stages window", [] { return saveMultiDialog(); },
                  area, [] { return saveMultiDialog()->getNameInput(); }, SDL_SCANCODE_ESCAPE},
                 "gone");
        closeStages(steps);

        clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL_AS);
        nameAndReturn(steps, saveMultiDialog, "keys");
        steps.waitUntil([](KWindow*) { return !saveMultiDialog()->isVisible(); });
        const std::string multiLevelFile = MultiLevel::multiLevelFileName("keys");
        expectChanged(steps, kept,
                      {"first.bin", "first.xml", "ab3.bin", "ab3.xml", multiLevelFile});
        steps.add(ProgramSteps::STEP, [multiLevelFile](KWindow*) {
            const std::string saved =
                editortest::folderFiles(editor()->getLevelsFolder()).at(multiLevelFile);
            EXPECT_NE(saved.find("name=\"first\""), std::string::npos) << saved;
            EXPECT_NE(saved.find("name=\"ab3\""), std::string::npos) << saved;
            EXPECT_NE(saved.find("triggerarea=\"12777\""), std::string::npos)
                << "the trigger area is not what was typed into it: " << saved;
        });

        // A new level saved as a stage's name asks before replacing it.
        clickMenuItem(steps, LevelEditor::NEW_LEVEL);
        steps.waitUntil([](KWindow*) {
            return editor()->getMultiLevel() == nullptr && editor()->getLevel() != nullptr;
        });
        clickMenuItem(steps, LevelEditor::SAVE_LEVEL_AS);
        nameAndReturn(steps, saveDialog, "first");
        typeOver(steps,
                 {"Save Level As's replace question",
                  [] { return saveDialog()->getReplaceQuestion(); },
                  [] { return saveDialog()->getNameInput(); }, nullptr, SDL_SCANCODE_ESCAPE},
                 "zz");
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_TRUE(saveDialog()->isVisible()) << "No keeps Save Level As open";
            EXPECT_EQ(saveDialog()->getNameInput()->getText(), "first7");
        });
        press(steps, SDL_SCANCODE_ESCAPE);
        steps.waitUntil([](KWindow*) { return !saveDialog()->isVisible(); });
        expectChanged(steps, kept,
                      {"first.bin", "first.xml", "ab3.bin", "ab3.xml", multiLevelFile});
    });
}

// The animation editor's windows over the animation's name field: Search & Replace All, the
// Delete question and the notice of a refused Set Anim. Its shortcuts (Ctrl+F adds a frame,
// Ctrl+U duplicates) do nothing while they are open: "animationdefs.xml" saved afterwards
// holds the bytes it held before them.
TEST(DialogKeysEndToEnd, TheAnimationEditorsWindowsOverAFieldTakeTheKeysAndItsShortcuts)
{
    struct Files {
        std::string path, before, after;
    };
    const auto files = std::make_shared<Files>();
    const auto animations = [] { return animationEditor(); };
    const auto button = [animations](const char* text) {
        return [animations, text] { return ProgramSteps::centre(*animations()->findButton(text)); };
    };
    const Field name = [animations] {
        return animations()->getAnimationField(AnimationEditor::ANIM_NAME);
    };
    const auto save = [animations](ProgramSteps& steps, std::string Files::*into,
                                   const std::shared_ptr<Files>& kept) {
        steps.click([animations] {
            return ProgramSteps::centre(*animations()->getMenuBar()->getItemButton(0));
        });
        steps.click(
            [animations] { return ProgramSteps::centre(*animations()->findButton("Save")); });
        steps.add(ProgramSteps::STEP, [into, kept](KWindow*) {
            kept->path = DOZE::AnimationDefs::instance()->getXmlPath();
            (*kept).*into = settingstest::readFile(kept->path);
        });
    };
    runEditors(
        [&](ProgramSteps& steps) {
            openAnimationEditor(steps);
            steps.click(button("Add"));
            save(steps, &Files::before, files);
            steps.add(ProgramSteps::STEP, [name](KWindow*) { name()->setText(""); });
            steps.click([name] { return ProgramSteps::centre(*name()); });
            type(steps, "keys");

            steps.click(button("Search & Replace All"));
            typeOver(steps,
                     {"Search & Replace All",
                      [animations] { return animations()->getSearchAndReplaceAllWindow(); }, name,
                      [animations] {
                          return animations()->getSearchAndReplaceAllWindow()->getSearchField();
                      },
                      SDL_SCANCODE_ESCAPE},
                     "zz");
            steps.click(button("Delete"));
            typeOver(steps,
                     {"Delete's question",
                      [animations] { return animations()->getConfirmWindow(); }, name, nullptr,
                      SDL_SCANCODE_ESCAPE},
                     "x");
            steps.add(ProgramSteps::STEP, [name](KWindow*) { name()->setText(""); });
            steps.click(button("Set Anim"));
            typeOver(steps,
                     {"Set Anim's notice", [animations] { return animations()->getNotice(); }, name,
                      nullptr, SDL_SCANCODE_RETURN},
                     "q");
            save(steps, &Files::after, files);
            steps.add(ProgramSteps::STEP, [files](KWindow* window) {
                EXPECT_EQ(files->after, files->before)
                    << "a shortcut acted, or a key went behind a window";
                window->setQuit(true);
            });
        },
        {1024, 768, programrun::Renderer::SOFTWARE});
}

} // namespace

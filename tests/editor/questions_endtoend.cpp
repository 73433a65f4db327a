// The editors' questions whose yes overwrites, deletes or removes, in the program as a designer
// meets them: each is asked, then answered by Return pressed once, twice and held (the
// system's repeats), and Return answers its safe button: the files the question guards keep
// their bytes. Then the stages window's rows built again under the keyboard: what is typed
// goes on into the field of the same stage and column. On both renderers.
#include "editorprogramsteps.h"

#include "KWindow.h"

#include "addlevelwindow.h"
#include "animationeditor.h"
#include "closinglevelsavewindow.h"
#include "confirmwindow.h"
#include "dozeanimationdefs.h"
#include "dozedialogkeys.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozetogglebuttongroup.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "programrun.h"
#include "quitquestionwindow.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"
#include "screentest.h"
#include "settingstestsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace editorsteps;
using settingstest::KeyPresses;
using Steps = std::function<void(ProgramSteps&)>;

// Updates between a held key's repeats, as a system repeats at 30 a second.
constexpr std::size_t REPEAT_GAP = 2;

SaveLevelWindow* saveDialog() { return editor()->getSaveLevelDialog(); }
SaveMultiLevelWindow* saveMultiDialog() { return editor()->getSaveMultiLevelDialog(); }

// The files the editors write: the levels folder's, and the animations'.
editortest::FolderFiles editedFiles()
{
    editortest::FolderFiles files = editortest::folderFiles(editor()->getLevelsFolder());
    const std::string animations = DOZE::AnimationDefs::instance()->getXmlPath();
    files[animations] = settingstest::readFile(animations);
    return files;
}

// The key's events, one every few updates.
void pressKey(ProgramSteps& steps, SDL_Scancode key, KeyPresses presses)
{
    auto events = std::make_shared<std::vector<SDL_Event>>();
    auto updates = std::make_shared<std::size_t>(0);
    steps.waitUntil([events, updates, key, presses](KWindow* window) {
        if (*updates == 0)
            *events = settingstest::keyEvents(window, key, presses);
        const std::size_t next = (*updates)++ / REPEAT_GAP;
        if (next == events->size())
            return true;
        if (*updates % REPEAT_GAP == 1)
            SDL_PushEvent(&(*events)[next]);
        return false;
    });
}

// Escape (or Return where nothing answers Escape: the stages window's Ok) every few updates
// until no window that takes the keys is open.
void closeWindows(ProgramSteps& steps)
{
    auto updates = std::make_shared<int>(0);
    steps.waitUntil([updates](KWindow* window) {
        const DOZE::Window* open =
            DOZE::DialogKeys::topmostOpen(*DOZE::Manager::instance()->getRoot());
        if (open == nullptr)
            return true;
        if (++*updates % ProgramSteps::STEP == 0)
            screentest::tapKey(window, open->getEscapeButton() != nullptr ? SDL_SCANCODE_ESCAPE
                                                                          : SDL_SCANCODE_RETURN);
        return false;
    });
}

// A name typed into the save dialog, then its Ok clicked.
Steps saveAs(LevelEditor::MenuItem item, SaveLevelWindow* (*dialog)(), const std::string& name)
{
    return [item, dialog, name](ProgramSteps& steps) {
        clickMenuItem(steps, item);
        steps.waitUntil([dialog](KWindow*) { return settled(dialog()); });
        steps.add(ProgramSteps::STEP,
                  [dialog, name](KWindow*) { dialog()->getNameInput()->setText(name); });
        steps.click([dialog] { return ProgramSteps::centre(*dialog()->getFirstButton()); });
    };
}

SaveLevelWindow* saveMultiDialogAsLevelWindow() { return saveMultiDialog(); }

void clickAnimationButton(ProgramSteps& steps, const char* text)
{
    steps.click([text] { return ProgramSteps::centre(*animationEditor()->findButton(text)); });
}

// The animation editor's File > Save.
void saveAnimations(ProgramSteps& steps)
{
    steps.click(
        [] { return ProgramSteps::centre(*animationEditor()->getMenuBar()->getItemButton(0)); });
    clickAnimationButton(steps, "Save");
}

// A question of the table: the editor it is asked in, what is made first, the steps that ask
// it (again after each answer), and the steps that write what the editor holds after an
// answer (none where the question itself would write).
struct Question {
    const char* name;
    bool inLevelEditor;
    Steps setUp;
    Steps ask;
    std::function<DOZE::Window*()> question;
    Steps write;
};

void PrintTo(const Question& question, std::ostream* out) { *out << question.name; }

const Question QUESTIONS[] = {
    {"SaveLevelAsOverALevel", true,
     [](ProgramSteps& steps) {
         clickMenuItem(steps, LevelEditor::NEW_LEVEL);
         steps.waitUntil([](KWindow*) {
             return editor()->getLevel() != nullptr && editor()->getLevel()->getFilename().empty();
         });
     },
     saveAs(LevelEditor::SAVE_LEVEL_AS, saveDialog, "bone1_stage1"),
     [] { return saveDialog()->getReplaceQuestion(); }, nullptr},
    {"SaveMultiLevelAsOverAMultiLevel", true,
     [](ProgramSteps& steps) {
         clickMenuItem(steps, LevelEditor::NEW_MULTILEVEL);
         steps.waitUntil([](KWindow*) { return editor()->getMultiLevel() != nullptr; });
         steps.add(ProgramSteps::STEP, [](KWindow*) {
             editor()->getMultiLevel()->addLevel("bone1_stage2");
             editor()->setCurrentLevelIndex(0);
         });
     },
     saveAs(LevelEditor::SAVE_MULTILEVEL_AS, saveMultiDialogAsLevelWindow, "bone1"),
     [] { return saveMultiDialog()->getReplaceQuestion(); }, nullptr},
    {"RemoveAStage", true,
     [](ProgramSteps& steps) {
         steps.add(ProgramSteps::STEP, [](KWindow*) { editor()->loadMultiLevel("bone1"); });
         steps.waitUntil([](KWindow*) { return editor()->getMultiLevel() != nullptr; });
         clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL);
     },
     [](ProgramSteps& steps) {
         openStages(steps);
         clickButton(steps, [] { return stagesWindow()->getLevelButtons()->getButton(0); });
         clickButton(steps,
                     [] { return stagesWindow()->getButton(MultiLevelLevelsWindow::REMOVE); });
     },
     [] { return stagesWindow()->getConfirmWindow(); },
     [](ProgramSteps& steps) { clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL); }},
    {"UnsavedLevelBeforeNewLevel", true,
     [](ProgramSteps& steps) {
         steps.add(ProgramSteps::STEP, [](KWindow*) { editor()->loadLevel("bone1_stage1"); });
         steps.waitUntil([](KWindow*) {
             return editor()->getLevel() != nullptr &&
                    editor()->getLevel()->getFilename() == "bone1_stage1";
         });
         addLayers(steps, 1);
     },
     [](ProgramSteps& steps) { clickMenuItem(steps, LevelEditor::NEW_LEVEL); },
     [] { return editor()->getClosingLevelSaveWindow(); }, nullptr},
    {"DeleteAnAnimation", false,
     [](ProgramSteps& steps) {
         clickAnimationButton(steps, "Add");
         saveAnimations(steps);
     },
     [](ProgramSteps& steps) { clickAnimationButton(steps, "Delete"); },
     [] { return animationEditor()->getConfirmWindow(); }, saveAnimations},
    {"UnsavedAnimationsOnClose", false,
     [](ProgramSteps& steps) {
         saveAnimations(steps);
         clickAnimationButton(steps, "Add");
     },
     [](ProgramSteps& steps) {
         steps.add(ProgramSteps::STEP,
                   [](KWindow* window) { programrun::requestWindowClose(window); });
     },
     [] { return animationEditor()->getQuitQuestion(); }, nullptr},
};

// The program with the editors on a copy of the demo levels: the level editor (or the
// animation editor) opened, the script's steps, then the program ended.
void runOnLevels(bool inLevelEditor, const Steps& script)
{
    const std::string levels = editortest::copyOfDemoLevels("questions_levels");
    const ProgramSteps* ran = nullptr;
    runEditors(
        [&](ProgramSteps& steps) {
            ran = &steps;
            if (inLevelEditor) {
                openLevelEditor(steps, levels);
            } else {
                steps.add(1, [levels](KWindow*) { editor()->setLevelsFolder(levels); });
                openAnimationEditor(steps);
            }
            script(steps);
            steps.add(ARRIVE, [](KWindow* window) { window->setQuit(true); });
        },
        Display(), [&ran] { EXPECT_TRUE(ran->done()) << "the program ended before its steps"; });
    std::filesystem::remove_all(levels);
}

class QuestionsEndToEnd : public ::testing::TestWithParam<Question> {};

TEST_P(QuestionsEndToEnd, ReturnAnswersTheSafeButtonAndTheFilesKeepTheirBytes)
{
    const Question& row = GetParam();
    runOnLevels(row.inLevelEditor, [&row](ProgramSteps& steps) {
        row.setUp(steps);
        auto kept = std::make_shared<editortest::FolderFiles>();
        steps.add(ARRIVE, [kept](KWindow*) { *kept = editedFiles(); });
        for (const KeyPresses presses : {KeyPresses::ONCE, KeyPresses::TWICE, KeyPresses::HELD}) {
            const std::string trace =
                std::string(row.name) + ", Return pressed " + settingstest::keyPressesName(presses);
            row.ask(steps);
            const auto question = row.question;
            steps.waitUntil([question](KWindow*) { return settled(question()); });
            pressKey(steps, SDL_SCANCODE_RETURN, presses);
            if (presses == KeyPresses::ONCE)
                steps.add(ARRIVE, [question, trace](KWindow*) {
                    EXPECT_FALSE(question()->isVisible()) << trace << ": Return answers nothing";
                });
            closeWindows(steps);
            if (row.write)
                row.write(steps);
            steps.add(ARRIVE, [kept, trace](KWindow*) {
                EXPECT_EQ(editortest::changedFiles(*kept, editedFiles()),
                          std::vector<std::string>())
                    << trace;
            });
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Editors, QuestionsEndToEnd, ::testing::ValuesIn(QUESTIONS),
                         [](const ::testing::TestParamInfo<Question>& info) {
                             return std::string(info.param.name);
                         });

// The stages of the multilevel the sequences edit, in their first order.
const char* const STAGES[] = {"bone1_stage1", "bone1_stage2", "bone1_stage3"};

DOZE::TextInput* triggerArea(int row)
{
    return stagesWindow()->getInput(row, MultiLevelLevelsWindow::TRIGGER_AREA);
}

// Each stage's name and trigger area as the saved multilevel file holds them, in its order.
std::vector<std::pair<std::string, std::string>> savedTriggerAreas(const std::string& name)
{
    const std::string saved = editortest::folderFiles(editor()->getLevelsFolder())
                                  .at(MultiLevel::multiLevelFileName(name));
    static const std::regex stage("<level name=\"([^\"]*)\"[^>]*triggerarea=\"([^\"]*)\"");
    std::vector<std::pair<std::string, std::string>> areas;
    for (auto it = std::sregex_iterator(saved.begin(), saved.end(), stage);
         it != std::sregex_iterator(); ++it)
        areas.emplace_back((*it)[1], (*it)[2]);
    return areas;
}

// A multilevel of the three stages with the stages window open; the second stage's trigger
// area emptied, clicked and typed "12"; then the sequence, with the first trigger area each
// stage had; then the multilevel saved as "sequence", whose file must hold the stages in
// order with the trigger areas that expected gives from the first ones.
using FirstAreas = std::map<std::string, std::string>;
void runStagesSequence(
    const std::function<void(ProgramSteps&)>& sequence,
    const std::function<std::vector<std::pair<std::string, std::string>>(const FirstAreas&)>&
        expected)
{
    runOnLevels(true, [&](ProgramSteps& steps) {
        clickMenuItem(steps, LevelEditor::NEW_MULTILEVEL);
        steps.waitUntil([](KWindow*) { return editor()->getMultiLevel() != nullptr; });
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            for (const char* stage : STAGES)
                editor()->getMultiLevel()->addLevel(stage);
            editor()->setCurrentLevelIndex(0);
        });
        openStages(steps);
        auto first = std::make_shared<FirstAreas>();
        steps.add(ProgramSteps::STEP, [first](KWindow*) {
            for (int row = 0; row < 3; ++row)
                (*first)[STAGES[row]] = triggerArea(row)->getText();
            triggerArea(1)->setText("");
        });
        steps.click([] { return ProgramSteps::centre(*triggerArea(1)); });
        type(steps, "12");
        sequence(steps);
        closeStages(steps);
        saveAs(LevelEditor::SAVE_MULTILEVEL_AS, saveMultiDialogAsLevelWindow, "sequence")(steps);
        steps.waitUntil([](KWindow*) { return !saveMultiDialog()->isVisible(); });
        steps.add(ARRIVE, [first, expected](KWindow*) {
            EXPECT_EQ(savedTriggerAreas("sequence"), expected(*first))
                << "a key went into another stage's field";
        });
    });
}

// The first stage removed under the keyboard: Return on Remove's question answers No, and
// what is typed goes on into the second stage's field; a click on Yes removes the stage, the
// rows are built again, and typing goes on into the same stage's field, now the first row's.
TEST(StagesKeyboardEndToEnd, TypingAfterRemoveGoesOnIntoTheSameStagesField)
{
    runStagesSequence(
        [](ProgramSteps& steps) {
            const auto remove = [&steps] {
                clickButton(steps, [] { return stagesWindow()->getLevelButtons()->getButton(0); });
                clickButton(steps, [] {
                    return stagesWindow()->getButton(MultiLevelLevelsWindow::REMOVE);
                });
                steps.waitUntil(
                    [](KWindow*) { return settled(stagesWindow()->getConfirmWindow()); });
            };
            remove();
            pressKey(steps, SDL_SCANCODE_RETURN, KeyPresses::ONCE);
            steps.waitUntil(
                [](KWindow*) { return !stagesWindow()->getConfirmWindow()->isVisible(); });
            type(steps, "3");
            remove();
            clickButton(steps, [] { return stagesWindow()->getConfirmWindow()->getYesButton(); });
            steps.waitUntil([](KWindow*) { return stagesWindow()->getNumRows() == 2; });
            type(steps, "4");
        },
        [](const FirstAreas& first) {
            return std::vector<std::pair<std::string, std::string>>{
                {STAGES[1], "1234"}, {STAGES[2], first.at(STAGES[2])}};
        });
}

// The second stage moved to the last place (its button, Down), then Add Level opened, "3"
// typed into it and Escape pressed: what is typed next goes on into the moved stage's field.
TEST(StagesKeyboardEndToEnd, TypingAfterAMoveAndADialogGoesOnIntoTheSameStagesField)
{
    runStagesSequence(
        [](ProgramSteps& steps) {
            clickButton(steps, [] { return stagesWindow()->getLevelButtons()->getButton(1); });
            clickButton(steps,
                        [] { return stagesWindow()->getButton(MultiLevelLevelsWindow::DOWN); });
            clickButton(steps,
                        [] { return stagesWindow()->getButton(MultiLevelLevelsWindow::ADD); });
            steps.waitUntil([](KWindow*) { return settled(addLevelDialog()); });
            type(steps, "3");
            pressKey(steps, SDL_SCANCODE_ESCAPE, KeyPresses::ONCE);
            steps.waitUntil([](KWindow*) { return !addLevelDialog()->isVisible(); });
            type(steps, "4");
        },
        [](const FirstAreas& first) {
            return std::vector<std::pair<std::string, std::string>>{
                {STAGES[0], first.at(STAGES[0])},
                {STAGES[2], first.at(STAGES[2])},
                {STAGES[1], "124"}};
        });
}

} // namespace

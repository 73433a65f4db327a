// A designer's file faults as met in the program at 800 x 600 and 1024 x 768 (the renderer
// chosen by the build of the test): a name without files typed into Load Multi Level or Load
// Level is told in the notice and the open document stays; a multilevel whose stage is named
// longer than a file name may be opens with the stage told as damaged, and Load Level of such
// a name is told, the program going on; a damaged copy of a multilevel (its
// stage holds meterperpix="nan", posx="1e999" and triggerarea="abc") is told when it opens and
// Ctrl+S leaves it as it was; a file name refused stands as every dialog's refusal and goes
// once mended; the copy saved through Save MultiLevel As opens whole and its stages window
// refuses nothing; with two fields wrong, the refusal follows the fields as they are mended.
#include "editorprogramsteps.h"

#include "debugfile.h"
#include "dozetextbox.h"
#include "editornoticewindow.h"
#include "leveldamage.h"
#include "levelfilehost.h"
#include "levelpropertieswindow.h"
#include "loadlevelwindow.h"
#include "loadmultilevelwindow.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "savemultilevelwindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

using namespace editorsteps;

const std::string DAMAGED = "damagedcopy";
// A multilevel whose second stage has a name longer than a file name may be.
const std::string LONG_STAGE = "longstage";
const std::string LONG_NAME(300, 'W');
const std::string SAVED = "savedcopy";
const std::string NO_LEVEL = "bone1_stage9";
const std::string NO_MULTILEVEL = "bonee1";
const char* const NOT_PLAIN = "../savedcopy";
// The edges of the level dialog in the order left, top, right, bottom.
constexpr int LEFT_EDGE = 0;
constexpr int RIGHT_EDGE = 2;

LoadMultiLevelWindow* loadMultiDialog() { return editor()->getLoadMultiLevelDialog(); }
LoadLevelWindow* loadDialog() { return editor()->getLoadLevelDialog(); }
SaveMultiLevelWindow* saveMultiDialog() { return editor()->getSaveMultiLevelDialog(); }
EditorNoticeWindow* notice() { return editor()->getNoticeDialog(); }
MultiLevelLevelsWindow* stages() { return editor()->getStagesDialog(); }
LevelPropertiesWindow* levelDialog() { return editor()->getLevelDialog(); }
std::string multiLevelPath(const std::string& name)
{
    return editor()->getLevelsFolder() + MultiLevel::multiLevelFileName(name);
}

std::string bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string logText() { return bytes(DebugFile::instance()->getPath()); }

// The load of a name without files: told, and the document open before is still open.
template <class Dialog>
void loadWithoutFiles(ProgramSteps& steps, LevelEditor::MenuItem item, Dialog* (*dialog)(),
                      const std::string& name, const std::string& told)
{
    auto open = std::make_shared<const Level*>(nullptr);
    auto openName = std::make_shared<std::string>();
    steps.add(ProgramSteps::STEP, [open, openName](KWindow*) {
        *open = editor()->getLevel();
        *openName = editor()->getCurrentMultiLevelFilename() + "/" + editor()->getCurrentFilename();
    });
    clickMenuItem(steps, item);
    answerFileWindow(steps, dialog, name);
    steps.add(ARRIVE, [open, openName, told](KWindow*) {
        EXPECT_TRUE(notice()->isVisible()) << "the designer is told";
        EXPECT_NE(notice()->getMessage().find(told), std::string::npos) << notice()->getMessage();
        EXPECT_EQ(editor()->getLevel(), *open) << "the open level stays";
        EXPECT_EQ(editor()->getCurrentMultiLevelFilename() + "/" + editor()->getCurrentFilename(),
                  *openName);
    });
    steps.addWhenDue([](ProgramSteps& due) {
        if (notice()->isVisible())
            closeNotice(due);
    });
}

// Names the file system cannot look up: the multilevel whose stage has one opens, the stage
// told as damaged; Load Level of one is told and the open document stays. Logged each time.
void namesTooLongForTheFileSystem(ProgramSteps& steps)
{
    steps.add(ProgramSteps::STEP, [](KWindow*) {
        std::ofstream(multiLevelPath(LONG_STAGE))
            << "<multilevel><level name=\"bone1_stage1\"/><level name=\"" + LONG_NAME +
                   "\"/></multilevel>";
    });
    clickMenuItem(steps, LevelEditor::LOAD_MULTILEVEL);
    answerFileWindow(steps, &loadMultiDialog, LONG_STAGE);
    steps.waitUntil([](KWindow*) { return notice()->isVisible(); });
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_EQ(editor()->getCurrentMultiLevelFilename(), LONG_STAGE);
        ASSERT_NE(editor()->getMultiLevel(), nullptr);
        EXPECT_EQ(editor()->getMultiLevel()->getNumLevels(), 2);
        EXPECT_NE(notice()->getMessage().find("cannot be looked up (File name too long)"),
                  std::string::npos)
            << notice()->getMessage();
        EXPECT_NE(logText().find("Level \"" + LONG_NAME +
                                 "\": its files cannot be looked up (File name too long)"),
                  std::string::npos);
    });
    closeNotice(steps);
    // As Load Level's Load passes a name on.
    steps.add(ProgramSteps::STEP, [](KWindow*) {
        editor()->replaceDocument(LevelFileHost::LOAD_LEVEL_NAMED, LONG_NAME);
    });
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_TRUE(notice()->isVisible());
        EXPECT_NE(notice()->getMessage().find(
                      "Level \"" + LONG_NAME +
                      "\" not loaded: its files cannot be looked up (File name too long)"),
                  std::string::npos)
            << notice()->getMessage();
        EXPECT_EQ(editor()->getCurrentMultiLevelFilename(), LONG_STAGE) << "it stays open";
        EXPECT_NE(logText().find("Editor: Level \"" + LONG_NAME + "\" not loaded from "),
                  std::string::npos);
    });
    closeNotice(steps);
}

// Ok of the level dialog with its left and right edges past a double, then each mended in
// turn: the refusal names the field still wrong, and goes with the last.
void followTheMendedFields(ProgramSteps& steps)
{
    clickMenuItem(steps, LevelEditor::LEVEL_PROPERTIES);
    steps.waitUntil([](KWindow*) { return settled(levelDialog()); });
    steps.add(ProgramSteps::STEP, [](KWindow*) {
        levelDialog()->getEdgeInput(LEFT_EDGE)->setText("-1e999");
        levelDialog()->getEdgeInput(RIGHT_EDGE)->setText("1e999");
    });
    clickButton(steps, [] { return levelDialog()->getOkButton(); });
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_EQ(levelDialog()->getRefusal(),
                  "Left Edge must be a number from -1.79769e+308 to 1.79769e+308");
        levelDialog()->getEdgeInput(LEFT_EDGE)->setText("0");
    });
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_EQ(levelDialog()->getRefusal(),
                  "Right Edge must be a number from -1.79769e+308 to 1.79769e+308");
        levelDialog()->getEdgeInput(RIGHT_EDGE)->setText("2000");
    });
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_EQ(levelDialog()->getRefusal(), "");
        EXPECT_FALSE(levelDialog()->getRefusalText()->isVisible());
    });
    clickButton(steps, [] { return levelDialog()->getCancelButton(); });
}

// Save MultiLevel As: a name that is not plain refused as every dialog refuses, gone once
// mended; the mended name saved.
void saveUnderAnotherName(ProgramSteps& steps)
{
    clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL_AS);
    answerFileWindow(steps, &saveMultiDialog, NOT_PLAIN);
    steps.add(ARRIVE, [](KWindow*) {
        ASSERT_TRUE(saveMultiDialog()->isVisible());
        ASSERT_NE(saveMultiDialog()->getRefusalText(), nullptr);
        EXPECT_TRUE(saveMultiDialog()->getRefusalText()->isVisible());
        EXPECT_EQ(saveMultiDialog()->getRefusalText()->getText(),
                  "Only a plain name: no \"/\", \"\\\" or \"..\"");
        saveMultiDialog()->getNameInput()->setText(SAVED);
    });
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_EQ(saveMultiDialog()->getRefusal(), "") << "gone once mended, before Save";
        EXPECT_FALSE(saveMultiDialog()->getRefusalText()->isVisible());
    });
    clickButton(steps, [] { return saveMultiDialog()->getFirstButton(); });
    steps.waitUntil([](KWindow*) { return !saveMultiDialog()->isVisible(); });
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_FALSE(notice()->isVisible()) << notice()->getMessage();
        EXPECT_NE(bytes(multiLevelPath(SAVED)).find("triggerarea=\"100000\""), std::string::npos)
            << "the damaged trigger area is written as a new stage's";
    });
}

class LevelEditorFileFaultsEndToEnd : public ::testing::TestWithParam<Display> {};

TEST_P(LevelEditorFileFaultsEndToEnd, FaultsAreToldAndWhatIsWrittenOpensWhole)
{
    auto damaged = std::make_shared<std::string>();
    runEditor(
        "filefaults_levels",
        [damaged](ProgramSteps& steps) {
            steps.add(ProgramSteps::STEP, [damaged](KWindow*) {
                std::string text = bytes(multiLevelPath("bone1"));
                for (const auto& [attribute, value] :
                     {std::make_pair("meterperpix", "nan"), std::make_pair("posx", "1e999"),
                      std::make_pair("triggerarea", "abc")})
                    text = leveldamage::withAttribute(text, attribute, value);
                ASSERT_NE(text.find("triggerarea=\"abc\""), std::string::npos);
                *damaged = text;
                std::ofstream(multiLevelPath(DAMAGED), std::ios::binary | std::ios::trunc) << text;
            });
            namesTooLongForTheFileSystem(steps);
            loadWithoutFiles(steps, LevelEditor::LOAD_MULTILEVEL, &loadMultiDialog, NO_MULTILEVEL,
                             "MultiLevel \"" + NO_MULTILEVEL + "\" not loaded");

            clickMenuItem(steps, LevelEditor::LOAD_MULTILEVEL);
            answerFileWindow(steps, &loadMultiDialog, DAMAGED);
            steps.waitUntil([](KWindow*) { return notice()->isVisible(); });
            steps.add(ARRIVE, [](KWindow*) {
                EXPECT_EQ(editor()->getCurrentMultiLevelFilename(), DAMAGED);
                const std::string& told = notice()->getMessage();
                for (const char* value : {"level meterperpix=\"nan\"", "level posx=\"1e999\"",
                                          "level triggerarea=\"abc\""})
                    EXPECT_NE(told.find(value), std::string::npos) << told;
            });
            closeNotice(steps);
            loadWithoutFiles(steps, LevelEditor::LOAD_LEVEL, &loadDialog, NO_LEVEL,
                             "Level \"" + NO_LEVEL + "\" not loaded");
            followTheMendedFields(steps);

            clickMenuItem(steps, LevelEditor::ADD_LAYER);
            steps.add(ARRIVE, [](KWindow*) { EXPECT_TRUE(editor()->needClosingSaveWindow()); });
            pressCtrl(steps, SDL_SCANCODE_S);
            steps.waitUntil([](KWindow*) { return notice()->isVisible(); });
            steps.add(ARRIVE, [damaged](KWindow*) {
                EXPECT_TRUE(bytes(multiLevelPath(DAMAGED)) == *damaged)
                    << "Ctrl+S wrote over the file";
                EXPECT_NE(notice()->getMessage().find("Save MultiLevel As"), std::string::npos)
                    << notice()->getMessage();
            });
            closeNotice(steps);

            saveUnderAnotherName(steps);
            clickMenuItem(steps, LevelEditor::LOAD_MULTILEVEL);
            answerFileWindow(steps, &loadMultiDialog, SAVED);
            steps.add(ARRIVE, [](KWindow*) {
                EXPECT_EQ(editor()->getCurrentMultiLevelFilename(), SAVED);
                EXPECT_FALSE(notice()->isVisible()) << notice()->getMessage();
            });
            clickMenuItem(steps, LevelEditor::MULTILEVEL_LEVELS);
            steps.waitUntil([](KWindow*) { return settled(stages()); });
            steps.add(ARRIVE, [](KWindow*) { EXPECT_EQ(stages()->getRefusal(), ""); });
            clickButton(steps, [] { return stages()->getButton(MultiLevelLevelsWindow::OK); });
            steps.add(ARRIVE,
                      [](KWindow*) { EXPECT_FALSE(stages()->isVisible()) << "Ok took every row"; });
            // A change, for the closing question at the end.
            clickMenuItem(steps, LevelEditor::ADD_LAYER);
        },
        GetParam());
}

std::string displayName(const ::testing::TestParamInfo<Display>& display)
{
    return std::to_string(display.param.width) + "x" + std::to_string(display.param.height);
}

#ifdef GOO_PLAYERS_RENDERER
constexpr programrun::Renderer RENDERER = programrun::Renderer::PLAYERS;
#else
constexpr programrun::Renderer RENDERER = programrun::Renderer::SOFTWARE;
#endif

INSTANTIATE_TEST_SUITE_P(Sizes, LevelEditorFileFaultsEndToEnd,
                         ::testing::Values(Display{800, 600, RENDERER},
                                           Display{1024, 768, RENDERER}),
                         displayName);

} // namespace

// Names a designer gives in the level editor, as met in the program at 800 x 600, every one
// typed with the keys: a stage added under a name the multilevel holds is refused in the Add
// Level dialog, which stays open; a multilevel file that names a stage twice (made by hand) is
// told when it opens, and neither Save Level of either row, Ctrl+S, Save MultiLevel As nor the
// closing question's Save (whose message then does not point to Save As) writes one row's
// edits over the other's until one row is removed; a path named as another path of the level
// is refused in its properties window (unnamed paths aside); a name of spaces alone is
// refused, and a name is trimmed at both ends, in Add Level, Save Level As and Save MultiLevel
// As. After each refusal the field keeps the keyboard: typing goes on into it without a click.
// Every file of the levels folder keeps its bytes except those a save was asked to write.
#include "editorprogramsteps.h"

#include "addlevelwindow.h"
#include "closinglevelsavewindow.h"
#include "confirmwindow.h"
#include "dozetextbox.h"
#include "dozetogglebuttongroup.h"
#include "editornoticewindow.h"
#include "editortestsupport.h"
#include "elementengine.h"
#include "elementpath.h"
#include "layer.h"
#include "level.h"
#include "loadmultilevelwindow.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "pathpropertieswindow.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"
#include "spritecamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace editorsteps;
using editortest::FolderFiles;

const std::string TWICE = "twice";
const std::string STAGE = "bone1_stage1";
const char* const SPACES = "   ";
const char* const SPACES_REFUSED = "Type a file name, not only spaces";

LoadMultiLevelWindow* loadMultiDialog() { return editor()->getLoadMultiLevelDialog(); }
SaveMultiLevelWindow* saveMultiDialog() { return editor()->getSaveMultiLevelDialog(); }
SaveLevelWindow* saveDialog() { return editor()->getSaveLevelDialog(); }
PathPropertiesWindow* pathWindow()
{
    auto* select = dynamic_cast<ToolSelect*>(editor()->getTool(LevelEditor::TOOL_SELECT));
    return dynamic_cast<PathPropertiesWindow*>(select->getPropertyWindow(Element::TYPE_PATH));
}

// A path as the paint tool places one, named.
boost::shared_ptr<Element> placedPath(const std::string& name, const DOZE::Vector2d& at)
{
    boost::shared_ptr<ElementPath> path(new ElementPath());
    path->init();
    path->setName(name);
    path->setPosLeavePathUnchanged(at);
    return path;
}

ClosingLevelSaveWindow* closingQuestion() { return editor()->getClosingLevelSaveWindow(); }

// The notice is shown, its message holds the part, and it is closed.
void expectNotice(ProgramSteps& steps, const std::string& part)
{
    steps.add(ARRIVE, [part](KWindow*) {
        EXPECT_TRUE(levelNotice()->isVisible()) << "nothing is told";
        EXPECT_NE(levelNotice()->getMessage().find(part), std::string::npos)
            << levelNotice()->getMessage();
    });
    closeNoticeIfShown(steps);
}

// The stage's button in the stages window made it the current one.
void chooseStage(ProgramSteps& steps, int row)
{
    openStages(steps);
    clickButton(steps, [row] { return stagesWindow()->getLevelButtons()->getButton(row); });
    closeStages(steps);
    steps.add(ARRIVE, [row](KWindow*) { ASSERT_EQ(editor()->getCurrentLevelIndex(), row); });
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(LevelEditorNamesEndToEnd, AStageNameTheMultiLevelHoldsIsRefusedInAddLevel)
{
    runEditor("names_addlevel", [](ProgramSteps& steps) {
        const auto kept = keepFiles(steps);
        newMultiLevelWithStage(steps, "twin");
        addStage(steps, "twin");
        expectRefused(steps, addLevelDialog, "The multilevel already holds the stage \"twin\"");
        expectTypingGoesOn(
            steps, [] { return addLevelDialog()->getNameInput(); }, "2");
        typeAfresh(steps, addLevelDialog, " twin  ");
        expectRefused(steps, addLevelDialog, "The multilevel already holds the stage \"twin\"");
        typeAfresh(steps, addLevelDialog, SPACES);
        expectRefused(steps, addLevelDialog, SPACES_REFUSED);
        steps.add(ARRIVE, [](KWindow*) { EXPECT_EQ(stagesWindow()->getNumRows(), 1); });
        // Trimmed, the name is a new stage's.
        typeAfresh(steps, addLevelDialog, "  twin2 ");
        steps.waitUntil([](KWindow*) { return !addLevelDialog()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) {
            ASSERT_EQ(stagesWindow()->getNumRows(), 2);
            EXPECT_EQ(editor()->getMultiLevel()->getLevel(1)->getFilename(), "twin2");
        });
        // A stage's row refused on Ok keeps the keyboard too.
        const auto area = [] {
            return stagesWindow()->getInput(0, MultiLevelLevelsWindow::TRIGGER_AREA);
        };
        steps.add(ProgramSteps::STEP, [area](KWindow*) { area()->setText(""); });
        steps.click([area] { return ProgramSteps::centre(*area()); });
        type(steps, "-");
        clickButton(steps, [] { return stagesWindow()->getButton(MultiLevelLevelsWindow::OK); });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_TRUE(stagesWindow()->isVisible());
            EXPECT_FALSE(stagesWindow()->getRefusal().empty()) << "\"-\" is no number";
        });
        expectTypingGoesOn(steps, area, "5");
        steps.add(ProgramSteps::STEP, [area](KWindow*) { area()->setText("5"); });
        closeStages(steps);
        expectChanged(steps, kept, {});
    });
}

TEST(LevelEditorNamesEndToEnd, AMultiLevelNamingAStageTwiceIsToldAndNeverSavedOverItself)
{
    runEditor("names_twice", [](ProgramSteps& steps) {
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            const std::string stage =
                "<level name=\"" + STAGE + "\" meterperpix=\"1\" triggerarea=\"9216\"/>";
            std::ofstream(editor()->getLevelsFolder() + MultiLevel::multiLevelFileName(TWICE))
                << "<multilevel>" + stage + stage + "</multilevel>";
        });
        const auto kept = keepFiles(steps);

        // Told when it opens.
        clickMenuItem(steps, LevelEditor::LOAD_MULTILEVEL);
        answerFileWindow(steps, &loadMultiDialog, TWICE);
        steps.waitUntil([](KWindow*) { return editor()->getCurrentMultiLevelFilename() == TWICE; });
        auto layers = std::make_shared<int>(0);
        steps.add(ARRIVE, [layers](KWindow*) {
            ASSERT_EQ(editor()->getMultiLevel()->getNumLevels(), 2);
            EXPECT_TRUE(levelNotice()->isVisible()) << "nothing is told";
            EXPECT_NE(levelNotice()->getMessage().find("MultiLevel \"" + TWICE +
                                                       "\" holds the stage \"" + STAGE +
                                                       "\" more than once"),
                      std::string::npos)
                << levelNotice()->getMessage();
            *layers = editor()->getElementEngine()->getNumLayers();
        });
        closeNoticeIfShown(steps);
        // Two new layers in the first row (the second after the second row's edit), three in
        // the second.
        addLayers(steps, 1);
        chooseStage(steps, 1);
        addLayers(steps, 3);
        steps.add(ARRIVE, [layers](KWindow*) {
            const MultiLevel& multiLevel = *editor()->getMultiLevel();
            EXPECT_EQ(multiLevel.getLevel(0)->getElementEngine()->getNumLayers(), *layers + 1);
            EXPECT_EQ(multiLevel.getLevel(1)->getElementEngine()->getNumLayers(), *layers + 3);
        });

        // Neither Save Level of either row, nor Ctrl+S, nor Save MultiLevel As, nor the closing
        // question's Save writes one over the other.
        clickMenuItem(steps, LevelEditor::SAVE_LEVEL);
        expectNotice(steps, "Level \"" + STAGE + "\" not saved: the multilevel holds the stage \"" +
                                STAGE + "\" more than once");
        expectChanged(steps, kept, {});
        chooseStage(steps, 0);
        addLayers(steps, 1);
        clickMenuItem(steps, LevelEditor::SAVE_LEVEL);
        expectNotice(steps, "Level \"" + STAGE + "\" not saved");
        expectChanged(steps, kept, {});
        chooseStage(steps, 1);
        pressCtrl(steps, SDL_SCANCODE_S);
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_TRUE(levelNotice()->isVisible()) << "nothing is told";
            EXPECT_NE(levelNotice()->getMessage().find("MultiLevel \"" + TWICE +
                                                       "\" not saved: it holds the stage \"" +
                                                       STAGE + "\" more than once"),
                      std::string::npos)
                << levelNotice()->getMessage();
        });
        expectChanged(steps, kept, {});
        closeNoticeIfShown(steps);
        clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL_AS);
        answerFileWindow(steps, &saveMultiDialog, "twincopy");
        steps.waitUntil([](KWindow*) { return !saveMultiDialog()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_NE(levelNotice()->getMessage().find("MultiLevel \"twincopy\" not saved"),
                      std::string::npos)
                << levelNotice()->getMessage();
        });
        expectChanged(steps, kept, {});
        closeNoticeIfShown(steps);
        clickMenuItem(steps, LevelEditor::EXIT);
        steps.waitUntil([](KWindow*) { return settled(closingQuestion()); });
        clickButton(steps, [] { return closingQuestion()->getSaveButton(); });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_TRUE(closingQuestion()->isVisible());
            const std::string message = closingQuestion()->getMessageText()->getText();
            EXPECT_NE(message.find("Not saved: the multilevel holds the stage \"" + STAGE +
                                   "\" more than once"),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find("remove the others in MultiLevels > levels"), std::string::npos)
                << message;
            EXPECT_EQ(message.find("Save As"), std::string::npos)
                << "Save As refuses it too: " << message;
        });
        closeNoticeIfShown(steps);
        clickButton(steps, [] { return closingQuestion()->getCancelButton(); });
        steps.waitUntil([](KWindow*) { return !closingQuestion()->isVisible(); });
        expectChanged(steps, kept, {});

        // With the second row removed, Save Level and Ctrl+S write the first row's edits.
        openStages(steps);
        clickButton(steps,
                    [] { return stagesWindow()->getButton(MultiLevelLevelsWindow::REMOVE); });
        steps.waitUntil([](KWindow*) { return settled(stagesWindow()->getConfirmWindow()); });
        clickButton(steps, [] { return stagesWindow()->getConfirmWindow()->getYesButton(); });
        steps.waitUntil([](KWindow*) { return stagesWindow()->getNumRows() == 1; });
        closeStages(steps);
        steps.add(ARRIVE, [](KWindow*) { ASSERT_EQ(editor()->getCurrentLevelIndex(), 0); });
        // Switching rows left no change for Save Level.
        addLayers(steps, 1);
        clickMenuItem(steps, LevelEditor::SAVE_LEVEL);
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_FALSE(levelNotice()->isVisible()) << levelNotice()->getMessage();
        });
        expectChanged(steps, kept, {STAGE + ".bin", STAGE + ".xml"});
        pressCtrl(steps, SDL_SCANCODE_S);
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_FALSE(levelNotice()->isVisible()) << levelNotice()->getMessage();
        });
        expectChanged(steps, kept,
                      {STAGE + ".bin", STAGE + ".xml", MultiLevel::multiLevelFileName(TWICE)});
        steps.add(ProgramSteps::STEP, [layers](KWindow*) {
            const FolderFiles files = editortest::folderFiles(editor()->getLevelsFolder());
            EXPECT_EQ(occurrences(files.at(STAGE + ".xml"), "<layer "),
                      static_cast<std::size_t>(*layers + 3))
                << "the first row's edits are what is saved";
            EXPECT_EQ(
                occurrences(files.at(MultiLevel::multiLevelFileName(TWICE)), "name=\"" + STAGE),
                1u);
        });
        // A change, for the closing question at the end.
        addLayers(steps, 1);
    });
}

TEST(LevelEditorNamesEndToEnd, APathNameAnotherPathHoldsIsRefused)
{
    const DOZE::Vector2d routeAt(-200.0, 0.0);
    const DOZE::Vector2d unnamedAt[] = {{0.0, 0.0}, {200.0, 0.0}};
    runEditor("names_paths", [&](ProgramSteps& steps) {
        const auto kept = keepFiles(steps);
        clickMenuItem(steps, LevelEditor::NEW_LEVEL);
        addLayers(steps, 2);
        steps.waitUntil([](KWindow*) {
            return editor()->getElementEngine() != nullptr &&
                   editor()->getElementEngine()->getNumLayers() == 2;
        });
        // What the paint tool would have placed: "route" on the second layer, two unnamed
        // paths on the first.
        steps.add(ARRIVE, [&](KWindow*) {
            editor()->getSpriteCamera()->setPos(DOZE::Vector2d(0.0, 0.0));
            editor()->getSpriteCamera()->setZoom(1.0);
            editor()->getSpriteCamera()->setDesiredZoom(1.0);
            ElementEngine& engine = *editor()->getElementEngine();
            editortest::addAtFront(engine, 1, placedPath("route", routeAt));
            for (const DOZE::Vector2d& at : unnamedAt)
                editortest::addAtFront(engine, 0, placedPath("", at));
            editor()->setSelectedLayer(0);
        });
        selectAt(steps, ToolSelect::PATHS, unnamedAt[0]);
        clickMenuItem(steps, LevelEditor::PROPERTIES);
        steps.waitUntil([](KWindow*) { return settled(pathWindow()); });
        steps.click([] { return ProgramSteps::centre(*pathWindow()->getNameField()); });
        type(steps, "route");
        clickButton(steps, [] { return pathWindow()->getOkButton(); });
        expectRefused(steps, pathWindow, "Another path of the level is named \"route\"");
        expectTypingGoesOn(
            steps, [] { return pathWindow()->getNameField(); }, "2");
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_EQ(editor()->getSelection().elements.size(), 1u);
            EXPECT_EQ(
                static_cast<ElementPath&>(*editor()->getSelection().elements.front()).getName(), "")
                << "nothing changed";
            pathWindow()->getNameField()->setText("");
        });
        // Unnamed, as another path is: taken.
        clickButton(steps, [] { return pathWindow()->getOkButton(); });
        steps.waitUntil([](KWindow*) { return !pathWindow()->isVisible(); });
        clickMenuItem(steps, LevelEditor::PROPERTIES);
        steps.waitUntil([](KWindow*) { return settled(pathWindow()); });
        steps.click([] { return ProgramSteps::centre(*pathWindow()->getNameField()); });
        type(steps, "lane");
        clickButton(steps, [] { return pathWindow()->getOkButton(); });
        steps.waitUntil([](KWindow*) { return !pathWindow()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_EQ(
                static_cast<ElementPath&>(*editor()->getSelection().elements.front()).getName(),
                "lane");
        });
        expectChanged(steps, kept, {});
    });
}

TEST(LevelEditorNamesEndToEnd, NamesGivenInSaveAsAreTrimmedAndSpacesAloneRefused)
{
    runEditor("names_saves", [](ProgramSteps& steps) {
        const auto kept = keepFiles(steps);
        clickMenuItem(steps, LevelEditor::NEW_LEVEL);
        addLayers(steps, 1);
        steps.waitUntil([](KWindow*) {
            return editor()->getElementEngine() != nullptr &&
                   editor()->getElementEngine()->getNumLayers() == 1;
        });
        clickMenuItem(steps, LevelEditor::SAVE_LEVEL_AS);
        typeAfresh(steps, saveDialog, SPACES);
        expectRefused(steps, saveDialog, SPACES_REFUSED);
        expectTypingGoesOn(
            steps, [] { return saveDialog()->getNameInput(); }, "solo");
        expectChanged(steps, kept, {});
        typeAfresh(steps, saveDialog, " solo  ");
        steps.waitUntil([](KWindow*) { return !saveDialog()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) { EXPECT_EQ(editor()->getCurrentFilename(), "solo"); });
        expectChanged(steps, kept, {"solo.bin", "solo.xml"});

        newMultiLevelWithStage(steps, " part");
        closeStages(steps);
        clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL_AS);
        typeAfresh(steps, saveMultiDialog, SPACES);
        expectRefused(steps, saveMultiDialog, SPACES_REFUSED);
        expectTypingGoesOn(
            steps, [] { return saveMultiDialog()->getNameInput(); }, "whole");
        typeAfresh(steps, saveMultiDialog, "whole ");
        steps.waitUntil([](KWindow*) { return !saveMultiDialog()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_FALSE(levelNotice()->isVisible()) << levelNotice()->getMessage();
            EXPECT_EQ(editor()->getCurrentMultiLevelFilename(), "whole");
        });
        expectChanged(steps, kept,
                      {"solo.bin", "solo.xml", "part.bin", "part.xml",
                       MultiLevel::multiLevelFileName("whole")});
        // A change, for the closing question at the end.
        addLayers(steps, 1);
    });
}

} // namespace

// Names a designer gives in the level editor, as met in the program at 800 x 600, every one
// typed with the keys: a stage added under a name the multilevel holds is refused in the Add
// Level dialog, which stays open; a multilevel file that names a stage twice (made by hand) is
// told when it opens, and neither Ctrl+S nor Save MultiLevel As writes one row's edits over the
// other's until one row is removed; a path named as another path of the level is refused in its
// properties window (unnamed paths aside); a name of spaces alone is refused, and a name is
// trimmed at both ends, in Add Level, Save Level As and Save MultiLevel As. Every file of the
// levels folder keeps its bytes except those a save was asked to write.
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

MultiLevelLevelsWindow* stages() { return editor()->getStagesDialog(); }
AddLevelWindow* addDialog() { return stages()->getAddLevelWindow(); }
LoadMultiLevelWindow* loadMultiDialog() { return editor()->getLoadMultiLevelDialog(); }
SaveMultiLevelWindow* saveMultiDialog() { return editor()->getSaveMultiLevelDialog(); }
SaveLevelWindow* saveDialog() { return editor()->getSaveLevelDialog(); }
EditorNoticeWindow* notice() { return editor()->getNoticeDialog(); }
PathPropertiesWindow* pathWindow()
{
    auto* select = dynamic_cast<ToolSelect*>(editor()->getTool(LevelEditor::TOOL_SELECT));
    return dynamic_cast<PathPropertiesWindow*>(select->getPropertyWindow(Element::TYPE_PATH));
}

// The files of the levels folder as they are now.
std::shared_ptr<FolderFiles> keepFiles(ProgramSteps& steps)
{
    auto kept = std::make_shared<FolderFiles>();
    steps.add(ProgramSteps::STEP,
              [kept](KWindow*) { *kept = editortest::folderFiles(editor()->getLevelsFolder()); });
    return kept;
}

// The files that differ from those kept: exactly those named.
void expectChanged(ProgramSteps& steps, const std::shared_ptr<FolderFiles>& kept,
                   std::vector<std::string> named)
{
    std::sort(named.begin(), named.end());
    steps.add(ARRIVE, [kept, named](KWindow*) {
        EXPECT_EQ(
            editortest::changedFiles(*kept, editortest::folderFiles(editor()->getLevelsFolder())),
            named);
    });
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

// The stages window's Add, then the name typed into the Add Level dialog.
void addStage(ProgramSteps& steps, const std::string& name)
{
    clickButton(steps, [] { return stages()->getButton(MultiLevelLevelsWindow::ADD); });
    typeAfresh(steps, addDialog, name);
}

void openStages(ProgramSteps& steps)
{
    clickMenuItem(steps, LevelEditor::MULTILEVEL_LEVELS);
    steps.waitUntil([](KWindow*) { return settled(stages()); });
}

void closeStages(ProgramSteps& steps)
{
    clickButton(steps, [] { return stages()->getButton(MultiLevelLevelsWindow::OK); });
    steps.waitUntil([](KWindow*) { return !stages()->isVisible(); });
}

// The notice closed when it is shown.
void closeNoticeIfShown(ProgramSteps& steps)
{
    steps.addWhenDue([](ProgramSteps& due) {
        if (notice()->isVisible())
            closeNotice(due);
    });
}

void addLayers(ProgramSteps& steps, int count)
{
    for (int i = 0; i < count; ++i)
        clickMenuItem(steps, LevelEditor::ADD_LAYER);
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
        clickMenuItem(steps, LevelEditor::NEW_MULTILEVEL);
        steps.waitUntil([](KWindow*) { return editor()->getMultiLevel() != nullptr; });
        openStages(steps);
        addStage(steps, "twin");
        steps.waitUntil([](KWindow*) { return !addDialog()->isVisible(); });
        addStage(steps, "twin");
        expectRefused(steps, addDialog, "The multilevel already holds the stage \"twin\"");
        typeAfresh(steps, addDialog, " twin  ");
        expectRefused(steps, addDialog, "The multilevel already holds the stage \"twin\"");
        typeAfresh(steps, addDialog, SPACES);
        expectRefused(steps, addDialog, SPACES_REFUSED);
        steps.add(ARRIVE, [](KWindow*) { EXPECT_EQ(stages()->getNumRows(), 1); });
        // Trimmed, the name is a new stage's.
        typeAfresh(steps, addDialog, "  twin2 ");
        steps.waitUntil([](KWindow*) { return !addDialog()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) {
            ASSERT_EQ(stages()->getNumRows(), 2);
            EXPECT_EQ(editor()->getMultiLevel()->getLevel(1)->getFilename(), "twin2");
        });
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
            EXPECT_TRUE(notice()->isVisible()) << "nothing is told";
            EXPECT_NE(notice()->getMessage().find("MultiLevel \"" + TWICE +
                                                  "\" holds the stage \"" + STAGE +
                                                  "\" more than once"),
                      std::string::npos)
                << notice()->getMessage();
            *layers = editor()->getElementEngine()->getNumLayers();
        });
        closeNoticeIfShown(steps);
        // One new layer in the first row, three in the second.
        addLayers(steps, 1);
        openStages(steps);
        clickButton(steps, [] { return stages()->getLevelButtons()->getButton(1); });
        closeStages(steps);
        steps.add(ARRIVE, [](KWindow*) { ASSERT_EQ(editor()->getCurrentLevelIndex(), 1); });
        addLayers(steps, 3);
        steps.add(ARRIVE, [layers](KWindow*) {
            const MultiLevel& multiLevel = *editor()->getMultiLevel();
            EXPECT_EQ(multiLevel.getLevel(0)->getElementEngine()->getNumLayers(), *layers + 1);
            EXPECT_EQ(multiLevel.getLevel(1)->getElementEngine()->getNumLayers(), *layers + 3);
        });

        // Neither Ctrl+S nor Save MultiLevel As writes one over the other.
        pressCtrl(steps, SDL_SCANCODE_S);
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_TRUE(notice()->isVisible()) << "nothing is told";
            EXPECT_NE(notice()->getMessage().find("MultiLevel \"" + TWICE +
                                                  "\" not saved: it holds the stage \"" + STAGE +
                                                  "\" more than once"),
                      std::string::npos)
                << notice()->getMessage();
        });
        expectChanged(steps, kept, {});
        closeNoticeIfShown(steps);
        clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL_AS);
        answerFileWindow(steps, &saveMultiDialog, "twincopy");
        steps.waitUntil([](KWindow*) { return !saveMultiDialog()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_NE(notice()->getMessage().find("MultiLevel \"twincopy\" not saved"),
                      std::string::npos)
                << notice()->getMessage();
        });
        expectChanged(steps, kept, {});
        closeNoticeIfShown(steps);

        // With the second row removed, the first row's edit is saved.
        openStages(steps);
        clickButton(steps, [] { return stages()->getButton(MultiLevelLevelsWindow::REMOVE); });
        steps.waitUntil([](KWindow*) { return settled(stages()->getConfirmWindow()); });
        clickButton(steps, [] { return stages()->getConfirmWindow()->getYesButton(); });
        steps.waitUntil([](KWindow*) { return stages()->getNumRows() == 1; });
        closeStages(steps);
        pressCtrl(steps, SDL_SCANCODE_S);
        steps.add(ARRIVE,
                  [](KWindow*) { EXPECT_FALSE(notice()->isVisible()) << notice()->getMessage(); });
        expectChanged(steps, kept,
                      {STAGE + ".bin", STAGE + ".xml", MultiLevel::multiLevelFileName(TWICE)});
        steps.add(ProgramSteps::STEP, [layers](KWindow*) {
            const FolderFiles files = editortest::folderFiles(editor()->getLevelsFolder());
            EXPECT_EQ(occurrences(files.at(STAGE + ".xml"), "<layer "),
                      static_cast<std::size_t>(*layers + 1))
                << "the first row's edit is what is saved";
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
        expectChanged(steps, kept, {});
        typeAfresh(steps, saveDialog, " solo  ");
        steps.waitUntil([](KWindow*) { return !saveDialog()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) { EXPECT_EQ(editor()->getCurrentFilename(), "solo"); });
        expectChanged(steps, kept, {"solo.bin", "solo.xml"});

        clickMenuItem(steps, LevelEditor::NEW_MULTILEVEL);
        steps.waitUntil([](KWindow*) { return editor()->getMultiLevel() != nullptr; });
        openStages(steps);
        addStage(steps, " part");
        steps.waitUntil([](KWindow*) { return !addDialog()->isVisible(); });
        closeStages(steps);
        clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL_AS);
        typeAfresh(steps, saveMultiDialog, SPACES);
        expectRefused(steps, saveMultiDialog, SPACES_REFUSED);
        typeAfresh(steps, saveMultiDialog, "whole ");
        steps.waitUntil([](KWindow*) { return !saveMultiDialog()->isVisible(); });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_FALSE(notice()->isVisible()) << notice()->getMessage();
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

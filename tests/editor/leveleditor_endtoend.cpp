// The level editor as a level builder meets it, on a real display: the program started with
// "-editors", the main menu's "Level Editor" button, a demo level loaded through the Load
// Level window (the screen shows it), a layer added, a decoration painted and the level saved
// under a new name, then a multilevel of three stages built in the stages window and saved,
// and the program quit. The next start, without the switch, plays that multilevel and reaches its second
// stage.
#include "editorprogramsteps.h"
#include "programrun.h"
#include "screentest.h"

#include "addlevelwindow.h"
#include "celloranimationwindow.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "editortestsupport.h"
#include "elementengine.h"
#include "gamewindow.h"
#include "layer.h"
#include "level.h"
#include "leveleditor.h"
#include "loadlevelwindow.h"
#include "mainmenu.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "playlevelwindow.h"
#include "savelevelwindow.h"
#include "savemultilevelwindow.h"
#include "toolpaint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace editorsteps;

const std::string DEMO_LEVEL = "bone1_stage1";
const std::string SAVED_LEVEL = "e2e_saved";
const std::string SAVED_MULTILEVEL = "e2e_multi";
const char* const STAGES[] = {"e2e_saved", "bone1_stage2", "bone1_stage3"};
// At least this share of the editing area differs from the plain background.
constexpr double DRAWN_SHARE = 0.02;

LoadLevelWindow* loadDialog() { return editor()->getLoadLevelDialog(); }
ToolPaint* paintTool()
{
    return dynamic_cast<ToolPaint*>(editor()->getTool(LevelEditor::TOOL_PAINT));
}
Layer* selectedLayer()
{
    return editor()->getElementEngine()->getLayer(editor()->getSelectedLayer());
}
SaveLevelWindow* saveDialog() { return editor()->getSaveLevelDialog(); }
SaveLevelWindow* saveMultiDialog() { return editor()->getSaveMultiLevelDialog(); }
AddLevelWindow* addDialog() { return editor()->getStagesDialog()->getAddLevelWindow(); }

// The share of the window's pixels below the menu bar that are not the editor's green.
double drawnShare(KWindow* window)
{
    const screentest::Pixels picture = programrun::windowPicture(window, WIDTH, HEIGHT);
    if (picture.empty())
        return 0.0;
    long drawn = 0, all = 0;
    for (int y = 40; y < HEIGHT - 60; ++y) {
        for (int x = 0; x < WIDTH - 200; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * WIDTH + x) * 3;
            const bool green = picture[at] < 16 && picture[at + 1] > 240 && picture[at + 2] < 16;
            drawn += green ? 0 : 1;
            ++all;
        }
    }
    return static_cast<double>(drawn) / all;
}

TEST(LevelEditorEndToEnd, ALevelBuiltInTheEditorIsPlayed)
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, WIDTH, HEIGHT, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    const std::string levels = editortest::copyOfDemoLevels("endtoend_levels");

    const int built = programrun::runInChild([&] {
        ProgramSteps steps;
        openLevelEditor(steps, levels);

        clickMenuItem(steps, LevelEditor::LOAD_LEVEL);
        answerFileWindow(steps, loadDialog, DEMO_LEVEL);
        steps.waitUntil([](KWindow*) { return editor()->getCurrentFilename() == DEMO_LEVEL; });
        steps.add(ARRIVE, [](KWindow* window) {
            EXPECT_GT(drawnShare(window), DRAWN_SHARE) << "the loaded level shows on the screen";
        });

        auto layers = std::make_shared<int>(0);
        steps.add(1,
                  [layers](KWindow*) { *layers = editor()->getElementEngine()->getNumLayers(); });
        clickMenuItem(steps, LevelEditor::ADD_LAYER);
        steps.add(ARRIVE, [layers](KWindow*) {
            EXPECT_EQ(editor()->getElementEngine()->getNumLayers(), *layers + 1);
            EXPECT_EQ(editor()->getMenuItem(LevelEditor::UNDO)->getText(), "Undo Add Layer");
        });
        // Paint: the picker's second cell pair (the first is the null picture), then a click
        // on the level places one decoration on the selected layer as one step.
        auto elements = std::make_shared<int>(0);
        steps.add(1, [elements](KWindow*) { *elements = selectedLayer()->getNumElements(); });
        steps.click([] {
            const DOZE::ListBox& cells = *paintTool()->getPicker()->getCellList();
            const int row = cells.getContentHeight() / std::max(cells.getNumItems(), 1);
            return ProgramSteps::Point{cells.getLeft() + 20, cells.getTop() + row + row / 2};
        });
        steps.click([] { return ProgramSteps::Point{WIDTH - 250, HEIGHT / 2}; });
        steps.add(ARRIVE, [elements](KWindow*) {
            EXPECT_EQ(selectedLayer()->getNumElements(), *elements + 1);
            EXPECT_EQ(editor()->getMenuItem(LevelEditor::UNDO)->getText(), "Undo No Name");
        });
        clickMenuItem(steps, LevelEditor::SAVE_LEVEL_AS);
        answerFileWindow(steps, saveDialog, SAVED_LEVEL);
        steps.waitUntil(
            [&](KWindow*) { return std::filesystem::exists(levels + SAVED_LEVEL + ".bin"); });

        clickMenuItem(steps, LevelEditor::NEW_MULTILEVEL);
        steps.waitUntil([](KWindow*) { return editor()->getMultiLevel() != nullptr; });
        clickMenuItem(steps, LevelEditor::MULTILEVEL_LEVELS);
        steps.waitUntil([](KWindow*) { return editor()->getStagesDialog()->isVisible(); });
        for (const char* stage : STAGES) {
            steps.click([] {
                return ProgramSteps::centre(
                    *editor()->getStagesDialog()->getButton(MultiLevelLevelsWindow::ADD));
            });
            answerFileWindow(steps, addDialog, stage);
            steps.waitUntil([](KWindow*) { return !addDialog()->isVisible(); });
        }
        // The first stage hands over at once: the goo starts bigger than its trigger area.
        steps.add(ARRIVE, [](KWindow*) {
            ASSERT_EQ(editor()->getStagesDialog()->getNumRows(), 3);
            editor()
                ->getStagesDialog()
                ->getInput(0, MultiLevelLevelsWindow::TRIGGER_AREA)
                ->setText("1");
        });
        steps.click([] {
            return ProgramSteps::centre(
                *editor()->getStagesDialog()->getButton(MultiLevelLevelsWindow::OK));
        });
        clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL_AS);
        answerFileWindow(steps, saveMultiDialog, SAVED_MULTILEVEL);
        steps.waitUntil([&](KWindow*) {
            return std::filesystem::exists(levels + "multilevels/" + SAVED_MULTILEVEL + ".xml");
        });
        steps.add(ARRIVE, [](KWindow* window) {
            EXPECT_FALSE(editor()->needClosingSaveWindow());
            programrun::requestWindowClose(window);
        });
        EXPECT_EQ(steps.run(GIVE_UP, "-editors").exitCode, 0);
    });
    ScreenInfo::install(nullptr);
    ASSERT_EQ(built, 0) << "building the level failed (its messages are above)";

    // The game alone plays the saved multilevel.
    ScreenInfo::install(&testScreen);
    ProgramSteps steps;
    steps.add(ARRIVE, [&](KWindow*) {
        EXPECT_EQ(editor(), nullptr) << "no editor without the switch";
        screen<GameWindow>("gamewindow")->setLevelsFolder(levels);
        DOZE::Window* levelSelect = DOZE::Manager::instance()->getChild("levelselect");
        levelSelect->setVisible(true);
        levelSelect->setAlwaysActive(true);
        PlayLevelWindow::transitionToLevel(levelSelect, SAVED_MULTILEVEL, 1, 1, false);
    });
    steps.waitUntil([](KWindow*) {
        const MultiLevel* multiLevel = screen<GameWindow>("gamewindow")->getMultiLevel();
        return multiLevel != nullptr && multiLevel->getNumLevels() == 3 &&
               multiLevel->getCurrentLevelIndex() >= 1;
    });
    steps.add(ARRIVE, [](KWindow* window) {
        const MultiLevel* multiLevel = screen<GameWindow>("gamewindow")->getMultiLevel();
        EXPECT_EQ(multiLevel->getLevel(0)->getFilename(), SAVED_LEVEL);
        EXPECT_EQ(multiLevel->getCurrentLevel()->getFilename(), STAGES[1]);
        programrun::requestWindowClose(window);
    });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
    ScreenInfo::install(nullptr);
    std::filesystem::remove_all(levels);
}

} // namespace

// The README's way to play a level of one's own, as a designer follows it on a real display:
// the program started with "-editors", File > New MultiLevel, MultiLevels > levels, Add with a
// typed new name, Ok, Layers > Add Layer, a goo start and entities painted, a second stage made
// the same way, File > Save MultiLevel As with a typed name; then File > Exit, the main menu's
// Play, developer mode ("blobdev"), the console (backquote) and loadLevel("name") play it, and
// the goo is in its first stage.
#include "editorprogramsteps.h"
#include "programrun.h"
#include "screentest.h"

#include "addlevelwindow.h"
#include "dozegraphicbutton.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozetogglebuttongroup.h"
#include "editornoticewindow.h"
#include "editortestsupport.h"
#include "elementengine.h"
#include "gamewindow.h"
#include "level.h"
#include "levelselect.h"
#include "mainmenu.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "savemultilevelwindow.h"
#include "toolpaint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using namespace editorsteps;

const char* const STAGES[] = {"myst1", "myst2"};
const std::string MULTILEVEL = "mymulti";
// Entities painted on each stage.
constexpr int ENTITIES = 3;

MultiLevelLevelsWindow* stagesWindow() { return editor()->getStagesDialog(); }
AddLevelWindow* addDialog() { return stagesWindow()->getAddLevelWindow(); }
SaveMultiLevelWindow* saveMultiDialog() { return editor()->getSaveMultiLevelDialog(); }
ToolPaint* paintTool()
{
    return dynamic_cast<ToolPaint*>(editor()->getTool(LevelEditor::TOOL_PAINT));
}
GameWindow* game() { return screen<GameWindow>("gamewindow"); }

// A click on a place of the level's editing area, right of the paint tool's lists.
void clickLevelAt(ProgramSteps& steps, int x, int y)
{
    steps.click([x, y] { return ProgramSteps::Point{x, y}; });
}

// MultiLevels > levels, Add, the name typed, Add; its row's button; Ok; Layers > Add Layer;
// then with the paint tool a goo start (on the first stage) and entities.
void makeStage(ProgramSteps& steps, int index)
{
    clickMenuItem(steps, LevelEditor::MULTILEVEL_LEVELS);
    steps.waitUntil([](KWindow*) { return settled(stagesWindow()); });
    clickButton(steps, [] { return stagesWindow()->getButton(MultiLevelLevelsWindow::ADD); });
    typeIntoFileWindow(steps, addDialog, STAGES[index]);
    steps.waitUntil([](KWindow*) { return !addDialog()->isVisible(); });
    clickButton(steps, [index] { return stagesWindow()->getLevelButtons()->getButton(index); });
    clickButton(steps, [] { return stagesWindow()->getButton(MultiLevelLevelsWindow::OK); });
    steps.waitUntil([index](KWindow*) {
        return !stagesWindow()->isVisible() && editor()->getCurrentLevelIndex() == index;
    });
    clickMenuItem(steps, LevelEditor::ADD_LAYER);
    chooseTool(steps, LevelEditor::TOOL_PAINT);
    if (index == 0) {
        clickButton(steps, [] { return paintTool()->getModeButton(ToolPaint::GOO_START); });
        clickLevelAt(steps, WIDTH - 220, HEIGHT / 2);
    }
    clickButton(steps, [] { return paintTool()->getModeButton(ToolPaint::ENTITY); });
    // The list's second row: a definition.
    steps.click([] {
        const DOZE::ListBox& list = *paintTool()->getEntityList();
        const int row = list.getContentHeight() / std::max(list.getNumItems(), 1);
        return ProgramSteps::Point{list.getLeft() + 20, list.getTop() + row + row / 2};
    });
    for (int i = 0; i < ENTITIES; ++i)
        clickLevelAt(steps, WIDTH - 320 + 50 * i, HEIGHT / 2 - 120);
    steps.add(ARRIVE, [index](KWindow*) {
        const Level* stage = editor()->getMultiLevel()->getLevel(index);
        EXPECT_EQ(stage->getElementEngine()->getNumElements(), ENTITIES + (index == 0 ? 1 : 0))
            << STAGES[index];
    });
}

TEST(LevelEditorReadmeEndToEnd, ATwoStageLevelMadeFromNothingIsSavedAndPlayed)
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, WIDTH, HEIGHT, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    const std::string levels = editortest::copyOfDemoLevels("readme_levels");

    const int run = programrun::runInChild([&] {
        ProgramSteps steps;
        steps.add(1, [&](KWindow*) { game()->setLevelsFolder(levels); });
        openLevelEditor(steps, levels);
        clickMenuItem(steps, LevelEditor::NEW_MULTILEVEL);
        steps.waitUntil([](KWindow*) { return editor()->getMultiLevel() != nullptr; });
        for (int i = 0; i < static_cast<int>(std::size(STAGES)); ++i)
            makeStage(steps, i);

        clickMenuItem(steps, LevelEditor::SAVE_MULTILEVEL_AS);
        typeIntoFileWindow(steps, saveMultiDialog, MULTILEVEL);
        steps.add(ARRIVE, [&](KWindow*) {
            EXPECT_FALSE(editor()->getNoticeDialog()->isVisible())
                << editor()->getNoticeDialog()->getMessage();
            for (const char* stage : STAGES) {
                EXPECT_TRUE(std::filesystem::exists(levels + stage + ".xml")) << stage;
                EXPECT_TRUE(std::filesystem::exists(levels + stage + ".bin")) << stage;
            }
            EXPECT_TRUE(std::filesystem::exists(levels + "multilevels/" + MULTILEVEL + ".xml"));
        });

        clickMenuItem(steps, LevelEditor::EXIT);
        steps.waitUntil([](KWindow*) { return settled(screen<MainMenu>(MainMenu::NAME)); });
        steps.click(
            [] { return ProgramSteps::centre(*screen<MainMenu>(MainMenu::NAME)->getPlayButton()); });
        steps.waitUntil([](KWindow*) { return settled(screen<LevelSelect>(LevelSelect::NAME)); });
        type(steps, "blobdev");
        steps.add(ProgramSteps::STEP,
                  [](KWindow* window) { screentest::tapKey(window, SDL_SCANCODE_GRAVE); });
        steps.waitUntil(
            [](KWindow*) { return DOZE::Manager::instance()->getConsolePromptOpen(); });
        type(steps, "loadLevel(\"" + MULTILEVEL + "\")");
        steps.add(ProgramSteps::STEP,
                  [](KWindow* window) { screentest::tapKey(window, SDL_SCANCODE_RETURN); });
        steps.waitUntil([](KWindow*) {
            return settled(game()) && game()->getMultiLevel() != nullptr &&
                   game()->getMultiLevel()->getFilename() == MULTILEVEL;
        });
        steps.add(ARRIVE, [](KWindow* window) {
            const MultiLevel* played = game()->getMultiLevel();
            ASSERT_EQ(played->getNumLevels(), 2);
            EXPECT_EQ(played->getCurrentLevel()->getFilename(), STAGES[0]);
            EXPECT_GE(game()->getNumGreyGoos(), 1) << "the goo is in the level";
            EXPECT_GT(played->getLevel(1)->getElementEngine()->getNumElements(), 0);
            programrun::requestWindowClose(window);
        });
        EXPECT_EQ(steps.run(GIVE_UP, "-editors").exitCode, 0);
    });
    ScreenInfo::install(nullptr);
    EXPECT_EQ(run, 0) << "the run failed (its messages are above)";
    std::filesystem::remove_all(levels);
}

} // namespace

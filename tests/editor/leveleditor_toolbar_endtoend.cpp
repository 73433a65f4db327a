// The level editor's buttons as a new user meets them at 800 x 600, on a real display: the
// editor opens on the demo level "bone1a" with its layers; a click at the centre of each
// tool-bar button, where the button is drawn, chooses that button's tool; in the path tool a
// click on "Remove Point" and then on "Add Point" leaves the tool adding points, and a click
// on the level adds one to the selected path; closing the window then asks the closing
// question, and its Don't Save quits. A multilevel of more stages than the screen has rows for
// shows its stages window on the screen below the menu bar, and a click on the scroll bar's arrow,
// where drawn, brings each further stage into reach. The main screens are compared with their
// stored pictures (GOO_UPDATE_REFERENCE rewrites them).
#include "editorprogramsteps.h"
#include "programrun.h"
#include "screentest.h"

#include "closinglevelsavewindow.h"
#include "dozegraphicbutton.h"
#include "dozemenubutton.h"
#include "dozepath.h"
#include "dozescrollable.h"
#include "dozetogglebuttongroup.h"
#include "editortestsupport.h"
#include "elementengine.h"
#include "elementpath.h"
#include "elementselection.h"
#include "leveleditor.h"
#include "multilevel.h"
#include "multilevellevelswindow.h"
#include "spritetoscreen.h"
#include "toolpaint.h"
#include "toolpath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace editorsteps;

constexpr int CHANNEL_TOLERANCE = 12;
// At most this share of a screen's pixels may differ from its stored picture.
constexpr double PIXEL_SHARE = 0.02;
const std::string REFERENCE_FOLDER = GOO_EDITOR_REFERENCE_DIR;
// Where on the screen the path gets its point: clear of every panel of the path tool.
const ProgramSteps::Point ADD_AT{WIDTH / 2 + 50, HEIGHT / 2};
// Stages of a multilevel longer than the screen, from the demo levels.
constexpr int MANY_STAGES = 24;
const char* const STAGES[] = {"bone1_stage1", "bone1_stage2", "bone1_stage3"};

MultiLevelLevelsWindow* stagesWindow() { return editor()->getStagesDialog(); }

ToolPath* pathTool() { return dynamic_cast<ToolPath*>(editor()->getTool(LevelEditor::TOOL_PATH)); }

void expectLooksLike(KWindow* window, const std::string& name)
{
    const screentest::Pixels picture = programrun::windowPicture(window, WIDTH, HEIGHT);
    ASSERT_FALSE(picture.empty()) << name << ": the window is not on the screen";
    const int differing = screentest::compareWithReference(
        picture, WIDTH, HEIGHT, REFERENCE_FOLDER + name + ".png", CHANNEL_TOLERANCE);
    EXPECT_GE(differing, 0) << name << ": no stored picture";
    EXPECT_LE(differing, WIDTH * HEIGHT * PIXEL_SHARE)
        << name << " differs from its stored picture";
}

// The picture's pixel differs from the editor's green background: something is drawn there.
bool drawnAt(KWindow* window, const ProgramSteps::Point& p)
{
    const screentest::Pixels picture = programrun::windowPicture(window, WIDTH, HEIGHT);
    if (picture.empty())
        return false;
    const std::size_t at = (static_cast<std::size_t>(p.y) * WIDTH + p.x) * 3;
    return !(picture[at] < 16 && picture[at + 1] > 240 && picture[at + 2] < 16);
}

// A click at the centre of the button, which must be drawn there, and the button it reaches.
void clickButton(ProgramSteps& steps, const std::function<DOZE::Window*()>& button)
{
    steps.add(ProgramSteps::STEP, [button](KWindow* window) {
        EXPECT_TRUE(drawnAt(window, ProgramSteps::centre(*button())))
            << "no button drawn at the centre of its rectangle";
    });
    steps.click([button] { return ProgramSteps::centre(*button()); });
}

// The program run in a child at the window's size on a copy of the demo levels: the editor
// opened, the steps the script adds, then the window closed and the closing question's Don't
// Save answered, which quits.
void runEditor(const std::string& levelsName, const std::function<void(ProgramSteps&)>& script)
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, WIDTH, HEIGHT, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    const std::string levels = editortest::copyOfDemoLevels(levelsName);

    const int run = programrun::runInChild([&] {
        ProgramSteps steps;
        openLevelEditor(steps, levels);
        script(steps);
        steps.add(ARRIVE, [](KWindow* window) { programrun::requestWindowClose(window); });
        steps.waitUntil(
            [](KWindow*) { return editor()->getClosingLevelSaveWindow()->isVisible(); });
        clickButton(steps,
                    [] { return editor()->getClosingLevelSaveWindow()->getDontSaveButton(); });
        EXPECT_EQ(steps.run(GIVE_UP, "-editors").exitCode, 0);
    });
    ScreenInfo::install(nullptr);
    EXPECT_EQ(run, 0) << "the run failed (its messages are above)";
    std::filesystem::remove_all(levels);
}

TEST(LevelEditorToolBarEndToEnd, EveryButtonIsReachedWhereItIsDrawn)
{
    runEditor("toolbar_levels", [](ProgramSteps& steps) {
        steps.add(ARRIVE, [](KWindow* window) {
            EXPECT_EQ(editor()->getCurrentFilename(), LevelEditor::FIRST_LEVEL);
            ASSERT_NE(editor()->getElementEngine(), nullptr);
            EXPECT_GT(editor()->getElementEngine()->getNumLayers(), 0);
            EXPECT_GE(editor()->getSelectedLayer(), 0);
            expectLooksLike(window, "leveleditor_paint");
        });
        for (int tool = 0; tool < LevelEditor::NUM_TOOLS; ++tool) {
            clickButton(steps, [tool] { return editor()->getToolBar()->getButton(tool); });
            steps.add(ARRIVE, [tool](KWindow*) {
                EXPECT_EQ(editor()->getToolBar()->getSelectedIndex(), tool);
                EXPECT_EQ(editor()->getCurrentTool(),
                          editor()->getTool(static_cast<LevelEditor::ToolKind>(tool)))
                    << "the click on tool button " << tool << " chose another tool";
            });
        }
        steps.add(ARRIVE, [](KWindow* window) { expectLooksLike(window, "leveleditor_ruler"); });

        // A new path on the selected layer, selected, then the path tool.
        auto path = std::make_shared<boost::shared_ptr<ElementPath>>();
        steps.add(ProgramSteps::STEP, [path](KWindow*) {
            path->reset(new ElementPath());
            (*path)->init();
            (*path)->setName("e2e_toolbar_route");
            const int layer = editor()->getSelectedLayer();
            editortest::addAtFront(*editor()->getElementEngine(), layer, *path);
            editor()->getSelection().clear();
            editor()->getSelection().add(*path, layer);
        });
        clickButton(steps,
                    [] { return editor()->getToolBar()->getButton(LevelEditor::TOOL_PATH); });
        clickButton(steps,
                    [] { return pathTool()->getModeGroup()->getButton(ToolPath::MODE_REMOVE); });
        steps.add(ARRIVE,
                  [](KWindow*) { EXPECT_EQ(pathTool()->getMode(), ToolPath::MODE_REMOVE); });
        clickButton(steps,
                    [] { return pathTool()->getModeGroup()->getButton(ToolPath::MODE_ADD); });
        steps.add(ARRIVE, [](KWindow* window) {
            EXPECT_EQ(pathTool()->getMode(), ToolPath::MODE_ADD)
                << "the click on \"Add Point\" chose another mode";
            expectLooksLike(window, "leveleditor_path");
        });
        steps.click([] { return ADD_AT; });
        steps.add(ARRIVE, [](KWindow* window) {
            EXPECT_EQ(editor()->getMenuItem(LevelEditor::UNDO)->getText(), "Undo Add Path Point");
            const ElementSelection& selection = editor()->getSelection();
            ASSERT_EQ(selection.elements.size(), 1u);
            const auto* edited = dynamic_cast<const ElementPath*>(selection.elements[0].get());
            ASSERT_NE(edited, nullptr);
            EXPECT_EQ(edited->getPath().getNumSplinePoints(), 1) << "no point added";
        });
        // The point is not saved: closing asks first.
    });
}

TEST(LevelEditorToolBarEndToEnd, EveryStageOfALongMultiLevelIsReached)
{
    runEditor("stages_levels", [](ProgramSteps& steps) {
        clickMenuItem(steps, LevelEditor::NEW_MULTILEVEL);
        steps.waitUntil([](KWindow*) { return editor()->getMultiLevel() != nullptr; });
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            for (int i = 0; i < MANY_STAGES; ++i)
                editor()->getMultiLevel()->addLevel(STAGES[i % std::size(STAGES)]);
            editor()->setCurrentLevelIndex(0);
        });
        clickMenuItem(steps, LevelEditor::MULTILEVEL_LEVELS);
        steps.waitUntil([](KWindow*) { return stagesWindow()->isVisible(); });
        steps.add(ARRIVE, [](KWindow* window) {
            ASSERT_EQ(stagesWindow()->getNumRows(), MANY_STAGES);
            EXPECT_LT(stagesWindow()->getNumShownRows(), MANY_STAGES);
            EXPECT_GE(stagesWindow()->getTop(), editor()->getMenuBarBottom())
                << "the menu bar hides the header";
            EXPECT_LE(stagesWindow()->getBottom(), HEIGHT) << "the window reaches off the screen";
            expectLooksLike(window, "leveleditor_stages");
        });
        for (int i = 0; i < MANY_STAGES; ++i)
            clickButton(steps, [] { return stagesWindow()->getRowScroller()->getDownButton(); });
        steps.add(ARRIVE, [](KWindow*) {
            EXPECT_EQ(stagesWindow()->getFirstShownRow() + stagesWindow()->getNumShownRows(),
                      MANY_STAGES)
                << "the arrow does not scroll to the last stage";
        });
        clickButton(steps,
                    [] { return stagesWindow()->getLevelButtons()->getButton(MANY_STAGES - 1); });
        steps.add(ARRIVE,
                  [](KWindow*) { EXPECT_EQ(editor()->getCurrentLevelIndex(), MANY_STAGES - 1); });
    });
}

} // namespace

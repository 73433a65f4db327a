// The level editor's buttons as a new user meets them at 800 x 600, on a real display: the
// editor opens on the demo level "bone1a" with its layers; a click at the centre of each
// tool-bar button, where the button is drawn, chooses that button's tool; in the path tool a
// click on "Remove Point" and then on "Add Point" leaves the tool adding points, and a click
// on the level adds one to the selected path; closing the window then asks the closing
// question, and its Don't Save quits. The main screens are compared with their stored
// pictures (GOO_UPDATE_REFERENCE rewrites them).
#include "editorprogramsteps.h"

#include "dozemenubutton.h"
#include "dozepath.h"
#include "dozetogglebuttongroup.h"
#include "editortestsupport.h"
#include "elementengine.h"
#include "elementpath.h"
#include "elementselection.h"
#include "leveleditor.h"
#include "spritetoscreen.h"
#include "toolpaint.h"
#include "toolpath.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace editorsteps;

// Where on the screen the path gets its point: clear of every panel of the path tool.
const ProgramSteps::Point ADD_AT{WIDTH / 2 + 50, HEIGHT / 2};

ToolPath* pathTool() { return dynamic_cast<ToolPath*>(editor()->getTool(LevelEditor::TOOL_PATH)); }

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

} // namespace

// Long names in the level editor as a designer meets them, in the program's window at 800 x
// 600 and 1024 x 768, on the software renderer and the one a player's machine picks: a layer
// of a 300-letter name is drawn within its button (the screen beside it stays as it was) and
// the pointer resting on it shows the whole name in a tooltip on the screen; with a wall
// chosen for the intersection tool, its panel leaves the layer list in reach, so that a click
// on a layer's box still hides the layer.
#include "editorprogramsteps.h"

#include "dozecheckbox.h"
#include "dozemanager.h"
#include "dozetogglebuttongroup.h"
#include "dozetooltip.h"
#include "dozevector2d.h"
#include "editortestsupport.h"
#include "elementengine.h"
#include "intersectioneditor.h"
#include "layer.h"
#include "toolintersection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace editorsteps;

const std::string LONG_NAME(300, 'W');
// Pixels that may change beside the button between two frames (the level's own motion).
constexpr double CHANGED_SHARE = 0.01;
// Updates the pointer rests on the button before its tooltip must show (0.7 seconds).
constexpr int TOOLTIP_WAIT = 600;
// Light enough for the tooltip's fill, in each channel.
constexpr int TOOLTIP_FILL = 200;

DOZE::Window* layerButton() { return editor()->getLayerList()->getButton(0); }

screentest::Pixels picture(KWindow* window, const Display& size)
{
    return programrun::windowPicture(window, size.width, size.height);
}

// The screen in the rows of the first layer's button, left of its visibility box.
screentest::Rect besideTheLayerList()
{
    const DOZE::Window& button = *layerButton();
    return {0, button.getTop(), editor()->getLayerBox(0)->getLeft(), button.getBottom()};
}

void walkLongNames(const Display& size)
{
    runEditor("longnames_levels", [size](ProgramSteps& steps) {
        auto before = std::make_shared<screentest::Pixels>();
        steps.add(ARRIVE, [before, size](KWindow* window) { *before = picture(window, size); });
        // A new layer (a change to ask about at the end) below the first one, renamed.
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            editor()->addLayer();
            editor()->getElementEngine()->getLayer(0)->setName(LONG_NAME);
            editor()->repopulateLayerListBox();
        });
        steps.add(ARRIVE, [before, size](KWindow* window) {
            const screentest::Pixels after = picture(window, size);
            ASSERT_FALSE(after.empty()) << "the window is not on the screen";
            const screentest::Rect beside = besideTheLayerList();
            const int area = (beside.x2 - beside.x1) * (beside.y2 - beside.y1);
            EXPECT_LE(screentest::differingPixels(*before, after, size.width, beside),
                      area * CHANGED_SHARE)
                << "the layer's name is drawn out of its button";
        });
        steps.moveTo([] { return ProgramSteps::centre(*layerButton()); });
        auto waited = std::make_shared<int>(0);
        steps.waitUntil([waited](KWindow*) {
            return DOZE::Manager::instance()->getTooltip()->isShowing() ||
                   ++*waited > TOOLTIP_WAIT;
        });
        steps.add(1, [size](KWindow* window) {
            const DOZE::Tooltip& tooltip = *DOZE::Manager::instance()->getTooltip();
            ASSERT_TRUE(tooltip.isShowing()) << "no tooltip on the layer's button";
            EXPECT_EQ(tooltip.getText(), LONG_NAME);
            const int left = tooltip.getX() - 1, right = tooltip.getX() + tooltip.getWidth() + 1;
            EXPECT_GE(left, 0);
            EXPECT_LE(right, size.width);
            EXPECT_LE(tooltip.getY() + tooltip.getHeight() + 1, size.height);
            const screentest::Pixels shown = picture(window, size);
            const int row = tooltip.getY() + tooltip.getHeight() / 2;
            for (const int x : {std::max(0, left + 2), std::min(size.width - 1, right - 3)}) {
                const std::size_t at = (static_cast<std::size_t>(row) * size.width + x) * 3;
                EXPECT_GT(shown[at], TOOLTIP_FILL) << "no tooltip drawn at " << x << "," << row;
            }
        });
        // A wall chosen, then the intersection tool, whose panel shows.
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            const auto wall = editortest::makeWall(DOZE::Vector2d(0, 0), 100, 100);
            editortest::addAtFront(*editor()->getElementEngine(), 0, wall);
            editor()->getSelection().clear();
            editor()->getSelection().add(wall, 0);
        });
        chooseTool(steps, LevelEditor::TOOL_INTERSECTION);
        steps.add(ARRIVE, [](KWindow*) {
            auto* tool = dynamic_cast<ToolIntersection*>(editor()->getCurrentTool());
            ASSERT_NE(tool, nullptr);
            EXPECT_TRUE(tool->getPanel()->isVisible());
        });
        for (int layer : {0, 1}) {
            auto wasVisible = std::make_shared<bool>();
            steps.add(1, [layer, wasVisible](KWindow*) {
                *wasVisible = editor()->getLayerBox(layer)->getSelected();
            });
            steps.click([layer] { return ProgramSteps::centre(*editor()->getLayerBox(layer)); });
            steps.add(ProgramSteps::STEP, [layer, wasVisible](KWindow*) {
                EXPECT_NE(editor()->getLayerBox(layer)->getSelected(), *wasVisible)
                    << "the click on layer " << layer << "'s box did not reach it";
            });
        }
    }, size);
}

TEST(LevelEditorLongNamesEndToEnd, SoftwareRenderer)
{
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        walkLongNames({width, height, programrun::Renderer::SOFTWARE});
    }
}

TEST(LevelEditorLongNamesEndToEnd, PlayersRenderer)
{
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        walkLongNames({width, height, programrun::Renderer::PLAYERS});
    }
}

} // namespace

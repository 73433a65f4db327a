// The goo start as a level builder places it at 800 x 600, on a display of its own: in the
// paint tool's "Goo Start" mode the start's picture follows the pointer, a click places a
// start there, and the placed start is drawn with the same picture at the same size once the
// pointer has left; the "Wall" mode, which previews nothing, is the picture to compare with.
// The editor works on a new level of one layer, so that what is drawn at the pointer is the
// start alone.
#include "editorprogramsteps.h"

#include "dozetogglebuttongroup.h"
#include "element.h"
#include "elementengine.h"
#include "elementgoostart.h"
#include "programrun.h"
#include "spritetoscreen.h"
#include "toolpaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace editorsteps;

// Two spots clear of the paint tool's panels.
const ProgramSteps::Point FIRST{450, 280};
const ProgramSteps::Point SECOND{450, 440};
// A pixel counts as drawn over when a channel differs by more than this.
constexpr int CHANNEL_TOLERANCE = 24;
// The inner half of the start's disc is drawn over almost whole; a ring just outside it not.
constexpr double INNER = 0.5;
constexpr double RING_FROM = 1.2;
constexpr double RING_TO = 1.5;
constexpr double MOSTLY = 0.75;
constexpr double HARDLY = 0.05;

ToolPaint* paintTool()
{
    return dynamic_cast<ToolPaint*>(editor()->getTool(LevelEditor::TOOL_PAINT));
}

void chooseMode(ProgramSteps& steps, ToolPaint::Mode mode)
{
    steps.click(
        [mode] { return ProgramSteps::centre(*paintTool()->getModeButtons()->getButton(mode)); });
    steps.add(ARRIVE, [mode](KWindow*) { ASSERT_EQ(paintTool()->getMode(), mode); });
}

// A new start's radius in screen pixels on the selected layer.
double startRadius()
{
    SpriteToScreen view;
    editor()->setViewToSelectedLayer(view);
    return view.spriteToScreenWidth(ElementGooStart::DEFAULT_WIDTH) / 2.0;
}

// The share of the pixels between the two distances from the point (in radii) that differ
// from the same pixels of the picture before.
double changedShare(const screentest::Pixels& now, const screentest::Pixels& before,
                    const ProgramSteps::Point& at, double from, double to)
{
    const double radius = startRadius();
    int counted = 0, changed = 0;
    const int reach = static_cast<int>(std::ceil(radius * to));
    for (int y = at.y - reach; y <= at.y + reach; ++y)
        for (int x = at.x - reach; x <= at.x + reach; ++x) {
            const double distance = std::hypot(x - at.x, y - at.y) / radius;
            if (distance < from || distance >= to || x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT)
                continue;
            ++counted;
            const std::size_t i = (static_cast<std::size_t>(y) * WIDTH + x) * 3;
            for (int c = 0; c < 3; ++c)
                if (std::abs(now[i + c] - before[i + c]) > CHANNEL_TOLERANCE) {
                    ++changed;
                    break;
                }
        }
    return counted > 0 ? static_cast<double>(changed) / counted : 0.0;
}

// The start's disc is drawn at the point and nothing around it.
void expectStartAt(const screentest::Pixels& now, const screentest::Pixels& before,
                   const ProgramSteps::Point& at, const char* what)
{
    EXPECT_GE(changedShare(now, before, at, 0.0, INNER), MOSTLY)
        << what << ": no start's picture at " << at.x << "," << at.y;
    EXPECT_LE(changedShare(now, before, at, RING_FROM, RING_TO), HARDLY)
        << what << ": more than the start's size is drawn at " << at.x << "," << at.y;
}

TEST(LevelEditorGooStartEndToEnd, TheStartsPictureFollowsThePointerAndStaysWhereItIsPlaced)
{
    runEditor("goostart_levels", [](ProgramSteps& steps) {
        steps.add(ProgramSteps::STEP, [](KWindow*) {
            editor()->newLevel();
            editor()->addLayer();
            editor()->setSelectedLayer(0);
            ASSERT_NE(editor()->getElementEngine(), nullptr);
            ASSERT_EQ(editor()->getElementEngine()->getNumLayers(), 1);
        });
        chooseTool(steps, LevelEditor::TOOL_PAINT);
        chooseMode(steps, ToolPaint::WALL);
        // The empty stretch with nothing previewed, the pointer on the mode buttons.
        auto before = std::make_shared<screentest::Pixels>();
        steps.add(ARRIVE, [before](KWindow* window) {
            *before = programrun::windowPicture(window, WIDTH, HEIGHT);
            ASSERT_FALSE(before->empty());
        });

        chooseMode(steps, ToolPaint::GOO_START);
        auto preview = std::make_shared<screentest::Pixels>();
        steps.moveTo([] { return FIRST; });
        steps.add(ARRIVE, [before, preview](KWindow* window) {
            *preview = programrun::windowPicture(window, WIDTH, HEIGHT);
            ASSERT_FALSE(preview->empty());
            expectStartAt(*preview, *before, FIRST, "the preview");
        });
        steps.moveTo([] { return SECOND; });
        steps.add(ARRIVE, [before](KWindow* window) {
            const screentest::Pixels now = programrun::windowPicture(window, WIDTH, HEIGHT);
            ASSERT_FALSE(now.empty());
            expectStartAt(now, *before, SECOND, "the preview moved");
            EXPECT_LE(changedShare(now, *before, FIRST, 0.0, RING_TO), HARDLY)
                << "the preview stayed behind where the pointer left";
        });

        steps.click([] { return FIRST; });
        steps.add(ARRIVE, [](KWindow*) {
            SpriteToScreen view;
            editor()->setViewToSelectedLayer(view);
            const DOZE::Vector2d at(view.screenToSpriteX(FIRST.x), view.screenToSpriteY(FIRST.y));
            std::vector<boost::shared_ptr<Element>> found;
            editor()->getElementEngine()->getElementsAt(at, editor()->getSelectedLayer(), 1.0,
                                                        false, found);
            int starts = 0;
            for (const auto& element : found)
                starts += element->getElementType() == Element::TYPE_GOO_START ? 1 : 0;
            EXPECT_EQ(starts, 1) << "no goo start placed at the click";
        });
        chooseMode(steps, ToolPaint::WALL);
        steps.add(ARRIVE, [before, preview](KWindow* window) {
            const screentest::Pixels now = programrun::windowPicture(window, WIDTH, HEIGHT);
            ASSERT_FALSE(now.empty());
            expectStartAt(now, *before, FIRST, "the placed start");
            EXPECT_LE(changedShare(now, *preview, FIRST, 0.0, RING_TO), HARDLY)
                << "the placed start is drawn otherwise than its preview";
        });
    });
}

} // namespace

// The ruler driven by the mouse in the program's level editor: a drag lays it out, a click
// moves only its start, its reading follows the level's scale, and its points outlive a
// switch of tools.
#include "leveleditortest.h"

#include "dozecheckbox.h"
#include "dozetogglebuttongroup.h"
#include "level.h"
#include "leveleditor.h"
#include "spritecamera.h"
#include "toolruler.h"
#include "unitconverter.h"

#include <cmath>

namespace {

// A LevelEditorTest fixture with the ruler chosen from the tool bar and the camera fixed, so that
// each pixel maps to one known sprite point.
class ToolRulerTest : public LevelEditorTest {
protected:
    void SetUp() override
    {
        LevelEditorTest::SetUp();
        if (HasFatalFailure())
            return;
        // The camera is set to the origin at zoom 1. The desired zoom is set too, so the zoom does
        // not move between frames and change the pixel-to-sprite mapping.
        editor->getSpriteCamera()->setPos(DOZE::Vector2d(0.0, 0.0));
        editor->getSpriteCamera()->setZoom(1.0);
        editor->getSpriteCamera()->setDesiredZoom(1.0);
        chooseTool(LevelEditor::TOOL_RULER);
        ruler = dynamic_cast<ToolRuler*>(editor->getCurrentTool());
        ASSERT_NE(ruler, nullptr) << "the tool bar chose the ruler";
    }
    void chooseTool(int kind) { clickCentre(*editor->getToolBar()->getButton(kind)); }
    // This converts a screen pixel the way the editor does, so the expected points match the
    // tool's own conversion exactly.
    DOZE::Vector2d sprite(int x, int y) const
    {
        return DOZE::Vector2d(editor->screenToSpriteCurrentLayerX(x),
                              editor->screenToSpriteCurrentLayerY(y));
    }

    ToolRuler* ruler = nullptr;
};

TEST_F(ToolRulerTest, ADragLaysTheRulerAndItsReadingFollowsTheLevelScale)
{
    EXPECT_TRUE(ruler->getAlwaysShowBox()->isVisible());
    EXPECT_FALSE(ruler->getAlwaysShowBox()->getSelected());
    drag(300, 300, 600, 400);
    const DOZE::Vector2d start = sprite(300, 300), end = sprite(600, 400);
    EXPECT_EQ(ruler->getStart().x, start.x);
    EXPECT_EQ(ruler->getStart().y, start.y);
    EXPECT_EQ(ruler->getEnd().x, end.x);
    EXPECT_EQ(ruler->getEnd().y, end.y);

    // The reading is the sprite length times metres per pixel. At scale 0.01, a drag of length
    // 316.2 reads as 3.162 metres.
    for (double scale : {1.0, 0.01}) {
        editor->getLevel()->setMeterPerPix(scale);
        const double length = std::hypot(end.x - start.x, end.y - start.y) * scale;
        EXPECT_EQ(ruler->getReading(), UnitConverter::instance()->metersToDisplay(length, true));
    }

    // The pointer is moved to the spot in a frame of its own before the click, so the press
    // happens where the pointer already is.
    frame(350, 250, false);
    click(350, 250);
    EXPECT_EQ(ruler->getStart().x, sprite(350, 250).x) << "a click moves the start";
    EXPECT_EQ(ruler->getEnd().x, end.x) << "and leaves the end";

    // Switching tools hides the ruler's box but keeps its start and end.
    chooseTool(LevelEditor::TOOL_SELECT);
    EXPECT_FALSE(ruler->getAlwaysShowBox()->isVisible());
    EXPECT_EQ(ruler->getEnd().y, end.y) << "the points outlive a switch of tools";
}

} // namespace

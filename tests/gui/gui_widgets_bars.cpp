// Progress bars and check boxes: ratio clamping, the smoothed bar that never overshoots,
// bar widths, and check boxes toggled by scripted clicks.
#include "gui_widgets_support.h"

#include "dozecheckbox.h"
#include "dozefont.h"
#include "dozegraphicprogressbar.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozeprogressbar.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using widgettest::FRAME_SECONDS;
using widgettest::Recorder;

// A point clear of every widget these tests place, for frames where the mouse must not matter.
constexpr int OUTSIDE_X = 700, OUTSIDE_Y = 550;

// `makeBar` places a 20-pixel-high bar of the given width at (100, 100) and passes its ownership
// to `add`, keeping a raw pointer for the test.
class Bars : public widgettest::WidgetTest {
protected:
    DOZE::ProgressBar* makeBar(int width)
    {
        auto made = std::make_unique<DOZE::ProgressBar>();
        made->setPixAlPos(100, 100);
        made->setPixSize(width, 20);
        return add(std::move(made));
    }
};

// Both setters clamp to [0, 1]: 1.5 becomes 1, -2 becomes 0 and 0.3 is kept. No screen is needed
// for this.
TEST_F(Bars, RatiosAreClampedToTheUnitRange)
{
    DOZE::ProgressBar bar;
    const double cases[][2] = {{1.5, 1.0}, {-2.0, 0.0}, {0.3, 0.3}};
    for (const auto& c : cases) {
        bar.setActualRatioFull(c[0]);
        EXPECT_DOUBLE_EQ(bar.getActualRatioFull(), c[1]);
        bar.setActualDisplayRatioFull(c[0]);
        EXPECT_DOUBLE_EQ(bar.getDisplayRatioFull(), c[1]);
    }
}

// The bar glides up to 1 and then back down to 0, and the check is the same in both directions.
// For example, going from 0 to 1 the first step moves at 4 x 1 + 0.1 = 4.1 per second.
TEST_F(Bars, SmoothBarGlidesWithoutOvershootingEitherWay)
{
    DOZE::ProgressBar* bar = makeBar(200);
    for (double target : {1.0, 0.0}) {
        const double start = bar->getDisplayRatioFull();
        bar->setActualRatioFull(target);
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        // The first step: four times the difference plus 0.1, per second.
        const double difference = target - start;
        const double firstSpeed = difference * 4 + (difference >= 0 ? 0.1 : -0.1);
        EXPECT_NEAR(bar->getDisplayRatioFull(), start + firstSpeed * FRAME_SECONDS, 1e-9);
        double previous = bar->getDisplayRatioFull();
        int frames = 1;
        // The bar must land exactly on the target, since the loop compares with `!=`. The cap of
        // 200 frames stops the loop if it never lands there.
        while (bar->getDisplayRatioFull() != target && frames < 200) {
            frame(OUTSIDE_X, OUTSIDE_Y, false);
            const double now = bar->getDisplayRatioFull();
            // Multiplying by (target - start) makes these sign checks hold in both directions: a
            // positive step towards the target and no crossing of it.
            EXPECT_GT((now - previous) * (target - start), 0.0) << "moves towards the target";
            EXPECT_GE((target - now) * (target - start), 0.0) << "never past the target";
            previous = now;
            ++frames;
        }
        EXPECT_EQ(bar->getDisplayRatioFull(), target);
        EXPECT_LT(frames, 200);
    }
}

TEST_F(Bars, SteppedBarJumpsAndBarWidthRounds)
{
    DOZE::ProgressBar* bar = makeBar(201);
    bar->setSmooth(false);
    bar->setActualRatioFull(0.5);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_DOUBLE_EQ(bar->getDisplayRatioFull(), 0.5);
    EXPECT_EQ(bar->getBarWidth(), 101) << "100.5 rounds up";
    EXPECT_EQ(bar->getMaxBarWidth(), 201);
}

// None of these cells exist. The maximum width is still 300 - 12 - 4 = 284, of which half is 142,
// and the frame and draw calls still run with nothing to draw.
TEST_F(Bars, GraphicBarWithUnknownCellsDrawsNothingAndKeepsItsGeometry)
{
    auto made = std::make_unique<DOZE::GraphicProgressBar>("nope_l", "nope_m", "nope_r", "", "",
                                                           "", 12, 3, -4);
    made->setPixSize(300, 30);
    DOZE::GraphicProgressBar* bar = add(std::move(made));
    bar->setActualDisplayRatioFull(0.5);
    EXPECT_EQ(bar->getMaxBarWidth(), 300 - 12 - 4);
    EXPECT_EQ(bar->getBarWidth(), 142);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    widgettest::manager()->draw();
}

// Reads the real sizes of the end and middle cells, then draws a row of each length and measures
// how far the painted pixels reach.
TEST_F(Bars, GraphicBarRowSpansItsLengthAndShortRowsShareItBetweenTheEnds)
{
    const char* names[] = {"growthbar_progress_bar_left", "growthbar_progress_bar_middle",
                           "growthbar_progress_bar_right"};
    int widths[3] = {0, 0, 0};
    int height = 0;
    for (int i = 0; i < 3; ++i) {
        const DOZE::ImageMapCellPair* cell = DOZE::ImageMaps::instance()->getPair(names[i]);
        ASSERT_NE(cell, nullptr) << names[i];
        cell->setCell();
        widths[i] = cell->imageMap->getCellWidth();
        height = cell->imageMap->getCellHeight();
    }
    // `ends` is the width of both end caps. Asserting it is over 10 makes the length 10 below a
    // row too short for both ends.
    const int ends = widths[0] + widths[2];
    ASSERT_GT(ends, 10);
    constexpr int X = 100, Y = 300, MAX = 200;
    auto made = std::make_unique<DOZE::GraphicProgressBar>(names[0], names[1], names[2], "", "",
                                                           "", 0, 0, 0);
    made->setPixAlPos(X, Y);
    made->setPixSize(MAX, height);
    made->setSmooth(false);
    DOZE::GraphicProgressBar* bar = add(std::move(made));
    // Painted pixels along the row through the middle of the cells.
    const auto extent = [&] {
        std::pair<int, int> painted{-1, -1};
        for (int x = X - 20; x < X + MAX + 20; ++x)
            if (pixel(x, Y + height / 2) != widgettest::Rgba{0, 0, 0}) {
                if (painted.first < 0)
                    painted.first = x;
                painted.second = x;
            }
        return painted;
    };
    // Long rows, a row exactly as long as its ends, and rows too short for both ends.
    for (int length : {MAX, ends + 7, ends, 10, ends - 1}) {
        bar->setActualRatioFull(static_cast<double>(length) / MAX);
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        ASSERT_EQ(bar->getBarWidth(), length);
        drawFrame();
        int shown = length;
        // For example, with length `ends - 1` the shortfall is 1. The left end gives up 1 / 2 = 0
        // pixels and the right end gives up 1, so the painted span is still `ends - 1` pixels. The
        // clamps keep either end from going below zero.
        if (length < ends) {
            // Each end gives up half the shortfall, the left end the smaller half.
            const int over = ends - length;
            const int left = std::clamp(widths[0] - over / 2, 0, 1000);
            const int right = std::clamp(widths[2] - over + over / 2, 0, 1000);
            shown = left + right;
        }
        EXPECT_EQ(extent(), std::make_pair(X, X + shown - 1)) << "length " << length;
    }
}

// --- Check boxes ---

class CheckBoxes : public widgettest::WidgetTest {
protected:
    // Places a labelled box at (100, 100) that reports to the recorder, and runs one frame so its
    // size and position are settled before the test measures it.
    DOZE::CheckBox* makeBox(int style)
    {
        auto made = std::make_unique<DOZE::CheckBox>(style);
        made->setPixAlPos(100, 100);
        made->setText("Sound effects");
        made->setListener(&recorder);
        DOZE::CheckBox* box = add(std::move(made));
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        return box;
    }

    Recorder recorder;
};

// Clicking 5 pixels in from the left, at mid height, hits the box. Each click flips the check and
// sends a press and a release. `setSelected` from code sends nothing.
TEST_F(CheckBoxes, EachClickFlipsTheCheckAndTellsTheOwner)
{
    DOZE::CheckBox* box = makeBox(0);
    const int x = box->getLeft() + 5, y = box->getTop() + box->getPixHeight() / 2;
    click(x, y);
    EXPECT_TRUE(box->getSelected());
    EXPECT_EQ(recorder.take(), "pressed released");
    click(x, y);
    EXPECT_FALSE(box->getSelected());
    EXPECT_EQ(recorder.take(), "pressed released");
    box->setSelected(true);
    EXPECT_TRUE(box->getSelected());
    EXPECT_EQ(recorder.take(), "");
}

// Style 0 uses the big up cell and style 1 the small one. The width is the label, plus the cell,
// plus a 4-pixel gap, and the height is the taller of the font and the cell. Each box is hidden
// before the next one is made at the same place.
TEST_F(CheckBoxes, SizeIsTheBoxCellTheGapAndTheLabel)
{
    const struct {
        int style;
        const char* upCell;
    } styles[] = {{0, "gui_checkbox_up_big"}, {1, "gui_checkbox_up"}};
    for (const auto& s : styles) {
        const DOZE::ImageMapCellPair* cell = DOZE::ImageMaps::instance()->getPair(s.upCell);
        ASSERT_NE(cell, nullptr) << s.upCell;
        cell->setCell();
        const int cellWidth = cell->imageMap->getCellWidth();
        const int cellHeight = cell->imageMap->getCellHeight();
        DOZE::CheckBox* box = makeBox(s.style);
        const DOZE::Font* font = box->getFont();
        EXPECT_EQ(box->getPixWidth(), font->getStringWidth("Sound effects") + cellWidth + 4);
        EXPECT_EQ(box->getPixHeight(), std::max(font->getHeightPix(), cellHeight));
        box->setVisible(false);
    }
}

// Draws the label in white and keeps the check selected, so only disabling changes how bright it
// is.
TEST_F(CheckBoxes, DisabledBoxDrawsItsLabelAtHalfAlpha)
{
    DOZE::CheckBox* box = makeBox(0);
    box->setColour(1.0f, 1.0f, 1.0f, 1.0f);
    box->setSelected(true);
    // The brightest red of the label, right of the box cell.
    const auto brightestLabel = [&] {
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        drawFrame();
        int brightest = 0;
        // The label is taken to be the rightmost run of the box, one string width wide.
        const int labelLeft = box->getRight() - box->getFont()->getStringWidth("Sound effects");
        for (int y = box->getTop(); y < box->getBottom(); ++y)
            for (int x = labelLeft; x < box->getRight(); ++x)
                brightest = std::max(brightest, pixel(x, y).r);
        return brightest;
    };
    // At full strength the brightest red must be over 200; after disabling it must be about half
    // of that, within an eighth.
    const int enabled = brightestLabel();
    ASSERT_GT(enabled, 200);
    box->disable();
    ASSERT_FALSE(box->isEnabled());
    // Renderers round blended text differently; full alpha would stay at `enabled`.
    EXPECT_NEAR(brightestLabel(), enabled / 2, enabled / 8);
    // Disabling does not clear the check.
    EXPECT_TRUE(box->getSelected());
}

} // namespace

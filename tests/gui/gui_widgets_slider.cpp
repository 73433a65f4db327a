// Sliders under scripted drags: travel, value, the cancelling distance, track drags,
// reporting and disabling; and the group boxes that hold them.
#include "gui_widgets_support.h"

#include "dozegraphicbutton.h"
#include "dozegraphicgroupbox.h"
#include "dozegroupbox.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozeslider.h"

#include <cmath>
#include <memory>

namespace {

using widgettest::Recorder;

// The slider's top-left corner on screen.
constexpr int LEFT = 200, TOP = 300;

class Sliders : public widgettest::WidgetTest {
protected:
    // The value is set before the slider is added. One frame then lays it out, and take() clears
    // anything reported so far, so each test sees only its own calls.
    DOZE::Slider* makeSlider(double value)
    {
        auto made = std::make_unique<DOZE::Slider>(DOZE::Slider::SMALL);
        made->setPixAlPos(LEFT, TOP);
        made->setSliderValue(value);
        made->setListener(&recorder);
        DOZE::Slider* slider = add(std::move(made));
        frame(0, 0, false);
        recorder.take();
        return slider;
    }

    // The thumb's centre on screen.
    int thumbX(const DOZE::Slider* s) const { return s->getThumb()->getLeft() + thumbW(s) / 2; }
    int thumbY(const DOZE::Slider* s) const
    {
        return s->getThumb()->getTop() + s->getThumb()->getPixHeight() / 2;
    }
    int thumbW(const DOZE::Slider* s) const { return s->getThumb()->getPixWidth(); }
    // Pixels of travel: the width less the thumb, the right pad (-6) and the left pad (5).
    int travel(const DOZE::Slider* s) const { return 100 - (thumbW(s) - 6 + 5); }

    // A drag frame beyond the window: the manager's mouse checks with that point, then the
    // tree's update.
    void dragTo(int x, int y)
    {
        // Points below the window can't be reached by moving the real pointer, which frame
        // requires, so the mouse messages go straight to the manager.
        widgettest::manager()->sendMouseMessages(x, y, true);
        root()->update();
    }

    Recorder recorder;
};

// The thumb's x is the left pad plus the rounded travel share. With a 20-wide thumb, travel is 100
// - 19 = 81, and value 0.25 gives 5 + round(20.25) = 25.
TEST_F(Sliders, ThumbTravelsFromTheLeftPadByTheValue)
{
    const double values[] = {0.0, 0.25, 1.0};
    for (double value : values) {
        DOZE::Slider* slider = makeSlider(value);
        ASSERT_GT(thumbW(slider), 0);
        EXPECT_EQ(slider->getTravel(), travel(slider));
        EXPECT_EQ(slider->getThumb()->getPixPosX(),
                  5 + static_cast<int>(std::floor(travel(slider) * value + 0.5)))
            << "value " << value;
        slider->setVisible(false);
    }
}

TEST_F(Sliders, DraggingTheThumbMovesTheValueAndFarAwayCancelsIt)
{
    DOZE::Slider* slider = makeSlider(0.25);
    const int x = thumbX(slider);
    const int y = thumbY(slider);
    // The value the thumb's whole-pixel place stands for.
    const double atPress = (slider->getThumb()->getPixPosX() - 5.0) / travel(slider);
    frame(x, y, true);
    EXPECT_NEAR(slider->getSliderValue(), atPress, 1e-9);
    frame(x + 20, y, true);
    const double dragged = atPress + 20.0 / travel(slider);
    EXPECT_NEAR(slider->getSliderValue(), dragged, 1e-9);

    // 1001 pixels below the slider's top returns to the value of the press; 1000 does not.
    dragTo(x + 20, TOP + 1001);
    EXPECT_NEAR(slider->getSliderValue(), atPress, 1e-9);
    dragTo(x + 20, TOP + 1000);
    EXPECT_NEAR(slider->getSliderValue(), dragged, 1e-9);

    // Far right of the slider clamps the value to 1; far left clamps it to 0.
    frame(LEFT + 500, y, true);
    EXPECT_DOUBLE_EQ(slider->getSliderValue(), 1.0);
    frame(LEFT - 150, y, true);
    EXPECT_DOUBLE_EQ(slider->getSliderValue(), 0.0);
    frame(LEFT - 150, y, false);
}

TEST_F(Sliders, PressOnTheTrackBringsTheThumbsCentreUnderThePointer)
{
    DOZE::Slider* slider = makeSlider(0.0);
    const int pointer = LEFT + 70;
    frame(pointer, thumbY(slider), true);
    // Subtracting half the thumb and the left pad puts the thumb's centre under the pointer, 70
    // pixels in.
    const double expected = (70.0 - thumbW(slider) / 2 - 5) / travel(slider);
    EXPECT_NEAR(slider->getSliderValue(), expected, 1e-9);
    frame(pointer, thumbY(slider), false);
    EXPECT_EQ(recorder.take(), "slider");
    // Within one pixel, since both the half thumb width and the value-to-pixel step round.
    EXPECT_NEAR(thumbX(slider), pointer, 1);
}

// Values the program sets are clamped into 0..1 at once but reported only in the next update.
// Setting a value equal to the stored one reports nothing.
TEST_F(Sliders, ValueSetByTheProgramIsClampedAndReportedOnce)
{
    DOZE::Slider* slider = makeSlider(0.5);
    const struct {
        double set;
        double stored;
        const char* calls;
    } steps[] = {{1.7, 1.0, "slider"}, {1.0, 1.0, ""}, {-3.0, 0.0, "slider"}};
    for (const auto& step : steps) {
        slider->setSliderValue(step.set);
        EXPECT_DOUBLE_EQ(slider->getSliderValue(), step.stored);
        EXPECT_EQ(recorder.take(), "") << "reported before the update";
        frame(0, 0, false);
        EXPECT_EQ(recorder.take(), step.calls) << "set " << step.set;
    }
}

TEST_F(Sliders, DisabledSliderIgnoresTrackDragsAndDisablesItsThumb)
{
    DOZE::Slider* slider = makeSlider(0.5);
    slider->disable();
    // Disabling reaches the thumb only at the next update.
    EXPECT_TRUE(slider->getThumb()->isEnabled());
    frame(0, 0, false);
    EXPECT_FALSE(slider->getThumb()->isEnabled());
    // A press near the track's left end, then a drag to 90: with the slider disabled, the value
    // must stay 0.5.
    frame(LEFT + 2, thumbY(slider), true);
    frame(LEFT + 90, thumbY(slider), true);
    frame(LEFT + 90, thumbY(slider), false);
    EXPECT_DOUBLE_EQ(slider->getSliderValue(), 0.5);
    slider->enable();
    frame(0, 0, false);
    EXPECT_TRUE(slider->getThumb()->isEnabled());
}

TEST_F(Sliders, DisabledSliderDrawsItsTrackAtHalfAlpha)
{
    DOZE::Slider* slider = makeSlider(1.0);
    const DOZE::ImageMapCellPair* leftCell =
        DOZE::ImageMaps::instance()->getPair("gui_small_slider_left");
    leftCell->setCell();
    const int cellWidth = leftCell->imageMap->getCellWidth();
    // The thumb at value 1 sits right of the left cell, so the scanned pixels are track only.
    ASSERT_LT(cellWidth, slider->getThumb()->getPixPosX()) << "the thumb is clear of it";

    // The brightest pixel of the track's left cell, enabled.
    drawFrame();
    int bestX = LEFT, bestY = TOP;
    for (int y = TOP; y < TOP + slider->getPixHeight(); ++y) {
        for (int x = LEFT; x < LEFT + cellWidth; ++x) {
            const widgettest::Rgba p = pixel(x, y), best = pixel(bestX, bestY);
            if (p.r + p.g + p.b > best.r + best.g + best.b) {
                bestX = x;
                bestY = y;
            }
        }
    }
    const widgettest::Rgba enabled = pixel(bestX, bestY);
    // A bright enough pixel makes the halving larger than the tolerance of 2.
    ASSERT_GT(enabled.r + enabled.g + enabled.b, 150);

    slider->disable();
    drawFrame();
    const widgettest::Rgba disabled = pixel(bestX, bestY);
    EXPECT_NEAR(disabled.r, enabled.r * 0.5, 2);
    EXPECT_NEAR(disabled.g, enabled.g * 0.5, 2);
    EXPECT_NEAR(disabled.b, enabled.b * 0.5, 2);
}

TEST_F(Sliders, FlatGraphicGroupBoxFillsInsideItsInsets)
{
    auto made = std::make_unique<DOZE::GraphicGroupBox>(0);
    made->setPixAlPos(LEFT, TOP);
    made->setPixSize(200, 120);
    add(std::move(made));
    frame(0, 0, false);
    drawFrame();
    // Fill colour 0.55, 0.56, 0.73, as bytes: value × 255.999 truncated.
    const auto byte = [](double v) { return static_cast<int>(v * 255.999); };
    const widgettest::Rgba centre = pixel(LEFT + 100, TOP + 60);
    EXPECT_NEAR(centre.r, byte(0.55), 1);
    EXPECT_NEAR(centre.g, byte(0.56), 1);
    EXPECT_NEAR(centre.b, byte(0.73), 1);
}

TEST_F(Sliders, GroupBoxHoldsItsChildrenInAnInsetContentWindow)
{
    auto made = std::make_unique<DOZE::GroupBox>();
    made->setPixAlPos(50, 60);
    made->setPixSize(300, 200);
    DOZE::GroupBox* box = add(std::move(made));
    auto child = std::make_unique<DOZE::Window>();
    child->setPixAlPos(10, 20);
    child->setPixSize(30, 30);
    box->addWindow(child.get());
    frame(0, 0, false);
    EXPECT_EQ(child->getParent(), box->getContent());
    // The content window is inset 1 pixel on every side: the child lands at 50 + 1 + 10, and the
    // content is 300 - 2 by 200 - 2.
    EXPECT_EQ(child->getLeft(), 50 + 1 + 10);
    EXPECT_EQ(child->getTop(), 60 + 1 + 20);
    EXPECT_EQ(box->getContent()->getPixWidth(), 298);
    EXPECT_EQ(box->getContent()->getPixHeight(), 198);
    // The child's unique_ptr frees it when the test ends, so it is detached from the content
    // first.
    box->getContent()->removeWindow(child.get());
}

} // namespace

// Scrolled areas under scripted drags, clicks and the wheel: bar layout, thumb drags,
// paging with repeat, arrow buttons, line snapping of text boxes, and the touch scroll
// area's drag, springs, momentum and snap points.
#include "gui_widgets_support.h"

#include "dozefont.h"
#include "dozegraphicbutton.h"
#include "dozebutton.h"
#include "dozemanager.h"
#include "dozescrollable.h"
#include "dozetextbox.h"
#include "dozetimer.h"
#include "dozetouchscrollarea.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// Every area's top-left corner on screen; pointer positions in the tests add widget-local offsets
// to these.
constexpr int LEFT = 100, TOP = 100;
// A point away from every area: frames sent there let the widgets update with no pointer over
// them.
constexpr int OUTSIDE_X = 700, OUTSIDE_Y = 550;

// Rounds to the nearest whole number with halves going up, e.g. 2.5 gives 3 and -2.5 gives -2, to
// predict the widget's whole-pixel thumb lengths and offsets.
int roundHalfUp(double x)
{
    return static_cast<int>(std::floor(x + 0.5));
}

class Scrolling : public widgettest::WidgetTest {
protected:
    // The sizes are set before the area is added, and one frame runs afterwards so the bars and
    // view sizes are laid out before a test reads them.
    DOZE::Scrollable* makeArea(int width, int height, int contentWidth, int contentHeight)
    {
        auto made = std::make_unique<DOZE::Scrollable>();
        made->setPixAlPos(LEFT, TOP);
        made->setPixSize(width, height);
        made->setContentWidth(contentWidth);
        made->setContentHeight(contentHeight);
        DOZE::Scrollable* area = add(std::move(made));
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        return area;
    }

    // Sizes of the arrow pictures: the vertical bar is as wide as the up arrow, the
    // horizontal bar as high as the left arrow.
    int barWidth(const DOZE::Scrollable* a) const { return a->getUpButton()->getPixWidth(); }
    int barHeight(const DOZE::Scrollable* a) const { return a->getLeftButton()->getPixHeight(); }
    // The vertical track is the view height less this, so the thumb moves only between the two
    // arrows.
    int arrowsHeight(const DOZE::Scrollable* a) const
    {
        return a->getUpButton()->getPixHeight() + a->getDownButton()->getPixHeight();
    }
};

// Each row traces the layout rule: in the second row, the 500-high content needs the vertical bar,
// which narrows the view to 300 - bar, so content 6 pixels wider no longer fits and the horizontal
// bar appears too. In the last row, the height fits 200 alone, but the 301 width forces the
// horizontal bar, which then forces the vertical one.
TEST_F(Scrolling, BarsAppearOnlyWhenTheContentNeedsThem)
{
    // Never added to the screen; it is read only for the arrow sizes needed to build the expected
    // table.
    DOZE::Scrollable probe;
    const int bar = probe.getUpButton()->getPixWidth();
    const int barH = probe.getLeftButton()->getPixHeight();
    ASSERT_GT(bar, 0);
    ASSERT_GT(barH, 0);
    const struct {
        int contentWidth, contentHeight;
        bool vertical, horizontal;
        int viewWidth, viewHeight;
    } cases[] = {
        {300 - bar - 4, 500, true, false, 300 - bar, 200},
        {300 - bar + 6, 500, true, true, 300 - bar, 200 - barH},
        {300, 200, false, false, 300, 200},
        {301, 150, false, true, 300, 200 - barH},
        {301, 200 - barH + 1, true, true, 300 - bar, 200 - barH},
    };
    // Earlier areas stay attached until the fixture's destructor removes them, so each is hidden
    // at the end of its case.
    for (const auto& c : cases) {
        DOZE::Scrollable* area = makeArea(300, 200, c.contentWidth, c.contentHeight);
        SCOPED_TRACE(std::to_string(c.contentWidth) + " x " + std::to_string(c.contentHeight));
        EXPECT_EQ(area->hasVerticalBar(), c.vertical);
        EXPECT_EQ(area->hasHorizontalBar(), c.horizontal);
        EXPECT_EQ(area->getViewWidth(), c.viewWidth);
        EXPECT_EQ(area->getViewHeight(), c.viewHeight);
        EXPECT_EQ(area->getUpButton()->isVisible(), c.vertical);
        EXPECT_EQ(area->getLeftButton()->isVisible(), c.horizontal);
        area->setVisible(false);
    }
}

TEST_F(Scrolling, ThumbDragFollowsThePointerWithinItsBand)
{
    DOZE::Scrollable* area = makeArea(300, 200, 0, 1000);
    const int upHeight = area->getUpButton()->getPixHeight();
    const int track = 200 - arrowsHeight(area);
    // The thumb's share of the track equals the view's share of the content: 200 of 1000. With a
    // 160-pixel track, for example, the thumb is 32 long.
    const int thumbLength = roundHalfUp(track * 200.0 / 1000.0);
    const int thumbX = LEFT + 300 - barWidth(area) / 2;
    // The thumb's middle at offset 0, just below the up arrow, in the middle of the bar along the
    // right edge.
    const int thumbY = TOP + upHeight + thumbLength / 2;

    frame(thumbX, thumbY, true);
    frame(thumbX, thumbY + 30, true);
    // Each pointer pixel moves the content by 1000 / track pixels; with a 160 track, 30 pixels
    // give 187.5, rounded to 188.
    EXPECT_EQ(area->getContentY(), roundHalfUp(30 / (static_cast<double>(track) / 1000)));
    // Sideways the drag holds within 150 pixels of the thumb's left edge.
    const int thumbLeft = LEFT + 300 - barWidth(area);
    // 149 pixels left of the thumb still drags; 150 returns the content to the offset held at the
    // press, and coming back onto the bar resumes the drag.
    frame(thumbLeft - 149, thumbY + 30, true);
    EXPECT_GT(area->getContentY(), 0);
    frame(thumbLeft - 150, thumbY + 30, true);
    EXPECT_EQ(area->getContentY(), 0);
    frame(thumbLeft, thumbY + 30, true);
    EXPECT_GT(area->getContentY(), 0);
    // Far past the track's end, the offset stops at content height less view height.
    frame(thumbLeft, thumbY + 400, true);
    frame(thumbLeft, thumbY + 400, false);
    EXPECT_EQ(area->getContentY(), 1000 - 200) << "clamped to the last view";
}

// For each axis, a press one pixel before the thumb pages back by one view and a press just past
// it pages forward, while presses on the thumb leave the offset alone. Vertically, with view 200,
// the expected offsets are 200, 400, 400 and 600.
TEST_F(Scrolling, ThumbSitsAtTheOffsetsShareOfTheTrackAndPressesBesideItPage)
{
    for (bool vertical : {true, false}) {
        DOZE::Scrollable* area =
            vertical ? makeArea(300, 200, 0, 1000) : makeArea(300, 200, 1000, 0);
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const int view = vertical ? 200 : 300;
        const int before = vertical ? area->getUpButton()->getPixHeight()
                                    : area->getLeftButton()->getPixWidth();
        const int after = vertical ? area->getDownButton()->getPixHeight()
                                   : area->getRightButton()->getPixWidth();
        const int track = view - before - after;
        // Offset 400 of 1000 content puts the thumb 0.4 of the way along the track, after the
        // first arrow.
        const int thumbStart = roundHalfUp(track * 0.4) + before;
        const int thumbEnd = thumbStart + roundHalfUp(track * view / 1000.0);
        const struct {
            int along;
            int offset;
        } presses[] = {
            {thumbStart - 1, 400 - view}, {thumbStart, 400}, {thumbEnd - 1, 400},
            {thumbEnd, 400 + view},
        };
        for (const auto& press : presses) {
            // Paging presses move the offset, so it is reset to 400 before each press.
            if (vertical)
                area->setContentY(400);
            else
                area->setContentX(400);
            frame(OUTSIDE_X, OUTSIDE_Y, false);
            // The middle of the bar across its thickness: the vertical bar sits on the right edge,
            // the horizontal one along the bottom.
            const int across = vertical ? LEFT + 300 - barWidth(area) / 2
                                        : TOP + 200 - barHeight(area) / 2;
            if (vertical)
                click(across, TOP + press.along);
            else
                click(LEFT + press.along, across);
            EXPECT_EQ(vertical ? area->getContentY() : area->getContentX(), press.offset)
                << "press at " << press.along;
        }
        area->setVisible(false);
    }
}

TEST_F(Scrolling, HeldTrackPagesOnceThenRepeatsUntilTheThumbPassesThePointer)
{
    DOZE::Scrollable* area = makeArea(300, 200, 0, 2000);
    const int x = LEFT + 300 - barWidth(area) / 2;
    // Two pixels above the down arrow: near the track's bottom and well below the thumb, which
    // starts at the top.
    const int y = TOP + 200 - area->getDownButton()->getPixHeight() - 2;
    frame(x, y, true);
    EXPECT_EQ(area->getContentY(), 200) << "one page at the press";
    // 0.04 s frames: the hold passes 0.5 s in the 13th frame after the press, and the page
    // timer passes 0.1 s every 3rd frame.
    std::vector<int> pages;
    // Records the index of each held frame in which the offset changed, to check when the repeats
    // come.
    int last = area->getContentY();
    for (int i = 1; i <= 22; ++i) {
        frame(x, y, true);
        if (area->getContentY() != last)
            pages.push_back(i);
        last = area->getContentY();
    }
    // Four repeats of one page each move the offset from 200 to 1000.
    EXPECT_EQ(pages, (std::vector<int>{13, 16, 19, 22}));
    frame(x, y, false);
    // The thumb reaches the pointer near the bottom: paging stops at the last page.
    frame(x, y, true);
    frames(60, x, y, true);
    frame(x, y, false);
    EXPECT_EQ(area->getContentY(), 1800);
}

TEST_F(Scrolling, ArrowsStepAndRepeatWhileHeld)
{
    DOZE::Scrollable* area = makeArea(300, 200, 0, 1000);
    // Each arrow press or repeat then moves the content 7 pixels.
    area->setArrowStep(7);
    DOZE::GraphicButton* down = area->getDownButton();
    const int x = down->getLeft() + down->getPixWidth() / 2;
    const int y = down->getTop() + down->getPixHeight() / 2;
    click(x, y);
    EXPECT_EQ(area->getContentY(), 7);
    // Held: the press, then the button's repeats in the 13th, 15th and 17th frames.
    frame(x, y, true);
    frames(17, x, y, true);
    frame(x, y, false);
    EXPECT_EQ(area->getContentY(), 7 + 4 * 7);
}

// Each wheel notch moves 80 pixels, down adds and up takes away; with the wheel turned off, the
// offset stays as it was.
TEST_F(Scrolling, WheelScrollsUnlessTurnedOff)
{
    DOZE::Scrollable* area = makeArea(300, 200, 0, 1000);
    // The wheel events go to the manager only after the area and its parents are made active.
    focus(area);
    const struct {
        bool on;
        bool up;
        int contentY;
    } notches[] = {{true, false, 80}, {true, false, 160}, {true, true, 80}, {false, false, 80}};
    for (const auto& notch : notches) {
        area->setUseScrollWheel(notch.on);
        wheel(notch.up);
        EXPECT_EQ(area->getContentY(), notch.contentY);
    }
}

TEST_F(Scrolling, TextBoxScrollsByWholeLinesAndGetsABarWhenTooLong)
{
    auto made = std::make_unique<DOZE::TextBox>(0, 4);
    made->setPixAlPos(LEFT, TOP);
    made->setPixSize(200, 60);
    made->setText("short");
    DOZE::TextBox* box = add(std::move(made));
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    const int line = box->getFontHeight();
    ASSERT_GT(line, 0);
    EXPECT_FALSE(box->hasVerticalBar());
    EXPECT_LT(box->getContentHeight(), 60);

    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "words that wrap ";
    box->setText(longText);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_TRUE(box->hasVerticalBar());
    EXPECT_GT(box->getContentHeight(), 60);
    // Offsets snap to the nearest whole line. With a 16-pixel line, 25 becomes 32, 17 becomes 16,
    // and 31 becomes 32.
    for (int y : {25, line + 1, 2 * line - 1}) {
        box->setContentY(y);
        EXPECT_EQ(box->getContentY(), line * roundHalfUp(static_cast<double>(y) / line)) << y;
    }
}

// --- The touch scroll area ---

class Touch : public widgettest::WidgetTest {
protected:
    // A 400 x 300 area at (LEFT, TOP) over content `width` wide.
    DOZE::TouchScrollArea* makeArea(int width)
    {
        auto made = std::make_unique<DOZE::TouchScrollArea>();
        made->setPixAlPos(LEFT, TOP);
        made->setPixSize(400, 300);
        // The content is as high as the area, so only horizontal scrolling is possible.
        made->setContentSize(width, 300);
        DOZE::TouchScrollArea* area = add(std::move(made));
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        return area;
    }

    // Drags from (x, y) by dx in `steps` frames, then releases.
    void drag(int x, int y, int dx, int steps)
    {
        // dx * i / steps uses integer division, but the last step lands exactly on x + dx, and the
        // release at the same point adds no motion.
        frame(x, y, true);
        for (int i = 1; i <= steps; ++i)
            frame(x + dx * i / steps, y, true);
        frame(x + dx, y, false);
    }

    // The centre of the 400 x 300 area.
    static constexpr int X = LEFT + 200, Y = TOP + 150;
};

// The first 30 pixels are slack: at 31 the drag starts with offset 1, and at 81 the offset is 81 -
// 30 = 51.
TEST_F(Touch, DragStartsAfterThirtyOnePixels)
{
    DOZE::TouchScrollArea* area = makeArea(1000);
    frame(X, Y, true);
    frame(X - 30, Y, true);
    EXPECT_FALSE(area->isDragging());
    EXPECT_EQ(area->getContentX(), 0);
    frame(X - 31, Y, true);
    EXPECT_TRUE(area->isDragging());
    EXPECT_EQ(area->getContentX(), 1);
    frame(X - 81, Y, true);
    EXPECT_EQ(area->getContentX(), 51);
    frame(X - 81, Y, false);
    EXPECT_FALSE(area->isDragging());
}

TEST_F(Touch, PullPastTheStartFollowsHalfAndSpringsBackWithoutOvershoot)
{
    DOZE::TouchScrollArea* area = makeArea(1000);
    frame(X, Y, true);
    frame(X + 130, Y, true);
    // 100 pixels past the slack and past the start: half of them followed.
    EXPECT_EQ(area->getContentX(), -50);
    frame(X + 130, Y, false);
    // After the release, the offset must climb toward 0 in every frame and never pass it.
    double previous = area->getDesiredContentX();
    for (int i = 0; i < 60; ++i) {
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        EXPECT_GE(area->getDesiredContentX(), previous);
        EXPECT_LE(area->getDesiredContentX(), 0.0);
        previous = area->getDesiredContentX();
    }
    EXPECT_EQ(area->getContentX(), 0);
}

// Dragging left 300 pixels in 6 frames leaves a rightward velocity; each update then takes 80 away
// until it reaches 0, after which the offset must stay put.
TEST_F(Touch, FlickCoastsUnderConstantFriction)
{
    DOZE::TouchScrollArea* area = makeArea(2000);
    drag(X + 150, Y, -300, 6);
    double velocity = area->getVelocityX();
    ASSERT_GT(velocity, 80.0);
    // 5000 pixels per second squared in 0.016 s updates: 80 less every update.
    int coasting = 0;
    // The 100-frame cap ends the loop even if the velocity never reaches 0.
    while (area->getVelocityX() > 0.0 && coasting < 100) {
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        const double expected = velocity > 80.0 ? velocity - 80.0 : 0.0;
        EXPECT_NEAR(area->getVelocityX(), expected, 1e-6);
        velocity = area->getVelocityX();
        ++coasting;
    }
    const int rest = area->getContentX();
    frames(3, OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_EQ(area->getContentX(), rest);
}

// A snap point at content x rests at the view's centre, 200 pixels in, so the points 200, 600 and
// 1000 give offsets 0, 400 and 800.
TEST_F(Touch, ReleaseGlidesToTheSnapPointTheFlickReaches)
{
    DOZE::TouchScrollArea* area = makeArea(1000);
    for (int x : {200, 600, 1000})
        area->addSnapPoint(x, 150);
    area->setSnapPointImmediate(0);
    EXPECT_EQ(area->getContentX(), 0);

    // Slowly: back to the first point.
    drag(X, Y, -45, 30);
    frames(60, OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_EQ(area->getCurrentSnapPointIndex(), 0);
    EXPECT_EQ(area->getContentX(), 0);

    // Flicked: the projection reaches past the middle, on to the second point.
    drag(X, Y, -180, 4);
    frames(60, OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_EQ(area->getCurrentSnapPointIndex(), 1);
    EXPECT_EQ(area->getContentX(), 600 - 200);

    // A forced point wins over the nearest one until it is reached.
    area->setForceSnapPoint(2);
    frames(80, OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_EQ(area->getContentX(), 1000 - 200);
    EXPECT_EQ(area->getForceSnapPoint(), -1);
}

// Asks beyond the last index give the last index; with no points, that is -1. Asks below 0 give 0.
TEST_F(Touch, ForceSnapPointClampsIntoTheList)
{
    DOZE::TouchScrollArea* area = makeArea(1000);
    const struct {
        int points;
        int asked;
        int forced;
    } cases[] = {{3, 7, 2}, {3, -1, 0}, {3, 1, 1}, {0, 7, -1}, {0, -1, 0}};
    for (const auto& c : cases) {
        // Clears the list before each case so the point count is exact.
        area->clearSnapPoints();
        for (int i = 0; i < c.points; ++i)
            area->addSnapPoint(100 * i, 0);
        area->setForceSnapPoint(c.asked);
        EXPECT_EQ(area->getForceSnapPoint(), c.forced) << c.points << " points, asked " << c.asked;
    }
}

// 300-wide content in a 400-wide view is centred at offset -(400 - 300) / 2 = -50.
TEST_F(Touch, NarrowContentIsCentredAndCannotBeDragged)
{
    DOZE::TouchScrollArea* area = makeArea(300);
    EXPECT_EQ(area->getContentX(), -50);
    drag(X, Y, -100, 4);
    EXPECT_EQ(area->getContentX(), -50);
}

// With the flag set, offsets round down to even numbers: 5 gives 4, 6 stays 6, and -5 gives -6.
// The flag is static, so it is reset for the tests that follow.
TEST_F(Touch, HalfResolutionDevicesKeepEvenOffsets)
{
    DOZE::TouchScrollArea* area = makeArea(1000);
    DOZE::Manager::is0_5DeviceByWindowSize = true;
    const int asked[][2] = {{5, 4}, {6, 6}, {-5, -6}};
    for (const auto& pair : asked) {
        area->setContentX(pair[0]);
        EXPECT_EQ(area->getContentX(), pair[1]);
    }
    DOZE::Manager::is0_5DeviceByWindowSize = false;
}

// The child covers the area's local 150..250 x 100..200, which holds the centre (200, 150). A
// plain click reaches it in full, but a 60-pixel drag passes the 30-pixel slack, so the area takes
// over and the child gets no release.
TEST_F(Touch, ChildrenHearNoReleaseOfADrag)
{
    DOZE::TouchScrollArea* area = makeArea(1000);
    widgettest::Recorder recorder;
    DOZE::Button child;
    child.setPixAlPos(150, 100);
    child.setPixSize(100, 100);
    child.setListener(&recorder);
    area->addWindow(&child);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    click(X, Y);
    EXPECT_EQ(recorder.take(), "pressed dragged released");
    drag(X, Y, -60, 3);
    EXPECT_EQ(recorder.count("released"), 0);
    // The child moved with the content.
    EXPECT_EQ(child.getLeft(), LEFT + 150 - area->getContentX());
    // The child lives on this test's stack, so it is detached before it is destroyed.
    area->removeWindow(&child);
}

} // namespace

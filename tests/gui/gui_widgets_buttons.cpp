// Buttons under scripted mouse input: press, release, drag, repeat timing, toggling, the
// release margin, button groups, graphic buttons and text buttons.
#include "gui_widgets_support.h"

#include "dozebutton.h"
#include "dozegraphicbutton.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemousecursor.h"
#include "dozetextbutton.h"
#include "dozetogglebuttongroup.h"

#include <memory>
#include <utility>

namespace {

using widgettest::Recorder;

// A 100 x 50 button at (100, 100) of the 800 x 600 screen.
constexpr int LEFT = 100, TOP = 100, WIDTH = 100, HEIGHT = 50;
// Inside the 100 x 50 button at (100, 100) and well outside it.
constexpr int INSIDE_X = 120, INSIDE_Y = 120;
constexpr int OUTSIDE_X = 400, OUTSIDE_Y = 400;

// Each test's buttons report to this fixture's recorder. `makeButton` hands the new button's
// ownership to `add` and keeps a raw pointer.
class Buttons : public widgettest::WidgetTest {
protected:
    DOZE::Button* makeButton(int left = LEFT, int top = TOP)
    {
        auto button = std::make_unique<DOZE::Button>();
        button->setPixAlPos(left, top);
        button->setPixSize(WIDTH, HEIGHT);
        button->setListener(&recorder);
        return add(std::move(button));
    }

    Recorder recorder;
};

// One frame of input: the pointer, whether the button is held, the listener calls expected during
// that frame and the button state expected after it.
struct MouseStep {
    int x, y;
    bool down;
    const char* calls;
    int state;
};

// Runs the table one frame per row and checks the calls and state after each. A press that starts
// off the button never makes it report.
TEST_F(Buttons, PlainButtonFollowsTheMouse)
{
    DOZE::Button* button = makeButton();
    const MouseStep steps[] = {
        {INSIDE_X, INSIDE_Y, false, "", DOZE::Button::STATE_OVER},
        // A press is followed by the first drag message in the same frame.
        {INSIDE_X, INSIDE_Y, true, "pressed dragged", DOZE::Button::STATE_DOWN},
        {OUTSIDE_X, OUTSIDE_Y, true, "dragged", DOZE::Button::STATE_OVER},
        {INSIDE_X, INSIDE_Y, true, "dragged", DOZE::Button::STATE_DOWN},
        {INSIDE_X, INSIDE_Y, false, "released", DOZE::Button::STATE_OVER},
        {OUTSIDE_X, OUTSIDE_Y, false, "", DOZE::Button::STATE_UP},
        // Pressed outside and released over it: a drop, no callback.
        {OUTSIDE_X, OUTSIDE_Y, true, "", DOZE::Button::STATE_UP},
        {INSIDE_X, INSIDE_Y, true, "", DOZE::Button::STATE_UP},
        {INSIDE_X, INSIDE_Y, false, "", DOZE::Button::STATE_OVER},
        // Pressed on it and released elsewhere: no click, back to up.
        {INSIDE_X, INSIDE_Y, true, "pressed dragged", DOZE::Button::STATE_DOWN},
        {OUTSIDE_X, OUTSIDE_Y, false, "", DOZE::Button::STATE_UP},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const MouseStep& step = steps[i];
        frame(step.x, step.y, step.down);
        EXPECT_EQ(recorder.take(), step.calls) << "step " << i;
        EXPECT_EQ(button->getState(), step.state) << "step " << i;
    }
}

// The cursor turns into a hand only while the pointer is over an enabled button. A disabled button
// leaves the arrow and stays in `STATE_DISABLED` when the pointer is over it.
TEST_F(Buttons, HandCursorOnlyOverAnEnabledButton)
{
    DOZE::Button* button = makeButton();
    frame(INSIDE_X, INSIDE_Y, false);
    EXPECT_EQ(mouseCursorType(), DOZE::MouseCursor::HAND);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_EQ(mouseCursorType(), DOZE::MouseCursor::ARROW);
    button->disable();
    frame(INSIDE_X, INSIDE_Y, false);
    EXPECT_EQ(mouseCursorType(), DOZE::MouseCursor::ARROW);
    EXPECT_EQ(button->getState(), DOZE::Button::STATE_DISABLED);
}

TEST_F(Buttons, HeldButtonRepeatsAfterTheDelayWhileThePointerStaysOnIt)
{
    // The first held frame sends "pressed dragged"; taking the log clears it so the loop counts
    // only what follows.
    makeButton();
    frame(INSIDE_X, INSIDE_Y, true);
    recorder.take();
    // Frames of 0.04 s: the hold passes 0.5 s in the 13th frame after the press (0.52 s);
    // the repeat timer then passes 0.07 s every second frame (0.08 s).
    std::vector<int> repeatFrames;
    for (int i = 1; i <= 20; ++i) {
        frame(INSIDE_X, INSIDE_Y, true);
        // Each held frame sends exactly one drag, with or without a repeat.
        EXPECT_EQ(recorder.count("dragged"), 1) << "frame " << i;
        if (recorder.count("repeat") == 1)
            repeatFrames.push_back(i);
        recorder.log.clear();
    }
    EXPECT_EQ(repeatFrames, (std::vector<int>{13, 15, 17, 19}));

    // Off the button the drag goes on, the repeats stop.
    frames(4, OUTSIDE_X, OUTSIDE_Y, true);
    EXPECT_EQ(recorder.take(), "dragged dragged dragged dragged");
    // Letting go off the button sends no release.
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_EQ(recorder.take(), "");
}

// Each case presses inside the button and lets go at `releaseX`, on the button's middle row.
TEST_F(Buttons, ReleaseMarginDecidesAReleaseOutside)
{
    struct Case {
        bool toggle;
        int margin;
        int releaseX;
        const char* calls;
        bool selectedAfter;
        int stateAfter;
    };
    // 200 is the first column past the button, whose pixels run from 100 to 199.
    const int rightEdge = LEFT + WIDTH;
    // With a margin of 5, a release 3 pixels out counts and one 5 pixels out does not. A margin of
    // -1 counts neither, and a margin of 0 does not count a release at x 200.
    const Case cases[] = {
        {false, -1, rightEdge + 3, "", false, DOZE::Button::STATE_UP},
        {false, 5, rightEdge + 3, "released", false, DOZE::Button::STATE_UP},
        {false, 5, rightEdge + 5, "", false, DOZE::Button::STATE_UP},
        {false, 0, rightEdge, "", false, DOZE::Button::STATE_UP},
        // A toggle button clicked within the margin reports the click but keeps its value.
        {true, 5, rightEdge + 3, "released", false, DOZE::Button::STATE_UP},
    };
    for (const Case& c : cases) {
        DOZE::Button* button = makeButton();
        button->setToggleButton(c.toggle);
        button->setReleaseExtraSpace(c.margin);
        frame(INSIDE_X, INSIDE_Y, true);
        recorder.take();
        frame(c.releaseX, INSIDE_Y, false);
        EXPECT_EQ(recorder.take(), c.calls) << "margin " << c.margin << " at " << c.releaseX;
        EXPECT_EQ(button->getSelected(), c.selectedAfter);
        EXPECT_EQ(button->getState(), c.stateAfter);
        // Each case makes a new button at the same place, so the last one is hidden and the
        // pointer moved off before the next case starts.
        button->setVisible(false);
        frame(OUTSIDE_X, OUTSIDE_Y, false);
    }
}

// Each click flips the selection, and a selected toggle button shows `STATE_DOWN`, an unselected
// one `STATE_UP`.
TEST_F(Buttons, ToggleButtonFlipsOnEveryClick)
{
    DOZE::Button* button = makeButton();
    button->setToggleButton(true);
    const struct {
        bool selected;
        int state;
    } expected[] = {{true, DOZE::Button::STATE_DOWN}, {false, DOZE::Button::STATE_UP},
                    {true, DOZE::Button::STATE_DOWN}};
    for (const auto& after : expected) {
        click(INSIDE_X, INSIDE_Y);
        EXPECT_EQ(button->getSelected(), after.selected);
        EXPECT_EQ(button->getState(), after.state);
    }
    // The pointer leaving does not change the shown value.
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_EQ(button->getState(), DOZE::Button::STATE_DOWN);
}

// Disables the button it hears released.
class Disabler : public Recorder {
public:
    void buttonReleased(DOZE::Button* button) override
    {
        Recorder::buttonReleased(button);
        button->disable();
    }
};

TEST_F(Buttons, ListenerThatDisablesOnReleaseKeepsItDisabled)
{
    Disabler disabler;
    // A margin of 10 makes a release at x 202, 2 pixels past the right edge, count as a click, the
    // same as one inside.
    for (bool releasedInside : {true, false}) {
        DOZE::Button* button = makeButton();
        button->setListener(&disabler);
        button->setReleaseExtraSpace(10);
        frame(INSIDE_X, INSIDE_Y, true);
        frame(releasedInside ? INSIDE_X : LEFT + WIDTH + 2, INSIDE_Y, false);
        EXPECT_EQ(disabler.count("released"), 1);
        EXPECT_EQ(button->getState(), DOZE::Button::STATE_DISABLED)
            << (releasedInside ? "inside" : "within the margin");
        disabler.log.clear();
        button->setVisible(false);
    }
}

// Selecting after `setDisabled(true)` leaves the button enabled in `STATE_DOWN`.
// `setDisabled(false)` keeps `STATE_OVER` but takes a button disabled by `disable()` back to
// `STATE_UP`.
TEST_F(Buttons, StateSettersByTable)
{
    DOZE::Button button;
    button.setDisabled(true);
    button.setSelected(true);
    EXPECT_EQ(button.getState(), DOZE::Button::STATE_DOWN);
    EXPECT_TRUE(button.isEnabled());

    button.setState(DOZE::Button::STATE_OVER);
    button.setDisabled(false);
    EXPECT_EQ(button.getState(), DOZE::Button::STATE_OVER);
    button.disable();
    button.setDisabled(false);
    EXPECT_EQ(button.getState(), DOZE::Button::STATE_UP);
}

TEST_F(Buttons, DisabledButtonIgnoresTheMouse)
{
    DOZE::Button* button = makeButton();
    button->disable();
    click(INSIDE_X, INSIDE_Y);
    EXPECT_EQ(recorder.take(), "");
    EXPECT_EQ(button->getState(), DOZE::Button::STATE_DISABLED);
}

// --- Button groups ---

class Groups : public Buttons {
protected:
    // Three 100 x 50 buttons sit 10 pixels apart at x 0, 110 and 220 inside the group. `release`
    // passes each one to the group, and `setFitSize` makes the group 320 x 50 at (100, 100).
    void SetUp() override
    {
        auto made = std::make_unique<DOZE::ToggleButtonGroup>();
        made->setListener(&recorder);
        for (int i = 0; i < 3; ++i) {
            auto button = std::make_unique<DOZE::Button>();
            button->setPixSize(WIDTH, HEIGHT);
            button->setPixAlPos(i * (WIDTH + 10), 0);
            made->addButton(button.release());
        }
        made->setPixAlPos(LEFT, TOP);
        made->setFitSize();
        group = add(std::move(made));
    }

    // For example, index 1 gives 100 + 110 + 50 = 260, the middle of the second button.
    int centreOf(int index) const { return LEFT + index * (WIDTH + 10) + WIDTH / 2; }

    DOZE::ToggleButtonGroup* group = nullptr;
};

TEST_F(Groups, FirstButtonIsSelectedWithoutACallback)
{
    EXPECT_EQ(group->getSelectedIndex(), 0);
    EXPECT_EQ(recorder.take(), "");
    EXPECT_EQ(group->getPixWidth(), 3 * WIDTH + 2 * 10);
    EXPECT_EQ(group->getPixHeight(), HEIGHT);
}

// Clicking the button that is already selected sends nothing. The pointer is moved off before
// states are checked, so hovering plays no part.
TEST_F(Groups, ClickingAnotherButtonSelectsItOnce)
{
    const struct {
        int clicked;
        const char* calls;
    } clicks[] = {{2, "selected 2"}, {2, ""}, {0, "selected 0"}};
    for (const auto& c : clicks) {
        click(centreOf(c.clicked), INSIDE_Y);
        EXPECT_EQ(recorder.take(), c.calls);
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(group->getButton(i)->getState(),
                      i == c.clicked ? DOZE::Button::STATE_DOWN : DOZE::Button::STATE_UP);
    }
}

// After the selected last button is deleted, the selection moves to index 1. A button not in the
// group and an index out of range are ignored, and once the list is empty the index is -1. None of
// this sends a callback.
TEST_F(Groups, DeletingButtonsKeepsTheSelectionInTheList)
{
    group->setSelectedIndex(2);
    group->deleteButton(group->getButton(2));
    EXPECT_EQ(group->getSelectedIndex(), 1);
    DOZE::Button stranger;
    group->deleteButton(&stranger);
    group->setSelectedButton(&stranger);
    EXPECT_EQ(group->getNumButtons(), 2);
    EXPECT_EQ(group->getSelectedIndex(), 1);
    group->setSelectedIndex(7);
    EXPECT_EQ(group->getSelectedIndex(), 1);
    group->deleteButton(group->getButton(0));
    group->deleteButton(group->getButton(0));
    EXPECT_EQ(group->getSelectedIndex(), -1);
    EXPECT_EQ(group->getSelectedButton(), nullptr);
    EXPECT_EQ(recorder.take(), "");
}

// --- Pictures ---

TEST_F(Buttons, GraphicButtonTakesItsCellSizeUntilGivenOne)
{
    DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
    const DOZE::ImageMapCellPair* up = maps->getPair("gui_small_slider_button_up");
    ASSERT_NE(up, nullptr);
    up->setCell();
    const int cellWidth = up->imageMap->getCellWidth();
    const int cellHeight = up->imageMap->getCellHeight();

    auto made = std::make_unique<DOZE::GraphicButton>();
    made->setGraphic("gui_small_slider_button_up", "gui_small_slider_button_down",
                     "gui_small_slider_button_over", "gui_small_slider_button_up");
    DOZE::GraphicButton* button = add(std::move(made));
    EXPECT_EQ(button->getPixWidth(), cellWidth);
    EXPECT_EQ(button->getPixHeight(), cellHeight);
    EXPECT_TRUE(button->getNaturalSize());

    button->setPixSize(150, 70);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_EQ(button->getPixWidth(), 150);
    EXPECT_EQ(button->getPixHeight(), 70);

    auto unknown = std::make_unique<DOZE::GraphicButton>();
    unknown->setGraphic("no_such_cell", "no_such_cell", "no_such_cell", "no_such_cell");
    EXPECT_EQ(unknown->getCurrentCell(), nullptr);
    EXPECT_EQ(unknown->getPixWidth(), 100);
}

// The down cell here is the big one, so the button grows while held and shrinks back when
// released.
TEST_F(Buttons, GraphicButtonFollowsTheSizeOfItsStatesCell)
{
    DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
    const auto sizeOf = [maps](const char* name) {
        const DOZE::ImageMapCellPair* pair = maps->getPair(name);
        pair->setCell();
        return std::make_pair(pair->imageMap->getCellWidth(), pair->imageMap->getCellHeight());
    };
    const auto small = sizeOf("gui_checkbox_up");
    const auto big = sizeOf("gui_checkbox_up_big");
    ASSERT_NE(small, big);

    auto made = std::make_unique<DOZE::GraphicButton>();
    made->setGraphic("gui_checkbox_up", "gui_checkbox_up_big", "gui_checkbox_up",
                     "gui_checkbox_up");
    made->setPixAlPos(LEFT, TOP);
    DOZE::GraphicButton* button = add(std::move(made));
    const int x = LEFT + 2, y = TOP + 2;
    const struct {
        bool down;
        std::pair<int, int> size;
    } steps[] = {{false, small}, {true, big}, {false, small}};
    for (const auto& step : steps) {
        frame(x, y, step.down);
        EXPECT_EQ(std::make_pair(button->getPixWidth(), button->getPixHeight()), step.size)
            << (step.down ? "held" : "released");
    }
}

TEST_F(Buttons, TextButtonTintsItsPictureByState)
{
    // Normal skin: the down state tints the parts by 0.8, the disabled one draws them at
    // alpha 0.7; over black both scale the up state's pixel.
    auto made = std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL);
    made->setPixAlPos(LEFT, TOP);
    made->setPixSize(300, 40);
    DOZE::TextButton* button = add(std::move(made));
    const DOZE::ImageMapCellPair* leftCap = DOZE::ImageMaps::instance()->getPair("gui_button_left");
    leftCap->setCell();
    // A column 3 pixels past the left cap, inside the fill.
    const int x = LEFT + leftCap->imageMap->getCellWidth() + 3;

    const auto drawState = [&](int state) {
        button->setState(state);
        drawFrame();
    };
    drawState(DOZE::Button::STATE_UP);
    // Finds the brightest pixel of that column in the up state, so each state is compared at the
    // same spot.
    int brightestY = TOP;
    for (int y = TOP; y < TOP + button->getPixHeight(); ++y) {
        const widgettest::Rgba p = pixel(x, y), best = pixel(x, brightestY);
        if (p.r + p.g + p.b > best.r + best.g + best.b)
            brightestY = y;
    }
    const widgettest::Rgba up = pixel(x, brightestY);
    ASSERT_GT(up.r + up.g + up.b, 150) << "the fill has a bright pixel in this column";

    const struct {
        int state;
        double factor;
    } states[] = {{DOZE::Button::STATE_OVER, 1.0},
                  {DOZE::Button::STATE_DOWN, 0.8},
                  {DOZE::Button::STATE_DISABLED, 0.7}};
    for (const auto& s : states) {
        drawState(s.state);
        const widgettest::Rgba seen = pixel(x, brightestY);
        // A tolerance of 2 allows for rounding of each channel.
        EXPECT_NEAR(seen.r, up.r * s.factor, 2) << "state " << s.state;
        EXPECT_NEAR(seen.g, up.g * s.factor, 2) << "state " << s.state;
        EXPECT_NEAR(seen.b, up.b * s.factor, 2) << "state " << s.state;
    }
    // Leaves the button in the up state.
    button->setState(DOZE::Button::STATE_UP);
}

// The height comes from the skin, 100 or 36, whatever height is given; the given width of 200 is
// kept.
TEST_F(Buttons, TextButtonHeightIsTheSkins)
{
    const struct {
        int type;
        int height;
    } skins[] = {{DOZE::TextButton::NORMAL, 100}, {DOZE::TextButton::SMALL, 36}};
    for (const auto& skin : skins) {
        DOZE::TextButton button(skin.type);
        button.setPixSize(200, 40);
        EXPECT_EQ(button.getPixWidth(), 200);
        EXPECT_EQ(button.getPixHeight(), skin.height);
    }
}

} // namespace

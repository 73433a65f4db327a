// Transitions on a window of an 800 x 600 screen, driven by a 40 ms windowing step.
#include "dozetimer.h"
#include "dozetransition.h"
#include "dozewindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using DOZE::Transition;

// Keeps the `in` flag of each `transitionFinished` call in arrival order, so a test can check both
// how many times a transition ended and which way it went.
class FinishRecorder : public DOZE::Window {
public:
    void transitionFinished(bool in) override { finished.push_back(in); }
    std::vector<bool> finished;
};

// Fixture with an 800 x 600 screen holding one 50 x 40 child at (100, 200), updated once before
// any transition is given to it.
class GuiTransition : public ::testing::Test {
protected:
    GuiTransition()
    {
        screen.setPixSize(800, 600);
        window.setPixSize(50, 40);
        window.setPixAlPos(100, 200);
        screen.addWindow(&window);
        screen.update();
    }
    // `window` is declared after `screen`, so it is destroyed first; taking it off the screen here
    // means the screen never keeps a pointer to it once it is gone.
    ~GuiTransition() override { screen.removeWindow(&window); }

    // `Transition::create` takes (type, seconds, angle, type2), a different order from this
    // helper's parameters, so keep the two in step when adding arguments.
    Transition* give(int type, int type2, double angle, double seconds, int curve = 0)
    {
        Transition* t = Transition::create(type, seconds, angle, type2);
        t->setSlideFunctionType(curve);
        window.setTransition(t);
        return t;
    }

    // One update of the screen after a 40 ms frame.
    void frame()
    {
        // Moves the timer exactly 40 ms on from its last value, so every frame is the same step
        // whatever the real clock does.
        DOZE::Timer* timer = DOZE::Timer::instance();
        timer->updateTo(timer->getLastValue() + 40);
        screen.update();
    }

    DOZE::Window screen;
    FinishRecorder window;
};

// Checks that the static `typeIsIn` and `isIn` after `setType` agree for each type in the table,
// including the negative type -4.
TEST(GuiTransitionSetup, TypesAndTimes)
{
    const struct {
        int type;
        bool in;
    } rows[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, false}, {5, false}, {6, true},
                {7, false}, {8, true}, {9, true}, {10, false}, {11, true}, {-4, true}};
    for (const auto& row : rows) {
        EXPECT_EQ(Transition::typeIsIn(row.type), row.in) << row.type;
        Transition t;
        t.setType(row.type);
        EXPECT_EQ(t.isIn(), row.in) << row.type;
    }
    Transition t;
    // A total time of zero is raised to 0.05 s, while 2.5 s is kept as given.
    t.setTotalTime(0.0);
    EXPECT_DOUBLE_EQ(t.getTotalTime(), 0.05);
    t.setTotalTime(2.5);
    EXPECT_DOUBLE_EQ(t.getTotalTime(), 2.5);
}

struct SlideCase {
    const char* name;
    int type, type2;
    double angle;
    int curve;
    int endX, endY; // window position at the update that reaches the end
};

// Every slide lasts 0.19 s, so five 40 ms frames (0.2 s) reach its end, and the end lies just off
// the screen. Going right ends at x 800 and going left at -50, minus the width. Going up ends at y
// -40, minus the height. At 45 degrees the window rises 240 pixels (200 to -40) and so also moves
// 240 to the right, to x 340.
TEST_F(GuiTransition, SlidesEndWhereTheyLeaveTheScreen)
{
    const SlideCase cases[] = {
        // name                              type  type2 angle curve endX endY
        {"slide to the right",               7,    0,    0,    0,    800, 200},
        {"slide up",                         7,    0,    90,   0,    100, -40},
        {"slide left",                       7,    0,    180,  0,    -50, 200},
        {"slide down",                       7,    0,    270,  0,    100, 600},
        {"diagonal leaves through the top",  7,    0,    45,   0,    340, -40},
        {"slide in from the right arrives",  8,    0,    0,    0,    100, 200},
        {"hide with a slide does not move",  2,    7,    0,    0,    100, 200},
        {"curve 4 keeps a slide-to still",   7,    0,    0,    4,    100, 200},
        {"curve 4 keeps a slide-from away",  8,    0,    0,    4,    800, 200},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share the fixture's window, so the recorded finishes and visibility are reset for
        // each one.
        window.finished.clear();
        window.setVisible(true);
        give(c.type, c.type2, c.angle, 0.19, c.curve);
        for (int i = 0; i < 5; ++i)
            frame();
        ASSERT_NE(window.getTransition(), nullptr);
        EXPECT_TRUE(window.getTransition()->isDone());
        EXPECT_EQ(window.getPixPosX(), c.endX);
        EXPECT_EQ(window.getPixPosY(), c.endY);
        // The end is reached in the fifth frame but reported one update later, when the transition
        // is also removed and the visibility is set to match its direction.
        EXPECT_TRUE(window.finished.empty()) << "finished only at the next update";
        frame();
        EXPECT_EQ(window.getTransition(), nullptr);
        EXPECT_EQ(window.finished, (std::vector<bool>{Transition::typeIsIn(c.type)}));
        EXPECT_EQ(window.isVisible(), Transition::typeIsIn(c.type));
    }
}

// Slides in from the right: the window starts at x 800 and arrives at 100, 700 pixels on. One 40
// ms frame of 0.2 s is a fifth of the time, so the test expects more than 140 pixels covered.
TEST_F(GuiTransition, SlideFromStartsOffScreenAndHalfWayIsDecelerating)
{
    give(8, 0, 0, 0.2);
    EXPECT_EQ(window.getPixPosY(), -2000) << "kept away until its first update";
    frame(); // progress 0.2: sqrt curve has covered most of the way in
    const int covered = 800 - window.getPixPosX(); // of the 700 pixels to come in
    EXPECT_GT(covered, 700 / 5) << "more than the share of the time";
    EXPECT_LT(covered, 700);
    EXPECT_EQ(window.getPixPosY(), 200);
}

// After one frame the progress is 0.04 / 0.2 = 0.2, so the opacity is 0.2 x 0.8. Five more frames
// pass the end and leave the window's own 0.8.
TEST_F(GuiTransition, OpacityFadeInStartsAtZero)
{
    window.setOpacitySelf(0.8);
    give(9, 0, 0, 0.2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_DOUBLE_EQ(window.getOpacity(), 0.0) << "before its first update";
    frame();
    EXPECT_NEAR(window.getOpacity(), 0.2 * 0.8, 1e-9);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_NEAR(window.getOpacity(), 0.8, 1e-9);
}

// A 0.05 s out transition is done after two frames (0.08 s) and reports its end at the third
// update, which also hides the window.
TEST_F(GuiTransition, OutTransitionShowsTheWindowWhileRunning)
{
    window.setVisible(false);
    give(10, 0, 0, 0.05);
    EXPECT_TRUE(window.isVisible());
    frame();
    frame();
    frame();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.finished, (std::vector<bool>{false}));
}

// (110, 210) lies inside the window, which covers 100 to 149 and 200 to 239. Once the window has a
// transition, it is no longer found there.
TEST_F(GuiTransition, WindowInTransitionGetsNoMouse)
{
    window.setVisible(true);
    EXPECT_TRUE(screen.someChildContains(110, 210));
    give(1, 0, 0, 1.0);
    EXPECT_FALSE(screen.someChildContains(110, 210));
}

// Counts its own destruction in a counter owned by the test, which must outlive it.
class CountedTransition : public Transition {
public:
    explicit CountedTransition(int& deletions) : deletions(deletions) {}
    ~CountedTransition() override { ++deletions; }

private:
    int& deletions;
};

// A next transition is held only by the transition that points to it. Replacing it deletes the one
// held before, and deleting the holder deletes the one it still holds.
TEST(GuiTransitionChain, NextTransitionWithoutNextWindowIsDeleted)
{
    int deletions = 0;
    auto* first = new Transition();
    first->setNextTransition(new CountedTransition(deletions));
    first->setNextTransition(new CountedTransition(deletions));
    EXPECT_EQ(deletions, 1) << "replacing deletes the one held before";
    delete first;
    EXPECT_EQ(deletions, 2);
}

} // namespace

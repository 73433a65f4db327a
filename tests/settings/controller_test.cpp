// The game-controller query stub and the on-screen joystick.
#include "iosgamecontroller.h"
#include "options.h"
#include "settingstestsupport.h"
#include "virtualjoystick.h"

#include "dozemanager.h"
#include "dozetimer.h"

#include <gtest/gtest.h>

namespace {

// The stub answers false to every button query and 0.0 on every axis, even while the pause flag is
// set. That flag lasts from pauseButtonPushed until the next updateLast or resetPauseButtonPushed.
TEST(ControllerStub, AnswersNothingPressedAndKeepsPauseForOneFrame)
{
    using Query = bool (IOSGameController::*)() const;
    // The member-function-pointer table lets one loop check every query. A query added to the
    // class is only covered once it is listed here.
    const Query buttons[] = {
        &IOSGameController::isControllerConnected, &IOSGameController::isXPressed,
        &IOSGameController::isYPressed, &IOSGameController::isAPressed, &IOSGameController::isBPressed,
        &IOSGameController::isL1Pressed, &IOSGameController::isL2Pressed, &IOSGameController::isR1Pressed,
        &IOSGameController::isR2Pressed, &IOSGameController::isXJustPressed, &IOSGameController::isYJustPressed,
        &IOSGameController::isAJustPressed, &IOSGameController::isBJustPressed,
        &IOSGameController::isL1JustPressed, &IOSGameController::isL2JustPressed,
        &IOSGameController::isR1JustPressed, &IOSGameController::isR2JustPressed,
        &IOSGameController::isFaceButtonPressed, &IOSGameController::isAnyButtonPressed,
        &IOSGameController::isFaceButtonJustPressed, &IOSGameController::isAnyButtonJustPressed,
        &IOSGameController::getDPadUpPressed, &IOSGameController::getDPadDownPressed,
        &IOSGameController::getDPadLeftPressed, &IOSGameController::getDPadRightPressed,
    };
    using Axis = double (IOSGameController::*)() const;
    // Axis queries return double, so they need their own pointer type and table.
    const Axis axes[] = {
        &IOSGameController::getLeftJoystickXAxis, &IOSGameController::getLeftJoystickYAxis,
        &IOSGameController::getRightJoystickXAxis, &IOSGameController::getRightJoystickYAxis,
        &IOSGameController::getDPadXAxis, &IOSGameController::getDPadYAxis,
    };
    IOSGameController* controller = IOSGameController::instance();
    // A second instance() call must give the same pointer, so every later call here works on one
    // shared object.
    EXPECT_EQ(IOSGameController::instance(), controller);
    EXPECT_FALSE(controller->getPauseButtonPushed());

    // The pause flag is checked on its own before the tables, since none of the button queries
    // report it.
    controller->pauseButtonPushed();
    EXPECT_TRUE(controller->getPauseButtonPushed());
    for (const Query query : buttons)
        EXPECT_FALSE((controller->*query)());
    for (const Axis axis : axes)
        EXPECT_EQ((controller->*axis)(), 0.0);
    // updateLast ends the frame, and the pause flag set at 65 does not survive it: the one-frame
    // lifetime the test name refers to.
    controller->updateLast();
    EXPECT_FALSE(controller->getPauseButtonPushed());

    // resetPauseButtonPushed clears the flag at once, without waiting for updateLast.
    controller->pauseButtonPushed();
    controller->resetPauseButtonPushed();
    EXPECT_FALSE(controller->getPauseButtonPushed());
    // Deleting the singleton keeps this test's pause state out of later tests that call
    // instance().
    IOSGameController::deleteInstance();
}

// A 1024 x 768 mode on a 19.2 x 10.8 inch screen: the side distance is 0.05 inch,
// round(1024 x 0.05 / 19.2) = 3 pixels; the bottom distance is the 1.15 inch cap,
// round(768 x 1.15 / 10.8) = 82 pixels.
class VirtualJoystickTest : public ::testing::Test {
protected:
    // Each test starts in tablet mode (isIPad true) with a fixed outline of size option 0.5. It
    // uses the 1024 x 768 mode on a 1920 x 1080 screen at 100 per inch, which gives the 19.2 x
    // 10.8 inch size in the class comment.
    void SetUp() override
    {
        settingstest::restartOptions(screen);
        Options::instance()->setWidth(1024);
        Options::instance()->setHeight(768);
        Options::instance()->setJoystickSize(0.5);
        Options::instance()->setJoystickFloating(false);
        DOZE::Manager::setPhysicalDimensions(1920, 1080, 100);
        DOZE::Manager::setSafeAreaInsets(0, 0, 0, 0);
        DOZE::Manager::isIPad = true;
    }

    // EdgeDistances and OutlinePlacement change the static safe-area insets, so they are zeroed
    // again after each test.
    void TearDown() override { DOZE::Manager::setSafeAreaInsets(0, 0, 0, 0); }

    // The fake screen offers a single 1024 x 768 x 32 mode, the size SetUp then selects.
    FakeScreen screen{1920, 1080, {{1024, 768, 32}}};
};

TEST_F(VirtualJoystickTest, OutlineDiameterFollowsTheSizeOption)
{
    struct Case {
        bool tablet;
        double size;
        double expected;
    };
    // On a phone, size 0.0 gives 150 and 0.5 gives 250. On a tablet, 0.5 gives 170 and 1.0 gives
    // 250, so at the same 0.5 the tablet outline is 80 pixels smaller.
    const Case cases[] = {{false, 0.5, 250.0}, {true, 0.5, 170.0}, {false, 0.0, 150.0}, {true, 1.0, 250.0}};
    for (const Case& c : cases) {
        DOZE::Manager::isIPad = c.tablet;
        Options::instance()->setJoystickSize(c.size);
        // Each case builds its own VirtualJoystick after the options are changed.
        EXPECT_DOUBLE_EQ(VirtualJoystick().getOutlineDiameter(), c.expected) << c.tablet << " " << c.size;
    }
}

TEST_F(VirtualJoystickTest, EdgeDistances)
{
    EXPECT_EQ(VirtualJoystick::getStandardEdgeDistLeftRightPreSafeInset(), 3);
    EXPECT_EQ(VirtualJoystick::getStandardEdgeDistBottom(), 82);
    // Insets 44, 0, 30 and 100 appear as the left, right and bottom distances. Each is wider than
    // the 3 or 82 pixel standard distance it replaces.
    DOZE::Manager::setSafeAreaInsets(44, 0, 30, 100);
    EXPECT_EQ(VirtualJoystick::getStandardEdgeDistLeft(), 44);
    EXPECT_EQ(VirtualJoystick::getStandardEdgeDistRight(), 30);
    EXPECT_EQ(VirtualJoystick::getStandardEdgeDistBottom(), 100);
}

TEST_F(VirtualJoystickTest, OutlinePlacement)
{
    // Tablet: diameter 170, half 85, margins 6 unless a side inset is wider than 12.
    struct Case {
        const char* what;
        bool floating;
        int leftInset;
        double x, y;
        double expectedX, expectedY;
    };
    // Margin example: the half diameter 85 plus the margin 6 is 91, so no centre lies closer than
    // 91 to an edge. The fixed x of 3 + 85 = 88 rises to 91, while y = 601 is already inside. Past
    // the bottom right, the centre stops at 1024 - 91 = 933 and 768 - 91 = 677.
    const Case cases[] = {
        {"fixed, any point", false, 0, 500.0, 300.0, 91.0, 601.0}, // (3 + 85, 768 - 85 - 82), then the margin
        {"fixed, another point", false, 0, -40.0, 9000.0, 91.0, 601.0},
        {"floating, inside", true, 0, 500.0, 300.0, 500.0, 300.0},
        {"floating, past the top left", true, 0, 0.0, 0.0, 91.0, 91.0},
        {"floating, past the bottom right", true, 0, 5000.0, 5000.0, 933.0, 677.0},
        {"floating, beside a notch", true, 40, 0.0, 0.0, 105.0, 91.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Options::instance()->setJoystickFloating(c.floating);
        DOZE::Manager::setSafeAreaInsets(c.leftInset, 0, 0, 0);
        VirtualJoystick joystick;
        joystick.setOutlineCenter(c.x, c.y);
        EXPECT_DOUBLE_EQ(joystick.getOutlineCenterX(), c.expectedX);
        EXPECT_DOUBLE_EQ(joystick.getOutlineCenterY(), c.expectedY);
    }
}

TEST_F(VirtualJoystickTest, StickPositionIsTheNubOffsetOverItsTravel)
{
    // Diameter 170 and nub 75 leave a travel of 47.5 pixels.
    struct Case {
        double dx, dy;
        double expectedX, expectedY;
    };
    // Each offset is divided by the travel of (170 - 75) / 2 = 47.5: 19 / 47.5 = 0.4 and -28.5 /
    // 47.5 = -0.6. The offset (-300, 400) is 500 long, so it is cut to the rim along its own
    // direction, giving (-0.6, 0.8).
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0.0},
        {19.0, -28.5, 0.4, -0.6},
        {1000.0, 0.0, 1.0, 0.0},    // held at the rim
        {-300.0, 400.0, -0.6, 0.8}, // along its direction
    };
    VirtualJoystick joystick;
    joystick.reset();
    for (const Case& c : cases) {
        // Offsets are taken from the outline centre read after reset(), so the cases do not depend
        // on where the outline was placed.
        joystick.setNubCenter(joystick.getOutlineCenterX() + c.dx, joystick.getOutlineCenterY() + c.dy);
        EXPECT_NEAR(joystick.getJoystickPosX(), c.expectedX, 1e-9) << c.dx << ", " << c.dy;
        EXPECT_NEAR(joystick.getJoystickPosY(), c.expectedY, 1e-9) << c.dx << ", " << c.dy;
    }
}

TEST_F(VirtualJoystickTest, ReleasedNubReturnsToTheCentreThenIdles)
{
    VirtualJoystick joystick;
    joystick.reset();
    joystick.setNubCenter(joystick.getOutlineCenterX() + 100.0, joystick.getOutlineCenterY());
    DOZE::Timer::dt = 0.1; // 30 pixels a step
    // The nub dragged 100 pixels out starts held at the 47.5 rim. One step of 30 pixels leaves
    // 17.5, and the next step would overshoot, so it stops at 0.
    const double expectedOffsets[] = {17.5, 0.0, 0.0, 0.0};
    // Idle time stays 0 until a step begins with the nub already centred. From then on it grows by
    // dt (0.1) each step.
    const double expectedIdle[] = {0.0, 0.0, 0.1, 0.2};
    for (size_t step = 0; step < std::size(expectedOffsets); ++step) {
        joystick.update();
        EXPECT_NEAR(joystick.getNubCenterX() - joystick.getOutlineCenterX(), expectedOffsets[step], 1e-9) << step;
        EXPECT_NEAR(joystick.getIdleTime(), expectedIdle[step], 1e-9) << step;
    }
}

} // namespace

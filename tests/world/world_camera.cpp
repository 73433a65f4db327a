// The game camera and the window camera.
#include <gtest/gtest.h>

#include <cmath>

#include "camera.h"
#include "dozetimer.h"
#include "dozewindow.h"
#include "injureoverlay.h"
#include "options.h"
#include "spritecamera.h"

using DOZE::Vector2d;

namespace {

// Edges this far away never come within the 200-unit slowing zone, so they leave motion
// unconstrained.
constexpr double FAR = 1e6;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // dt is a global shared by all tests: it is fixed here so every step lasts exactly 0.016
        // s, and TearDown restores it. The 1000 by 600 game size makes the view span -500..500 by
        // -300..300 at zoom 1.
        savedDt = DOZE::Timer::dt;
        DOZE::Timer::dt = 0.016;
        Options::instance()->setGameWidth(1000);
        Options::instance()->setGameHeight(600);
    }
    void TearDown() override { DOZE::Timer::dt = savedDt; }

    // One update with these edges and nothing kept in view.
    static void step(SpriteCamera& camera, double left, double right, double top, double bottom)
    {
        // The false flag turns off the keep-in-view rectangle, whose four edges are then passed as
        // zero.
        camera.update(left, right, top, bottom, false, 0, 0, 0, 0, 0, 1);
    }

    double savedDt = 0;
};

} // namespace

TEST_F(CameraTest, TheZoomNeverShowsMoreThanTheLevel)
{
    SpriteCamera camera;
    camera.setDesiredZoom(100.0);
    double largest = 0;
    for (int i = 0; i < 3000; ++i) {
        // The level is 2000 by 1500 units, and 3000 steps cover 48 seconds, long enough for the
        // zoom to settle.
        step(camera, -1000, 1000, -750, 750);
        largest = std::max(largest, camera.getZoom());
    }
    // min(2000 / 1000, 1500 / 600)
    EXPECT_LE(largest, 2.0);
    EXPECT_DOUBLE_EQ(camera.getZoom(), 2.0);
}

TEST_F(CameraTest, ZoomEasesAndSnapsOntoTheDesiredZoom)
{
    SpriteCamera camera;
    step(camera, -FAR, FAR, -FAR, FAR);
    EXPECT_EQ(camera.getZoom(), 1.0);
    EXPECT_EQ(camera.getZoomVel(), 0.0);
    EXPECT_TRUE(camera.getZoomingIn()); // an equal zoom counts as zooming in

    camera.setDesiredZoom(1.5);
    step(camera, -FAR, FAR, -FAR, FAR);
    EXPECT_FALSE(camera.getZoomingIn());
    // The first step's zoom velocity is 0.2 times dt, 0.0032.
    EXPECT_NEAR(camera.getZoomVel(), 0.2 * 0.016, 1e-12);
    // The loop waits for the zoom to equal 1.5 exactly, which happens only because it snaps onto
    // the target; on the way the velocity never exceeds 2.
    for (int i = 0; i < 2000 && camera.getZoom() != 1.5; ++i) {
        step(camera, -FAR, FAR, -FAR, FAR);
        EXPECT_LE(std::fabs(camera.getZoomVel()), 2.0);
    }
    EXPECT_EQ(camera.getZoom(), 1.5);
    EXPECT_EQ(camera.getZoomVel(), 0.0);
}

TEST_F(CameraTest, ApproachTowardALimitSlowsOverTheLastTwoHundredUnits)
{
    const struct {
        double edgeLeft; // the view's left side is at -500
        double wanted;
        double allowed;
    } cases[] = {
        {-100000, -5000, -1200}, // far: capped at 1200 per second
        {-600, -5000, -600},     // 100 units away: half speed
        {-500, -5000, 0},        // touching: none
        {-500, 300, 300},        // away from it: free
    };
    // Worked case: 100 units from the edge, -5000 is first capped to -1200 and then scaled by 100
    // / 200, giving -600.
    for (const auto& c : cases) {
        SpriteCamera camera;
        camera.setVel(Vector2d(c.wanted, 0));
        step(camera, c.edgeLeft, FAR, -FAR, FAR);
        EXPECT_DOUBLE_EQ(camera.getVel().x, c.allowed) << c.edgeLeft;
    }
    SpriteCamera diagonal;
    diagonal.setVel(Vector2d(5000, 5000));
    step(diagonal, -FAR, FAR, -FAR, FAR);
    // The cap acts on each axis separately, so both components become 1200 instead of the vector's
    // length being limited; one step then moves x by 1200 × 0.016 = 19.2.
    EXPECT_EQ(diagonal.getVel(), Vector2d(1200, 1200));
    EXPECT_NEAR(diagonal.getPos().x, 1200 * 0.016, 1e-9);
}

TEST_F(CameraTest, TheRectangleStaysInViewAndTheLimitsWin)
{
    SpriteCamera camera; // the view spans -500..500 by -300..300
    // Keep-in-view is on, with a rectangle from -600 to 700 that is wider than the 1000-unit view.
    camera.update(-FAR, FAR, -FAR, FAR, true, -600, 700, -100, 100, 0, 1);
    EXPECT_DOUBLE_EQ(camera.getPos().x, 100.0); // -100 then +200
    EXPECT_DOUBLE_EQ(camera.getPos().y, 0.0);

    SpriteCamera limited;
    // The limits -500..500 match the view's width, so the rectangle at 400..900 cannot pull it and
    // x stays 0.
    limited.update(-500, 500, -FAR, FAR, true, 400, 900, -100, 100, 0, 1);
    EXPECT_DOUBLE_EQ(limited.getPos().x, 0.0);
}

TEST_F(CameraTest, PansAndZoomTypes)
{
    SpriteCamera camera;
    // A pan starts only when none is running; the second request is refused and the first
    // destination stays.
    EXPECT_TRUE(camera.panCameraTo(Vector2d(100, -100), 50, true));
    EXPECT_FALSE(camera.panCameraTo(Vector2d(7, 7), 50, false));
    EXPECT_EQ(camera.getPanDestination(), Vector2d(100, -100));
    EXPECT_NEAR(camera.getPanHeading(), 45.0, 1e-9);
    step(camera, -FAR, FAR, -FAR, FAR);
    EXPECT_EQ(camera.getPos(), Vector2d()); // update does not pan
    camera.moveCameraToDest();
    EXPECT_EQ(camera.getPos(), Vector2d(100, -100));
    // The jump does not end the pan; it keeps running until stopCameraPan.
    EXPECT_TRUE(camera.isPanning());
    camera.stopCameraPan();
    camera.setPos(Vector2d(3, 3));
    camera.moveCameraToDest();
    // With no pan running, the jump leaves the position alone.
    EXPECT_EQ(camera.getPos(), Vector2d(3, 3));

    camera.setZoomType(1);
    // Zoom type 1 sets the zoom-out acceleration to 0.3.
    EXPECT_EQ(camera.getZoomOutAccel(), 0.3);
    camera.setZoomOutAccel(3.0);
    camera.setZoomType(2);
    EXPECT_EQ(camera.getZoomType(), 2);
    camera.resetZoomOutAccel();
    // After the manual 3.0 and a change of type, the reset yields 3.0 here, while the zoom-in
    // acceleration stays 0.3.
    EXPECT_EQ(camera.getZoomOutAccel(), 3.0);
    EXPECT_EQ(camera.getZoomInAccel(), 0.3);
}

TEST(InjureOverlay, FlashRampsHoldsAndFades)
{
    const double saved = DOZE::Timer::dt;
    // A 0.03 s step; the global is restored at the end of the test.
    DOZE::Timer::dt = 0.03;
    InjureOverlay overlay;
    EXPECT_EQ(overlay.getAlpha(), 0.0);
    overlay.takeDamage(0.5); // strongest: strength 1.5, fade 0.4 s
    overlay.update();
    // One step reaches half the strength, so the rise takes 0.06 s.
    EXPECT_NEAR(overlay.getAlpha(), 1.5 * 0.5, 1e-9);
    overlay.update();
    overlay.update();
    EXPECT_NEAR(overlay.getAlpha(), 1.5, 1e-9);
    for (int i = 0; i < 3; ++i) {
        overlay.update(); // 0.18 s
    }
    // Six steps make 0.18 s; alpha equals 0.06 s of fading over the 0.4 s fade, so fading began at
    // 0.12 s, after a 0.06 s hold at full strength.
    EXPECT_NEAR(overlay.getAlpha(), 1.5 * (1 - 0.06 / 0.4), 1e-9);
    overlay.takeDamage(0.001); // weakest: strength 0.5, fade 0.2 s, gone after 0.32 s
    // Eleven steps take 0.33 s, past the 0.32 s this flash lasts; at 0.51 s from the first hit,
    // the first flash alone would still be fading, so the new hit replaces it.
    for (int i = 0; i < 11; ++i) {
        overlay.update();
    }
    EXPECT_EQ(overlay.getAlpha(), 0.0);
    DOZE::Timer::dt = saved;
}

namespace {

class WindowCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDt = DOZE::Timer::dt;
        DOZE::Timer::dt = 0.01;
        // The window rectangle is 201 wide and 50 high, so the camera starts at its centre, (0.5,
        // 25).
        window.setSpriteLeft(-100);
        window.setSpriteRight(101);
        window.setSpriteTop(0);
        window.setSpriteBottom(50);
    }
    void TearDown() override { DOZE::Timer::dt = savedDt; }

    DOZE::Window window;
    double savedDt = 0;
};

} // namespace

TEST_F(WindowCameraTest, WritesTheRectangleAroundItsCentre)
{
    Camera camera(&window);
    EXPECT_EQ(camera.getPos(), Vector2d(0.5, 25));
    camera.setCameraTo(10.3, 20.7);
    camera.update();
    // Left is floor(10.3 - 100.5) = floor(-90.2) = -91 and top is floor(-4.3) = -5; the width of
    // 201 and height of 50 are kept.
    EXPECT_EQ(window.getSpriteLeft(), std::floor(10.3 - 100.5));
    EXPECT_EQ(window.getSpriteRight(), window.getSpriteLeft() + 201);
    EXPECT_EQ(window.getSpriteTop(), std::floor(20.7 - 25));
    EXPECT_EQ(window.getSpriteBottom(), window.getSpriteTop() + 50);
}

TEST_F(WindowCameraTest, PansAtTheirSpeedAndEndOnTheDestination)
{
    Camera camera(&window);
    camera.setCameraTo(0, 0);
    ASSERT_TRUE(camera.panCameraTo(Vector2d(100, 0), 0.5, false));
    // Refused while the first pan runs.
    EXPECT_FALSE(camera.panCameraTo(Vector2d(-100, 0), 5, false));
    camera.update();
    EXPECT_NEAR(camera.getPos().x, 1.0 * 0.01, 1e-12); // below 1.0 moves at 1.0
    camera.stopCameraPan();

    // A fixed-speed pan that overshoots in one step ends exactly on the destination.
    camera.setCameraTo(0, 0);
    // The 3-4-5 triangle puts the destination 5 units away, while one step at 1000 covers 10.
    ASSERT_TRUE(camera.panCameraTo(Vector2d(3, 4), 1000, false));
    camera.update();
    EXPECT_EQ(camera.getPos(), Vector2d(3, 4));
    EXPECT_FALSE(camera.isPanning());

    // An eased pan accelerates at 1000 per second squared and brakes before arriving.
    camera.setCameraTo(0, 0);
    ASSERT_TRUE(camera.panCameraTo(Vector2d(1000, 0), 400, true));
    camera.update();
    // From rest at 1000 per second squared, one 0.01 s step reaches a speed of 10.
    EXPECT_NEAR(camera.getCurrentPanSpeed(), 10.0, 1e-9);
    double fastest = 0;
    int steps = 1;
    // The step bound stops a pan that never ends from hanging the test.
    while (camera.isPanning() && steps < 1000) {
        camera.update();
        fastest = std::max(fastest, camera.getCurrentPanSpeed());
        ++steps;
    }
    EXPECT_EQ(camera.getPos(), Vector2d(1000, 0));
    EXPECT_LE(fastest, 400.0);
    EXPECT_GT(camera.getCurrentPanSpeed(), 0.0);
    EXPECT_LT(camera.getCurrentPanSpeed(), fastest); // it was braking at the end
}

// The player's goo controller: the velocity it writes for a table of inputs in top and side
// view, through a scripted input source.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "controllergreygoo.h"
#include "dozeinput.h"
#include "dozetimer.h"
#include "elementengine.h"
#include "entitycomponent.h"
#include "entitytestsupport.h"
#include "gooinput.h"
#include "level.h"

using entitytest::GameScope;
using entitytest::makeEntity;

namespace {

// A round entity whose diameter (the picture's reach) is that many units.
boost::shared_ptr<ElementEntity> makeGoo(double diameter)
{
    const auto goo = makeEntity(1000);
    const double width = goo->getWidth() * diameter / goo->getDiameter();
    goo->setActualArea(goo->widthToArea(width));
    goo->setDisplayArea(goo->widthToArea(width));
    goo->calcOtherVars();
    return goo;
}

// Input scripted by the test.
class ScriptedInput : public GooInput {
public:
    ScriptedInput() { install(this); }
    ~ScriptedInput() override { install(nullptr); }
    bool isKeyDown(int keyId) const override { return keys.count(keyId) > 0; }
    int getRelMouseX() const override { return mouseX; }
    int getRelMouseY() const override { return mouseY; }
    bool isLeftMouseButtonDown() const override { return leftButton; }
    double joyX(int pad) const override { return pad == 0 ? stickX : 0.0; }
    double joyY(int pad) const override { return pad == 0 ? stickY : 0.0; }
    bool joyButtonDown(int, int) const override { return false; }
    bool consolePromptOpen() const override { return false; }
    double getMouseSensitivity() const override { return 0.2; } // motion x 1.0

    std::set<int> keys;
    int mouseX = 0;
    int mouseY = 0;
    bool leftButton = false;
    double stickX = 0.0;
    double stickY = 0.0;
};

constexpr int RIGHT = DOZE::Input::KEY_RIGHT;
constexpr int LEFT = DOZE::Input::KEY_LEFT;
constexpr int UP = DOZE::Input::KEY_UP;
constexpr int DOWN = DOZE::Input::KEY_DOWN;
constexpr int LETTER_D = DOZE::Input::KEY_A + 3;

struct GooCase {
    const char* name;
    int device;
    std::set<int> keys;
    int mouseX;
    double stickX;
    double stickY;
    bool sideView;
    double expectedX;
    double expectedY;
};

// A goo of diameter 120 at rest: accel 6000 and top speed 600 in top view; one frame of
// 0.016 s. Side view pushes 7000, a quarter sideways and nothing upward in the air.
const double TOP = 6000 * 0.016;  // full push, one frame
const double SIDE = 7000 * 0.016; // full push, one frame
// From rest the push leans toward direction 0 by an eighth of the 45 degrees between.
const double DIAG_ANGLE = (45.0 - 45.0 / 8) * M_PI / 180;
const double DIAG_X = TOP * std::cos(DIAG_ANGLE);
const double DIAG_Y = TOP * std::sin(DIAG_ANGLE);

const GooCase CASES[] = {
    {"right arrow",                0, {RIGHT},        0,  0,    0,   false, TOP,        0},
    {"right and down: length 1",   0, {RIGHT, DOWN},  0,  0,    0,   false, DIAG_X,     DIAG_Y},
    {"left and right cancel",      0, {LEFT, RIGHT},  0,  0,    0,   false, 0,          0},
    {"mouse 20 pixels: half",      0, {},             20, 0,    0,   false, TOP / 2,    0},
    {"mouse 10 loses to a key",    0, {LEFT},         10, 0,    0,   false, -TOP,       0},
    {"mouse 40 ties a key, loses", 0, {LEFT},         40, 0,    0,   false, -TOP,       0},
    {"stick half right",           0, {},             0,  0.5,  0,   false, TOP / 2,    0},
    {"stick in the dead zone",     0, {},             0,  0.05, 0,   false, 0,          0},
    {"arrows ignore the letters",  2, {LETTER_D},     0,  0,    0,   false, 0,          0},
    {"asdf: d is right",           3, {LETTER_D},     0,  0,    0,   false, TOP,        0},
    {"keyboard ignores the mouse", 4, {},             30, 0,    0,   false, 0,          0},
    {"mouse device: stick pad 1",  1, {},             0,  0.5,  0,   false, 0,          0},
    {"side: right in the air",     0, {RIGHT},        0,  0,    0,   true,  SIDE / 4,   0},
    {"side: up in the air",        0, {UP},           0,  0,    0,   true,  0,          0},
};

} // namespace

TEST(ControllerGreyGoo, VelocityForATableOfInputs)
{
    for (const GooCase& c : CASES) {
        GameScope game;
        ScriptedInput input;
        Level level;
        level.setSideView(c.sideView);
        level.setWaterLevel(100000); // everything above the water
        const auto goo = makeGoo(120);
        goo->setPlayer(true);
        ASSERT_NEAR(goo->getDiameter(), 120, 1e-6);
        goo->setLevel(&level);
        const boost::shared_ptr<b2World> world = entitytest::makeWorld();
        entitytest::addBody(goo, world);
        boost::shared_ptr<ControllerGreyGoo> controller(new ControllerGreyGoo());
        controller->setInputDevice(c.device);
        goo->addController(controller);
        input.keys = c.keys;
        input.mouseX = c.mouseX;
        input.stickX = c.stickX;
        input.stickY = c.stickY;
        controller->doControl();
        EXPECT_NEAR(goo->getVel().x, c.expectedX, 1e-3) << c.name;
        EXPECT_NEAR(goo->getVel().y, c.expectedY, 1e-3) << c.name;
        goo->setLevel(nullptr);
    }
}

TEST(ControllerGreyGoo, TopSpeedAndAccelerationFollowTheSmallerGoo)
{
    const struct {
        double diameter;
        double otherDiameter; // 0: one player
        double accel;
        double speed;
    } cases[] = {{60, 0, 5000, 500}, {120, 0, 6000, 600}, {200, 0, 7000, 700}, {120, 60, 5000, 500}};
    for (const auto& c : cases) {
        GameScope game;
        const auto goo = makeGoo(c.diameter);
        ControllerGreyGoo controller;
        controller.setEntity(goo.get());
        game.window.goos.push_back(goo);
        if (c.otherDiameter > 0) {
            game.window.goos.push_back(makeGoo(c.otherDiameter));
        }
        double accel = 0;
        double speed = 0;
        controller.getMaxAccelSpeed(accel, speed);
        EXPECT_NEAR(accel, c.accel, 1e-6) << c.diameter;
        EXPECT_NEAR(speed, c.speed, 1e-6) << c.diameter;
    }
}

TEST(ControllerGreyGoo, DeviceWords)
{
    for (int device = 0; device <= 4; ++device) {
        EXPECT_EQ(ControllerGreyGoo::inputDeviceStringToInt(ControllerGreyGoo::inputDeviceIntToString(device)),
                  device);
    }
    EXPECT_EQ(ControllerGreyGoo::inputDeviceStringToInt("joystick"), 0);
    EXPECT_EQ(ControllerGreyGoo::inputDeviceIntToString(9), "all");
    EXPECT_EQ(ControllerGreyGoo::stringToKeyCode("Z"), DOZE::Input::KEY_A + 25);
    EXPECT_EQ(ControllerGreyGoo::stringToKeyCode("zz"), DOZE::Input::KEY_A);
}

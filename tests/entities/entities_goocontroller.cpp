// The player's goo controller: the velocity it writes for a table of inputs in top and side
// view, through a scripted input source, and the touch control's targets.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "controllergreygoo.h"
#include "dozeinput.h"
#include "dozetimer.h"
#include "elementengine.h"
#include "entitycomponent.h"
#include "entitytestsupport.h"
#include "gooinput.h"
#include "level.h"
#include "options.h"
#include "spritecamera.h"

using entitytest::GameScope;
using entitytest::makeEntity;

namespace {

// A round entity whose diameter (the picture's reach) is that many units.
boost::shared_ptr<ElementEntity> makeGoo(double diameter)
{
    // Start from any size, then scale the width by the wanted diameter over the current one; the
    // table test's assert on the diameter checks that it grows in step with width.
    const auto goo = makeEntity(1000);
    const double width = goo->getWidth() * diameter / goo->getDiameter();
    goo->setActualArea(goo->widthToArea(width));
    goo->setDisplayArea(goo->widthToArea(width));
    // Derived values such as the diameter follow the new areas only after this.
    goo->calcOtherVars();
    return goo;
}

// Input scripted by the test.
class ScriptedInput : public GooInput {
public:
    // Like the shot registry, it installs itself for its lifetime and clears the slot on
    // destruction, so the one object in scope answers all input queries.
    ScriptedInput() { install(this); }
    ~ScriptedInput() override { install(nullptr); }
    bool isKeyDown(int keyId) const override { return keys.count(keyId) > 0; }
    int getRelMouseX() const override { return mouseX; }
    int getRelMouseY() const override { return mouseY; }
    bool isLeftMouseButtonDown() const override { return leftButton; }
    // Only pad 0 has a stick; anything reading pad 1 sees zero, as in the "mouse device: stick pad
    // 1" row.
    double joyX(int pad) const override { return pad == 0 ? stickX : 0.0; }
    double joyY(int pad) const override { return pad == 0 ? stickY : 0.0; }
    bool joyButtonDown(int pad, int button) const override
    {
        return padButtons.count({pad, button}) > 0;
    }
    bool consolePromptOpen() const override { return false; }
    double getMouseSensitivity() const override { return 0.2; } // motion x 1.0
    int getMouseX() const override { return pointerX; }
    int getMouseY() const override { return pointerY; }
    bool isRightMouseButtonDown() const override { return false; }
    int getGameWidth() const override { return GAME_WIDTH; }
    int getGameHeight() const override { return GAME_HEIGHT; }
    bool getTouchControl() const override { return touch; }
    std::vector<DOZE::Vector2d> getTouches(int player) const override
    {
        return player == 0 ? fingers : std::vector<DOZE::Vector2d>();
    }
    bool getTilt(DOZE::Vector2d& degrees) const override
    {
        // The angles are written even when the sensor is missing; the return value says whether to
        // use them.
        degrees = tilt;
        return hasTilt;
    }
    DOZE::Vector2d getTrackpadMotion() const override { return trackpad; }
    bool findText(const std::string& key, std::string& text) const override
    {
        const auto found = texts.find(key);
        if (found == texts.end()) {
            return false;
        }
        text = found->second;
        return true;
    }

    // The letter-key texts for up, left, down and right, separated by commas; empty for
    // none.
    void setLetterTexts(const std::string& list)
    {
        texts.clear();
        size_t start = 0;
        // find gives npos after the last comma and min turns it into the size, so the last piece
        // runs to the end; start then passes the size and the loop stops. "z,q,s,d" maps up to z,
        // left q, down s, right d; "" maps nothing.
        for (int i = 0; i < 4 && start < list.size(); ++i) {
            const size_t end = std::min(list.find(',', start), list.size());
            texts[ControllerGreyGoo::LETTER_KEY_TEXTS[i]] = list.substr(start, end - start);
            start = end + 1;
        }
    }

    // An 800 by 600 view whose centre, (400, 300), is where a camera centred on the goo shows it.
    static constexpr int GAME_WIDTH = 800;
    static constexpr int GAME_HEIGHT = 600;
    std::map<std::string, std::string> texts;
    bool touch = false;
    // -1 until a test sets a pointer.
    int pointerX = -1;
    int pointerY = -1;
    std::set<int> keys;
    int mouseX = 0;
    int mouseY = 0;
    bool leftButton = false;
    double stickX = 0.0;
    double stickY = 0.0;
    std::set<std::pair<int, int>> padButtons; // pad, button
    std::vector<DOZE::Vector2d> fingers;      // player 0's view
    bool hasTilt = false;
    DOZE::Vector2d tilt;
    DOZE::Vector2d trackpad;
};

constexpr int RIGHT = DOZE::Input::KEY_RIGHT;
constexpr int LEFT = DOZE::Input::KEY_LEFT;
constexpr int UP = DOZE::Input::KEY_UP;
constexpr int DOWN = DOZE::Input::KEY_DOWN;
constexpr int LETTER_A = DOZE::Input::KEY_A;
// Letter codes count up from KEY_A in alphabet order: D is 3, Q 16, Z 25, as stringToKeyCode("Z")
// confirms in the device words test.
constexpr int LETTER_D = DOZE::Input::KEY_A + 3;
constexpr int LETTER_Q = DOZE::Input::KEY_A + 16;
constexpr int LETTER_Z = DOZE::Input::KEY_A + 25;

// The touch control with the left button held at a pointer position; x below 0: off.
struct Touch {
    bool on;
    int x, y;
};
const Touch NO_TOUCH{false, 0, 0};

struct GooCase {
    const char* name;
    int device;
    std::set<int> keys;
    int mouseX;
    double stickX;
    double stickY;
    const char* letters; // string-table letters for up, left, down, right
    Touch touch;
    bool sideView;
    double expectedX;
    double expectedY;
};

// A goo of diameter 120 at rest: accel 6000 and top speed 600 in top view; one frame of
// 0.016 s. Side view pushes 7000, a quarter sideways and nothing upward in the air.
const double TOP = 6000 * 0.016;  // full push, one frame
// 112 in one frame; a quarter of it, 28, is what the side-view right-in-the-air row expects.
const double SIDE = 7000 * 0.016; // full push, one frame
// From rest the push leans toward direction 0 by an eighth of the 45 degrees between.
const double DIAG_ANGLE = (45.0 - 45.0 / 8) * M_PI / 180;
const double DIAG_X = TOP * std::cos(DIAG_ANGLE);
const double DIAG_Y = TOP * std::sin(DIAG_ANGLE);

// The mouse needs 40 pixels for a full push, so 20 gives half, and a held key wins over motion of
// 10 or of 40. In "w,q,s,dd" the right-hand text has two letters, which stringToKeyCode turns into
// KEY_A, so A steers right. Touch at (600, 300) lies right of the goo shown at (400, 300); (900,
// 300) is off the 800-wide screen and gives nothing even with RIGHT held.
const GooCase CASES[] = {
    {"right arrow",                  0, {RIGHT},              0,  0,    0, "",         NO_TOUCH,         false, TOP,            0},
    {"right and down: length 1",     0, {RIGHT, DOWN},        0,  0,    0, "",         NO_TOUCH,         false, DIAG_X,         DIAG_Y},
    {"left and right cancel",        0, {LEFT, RIGHT},        0,  0,    0, "",         NO_TOUCH,         false, 0,              0},
    {"mouse 20 pixels: half",        0, {},                   20, 0,    0, "",         NO_TOUCH,         false, TOP / 2,        0},
    {"mouse 10 loses to a key",      0, {LEFT},               10, 0,    0, "",         NO_TOUCH,         false, -TOP,           0},
    {"mouse 40 ties a key, loses",   0, {LEFT},               40, 0,    0, "",         NO_TOUCH,         false, -TOP,           0},
    {"stick half right",             0, {},                   0,  0.5,  0, "",         NO_TOUCH,         false, TOP / 2,        0},
    {"stick in the dead zone",       0, {},                   0,  0.05, 0, "",         NO_TOUCH,         false, 0,              0},
    {"arrows ignore the letters",    2, {LETTER_D},           0,  0,    0, "",         NO_TOUCH,         false, 0,              0},
    {"asdf: d is right",             3, {LETTER_D},           0,  0,    0, "",         NO_TOUCH,         false, TOP,            0},
    {"table zqsd: q is left",        3, {LETTER_Q},           0,  0,    0, "z,q,s,d",  NO_TOUCH,         false, -TOP,           0},
    {"table zqsd: z and q: up-left", 3, {LETTER_Z, LETTER_Q}, 0,  0,    0, "z,q,s,d",  NO_TOUCH,         false, -TOP / M_SQRT2, -TOP / M_SQRT2},
    {"table zqsd: a steers not",     3, {LETTER_A},           0,  0,    0, "z,q,s,d",  NO_TOUCH,         false, 0,              0},
    {"table word: a is right",       3, {LETTER_A},           0,  0,    0, "w,q,s,dd", NO_TOUCH,         false, TOP,            0},
    {"keyboard ignores the mouse",   4, {},                   30, 0,    0, "",         NO_TOUCH,         false, 0,              0},
    {"mouse device: stick pad 1",    1, {},                   0,  0.5,  0, "",         NO_TOUCH,         false, 0,              0},
    {"touch right of the goo",       0, {},                   0,  0,    0, "",         {true, 600, 300}, false, TOP,            0},
    {"touch right and below",        0, {},                   0,  0,    0, "",         {true, 600, 500}, false, DIAG_X,         DIAG_Y},
    {"touch ignores the keys",       0, {UP},                 0,  0,    0, "",         {true, 200, 300}, false, -TOP,           0},
    {"touch off the screen",         0, {RIGHT},              0,  0,    0, "",         {true, 900, 300}, false, 0,              0},
    {"side: right in the air",       0, {RIGHT},              0,  0,    0, "",         NO_TOUCH,         true,  SIDE / 4,       0},
    {"side: up in the air",          0, {UP},                 0,  0,    0, "",         NO_TOUCH,         true,  0,              0},
};

} // namespace

TEST(ControllerGreyGoo, VelocityForATableOfInputs)
{
    for (const GooCase& c : CASES) {
        GameScope game;
        ScriptedInput input;
        input.setLetterTexts(c.letters);
        input.touch = c.touch.on;
        input.leftButton = c.touch.on;
        input.pointerX = c.touch.x;
        input.pointerY = c.touch.y;
        // The goo's camera: centred on the goo, one unit per pixel.
        SpriteCamera camera;
        camera.setZoom(1.0);
        game.window.cameras.push_back(&camera);
        Level level;
        level.setSideView(c.sideView);
        level.setWaterLevel(100000); // everything above the water
        const auto goo = makeGoo(120);
        goo->setPlayer(true);
        game.window.goos.push_back(goo);
        ASSERT_NEAR(goo->getDiameter(), 120, 1e-6);
        goo->setLevel(&level);
        const boost::shared_ptr<b2World> world = entitytest::makeWorld();
        // Every test here that reads the goo's velocity gives it a body first.
        entitytest::addBody(goo, world);
        boost::shared_ptr<ControllerGreyGoo> controller(new ControllerGreyGoo());
        controller->setInputDevice(c.device);
        goo->addController(controller);
        input.keys = c.keys;
        input.mouseX = c.mouseX;
        input.stickX = c.stickX;
        input.stickY = c.stickY;
        // One call is one frame from rest, so each expected velocity is a single frame's push.
        controller->doControl();
        EXPECT_NEAR(goo->getVel().x, c.expectedX, 1e-3) << c.name;
        EXPECT_NEAR(goo->getVel().y, c.expectedY, 1e-3) << c.name;
        // The goo also lives in game.window.goos, which outlasts this local level, so the link is
        // cleared before the level goes out of scope.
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
        // setEntity alone is enough for getMaxAccelSpeed; no body, stage or camera is set up.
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
        // Every device number from 0 to 4 survives the round trip through its word.
        EXPECT_EQ(ControllerGreyGoo::inputDeviceStringToInt(ControllerGreyGoo::inputDeviceIntToString(device)),
                  device);
    }
    EXPECT_EQ(ControllerGreyGoo::inputDeviceStringToInt("joystick"), 0);
    EXPECT_EQ(ControllerGreyGoo::inputDeviceIntToString(9), "all");
    EXPECT_EQ(ControllerGreyGoo::stringToKeyCode("Z"), DOZE::Input::KEY_A + 25);
    // A string of more than one letter gives KEY_A, which the "w,q,s,dd" table row relies on.
    EXPECT_EQ(ControllerGreyGoo::stringToKeyCode("zz"), DOZE::Input::KEY_A);
}

namespace {

// A player's goo of diameter 120 at (0, 0) under touch control, seen by a camera centred on
// it at one unit per pixel.
struct TouchScene {
    // Members are built in declaration order before this body runs, so the game, input and camera
    // exist before the goo and controller are wired to them.
    TouchScene()
    {
        input.touch = true;
        camera.setZoom(1.0);
        game.window.cameras.push_back(&camera);
        goo->setPlayer(true);
        game.window.goos.push_back(goo);
        controller->addAffectEntityAll(1);
        controller->setInputDevice(ControllerGreyGoo::DEVICE_ALL);
        goo->addController(controller);
    }
    // One frame with the left button held at the screen point, then one without.
    void click(int x, int y)
    {
        input.leftButton = true;
        input.pointerX = x;
        input.pointerY = y;
        controller->doControl();
        // The button is released after the frame, so later doControl calls see no new press.
        input.leftButton = false;
    }

    GameScope game;
    ScriptedInput input;
    SpriteCamera camera;
    boost::shared_ptr<ElementEntity> goo = makeGoo(120);
    boost::shared_ptr<ControllerGreyGoo> controller{new ControllerGreyGoo()};
};

} // namespace

TEST(ControllerGreyGoo, TouchPointEndsWithinTwoUnitsOrOncePassed)
{
    const struct {
        DOZE::Vector2d pos;
        bool stillGoing;
    } cases[] = {
        {DOZE::Vector2d(50, 0), true},    {DOZE::Vector2d(-20, 0), true}, {DOZE::Vector2d(99, 30), true},
        {DOZE::Vector2d(98.5, 0), false}, {DOZE::Vector2d(101, 30), false},
    };
    for (const auto& c : cases) {
        TouchScene scene;
        entitytest::addBody(scene.goo, entitytest::makeWorld());
        // With the camera centred on the goo at (0, 0) and one unit per pixel, screen x 500 is 100
        // right of the 400 centre, so world (100, 0).
        scene.click(500, 300); // (100, 0) in the world
        ASSERT_TRUE(scene.controller->getTouchPointActive());
        EXPECT_EQ(scene.controller->getTouchMode(), ControllerGreyGoo::TOUCH_POINT);
        EXPECT_NEAR(scene.controller->getTouchPoint().x, 100, 1e-9);
        scene.goo->setPos(c.pos);
        scene.controller->doControl();
        // The point is let go within two units, as at (98.5, 0), 1.5 away, or once the goo is past
        // x 100, as at (101, 30) despite being 30 off; (99, 30) meets neither and keeps going.
        EXPECT_EQ(scene.controller->getTouchPointActive(), c.stillGoing) << c.pos.x << ", " << c.pos.y;
        if (c.stillGoing) {
            EXPECT_GT(scene.goo->getVel().x, 0.0) << c.pos.x << ", " << c.pos.y;
        }
    }
}

TEST(ControllerGreyGoo, TouchedEntityIsChasedUntilFarOffScreen)
{
    TouchScene scene;
    entitytest::Stage stage(scene.game);
    // A quarter of the goo's area: touch picks only entities up to 20 times smaller.
    const auto prey = makeEntity(scene.goo->getActualArea() / 4, DOZE::Vector2d(150, 0));
    stage.add(scene.goo);
    stage.add(prey);

    // Screen x 550 is world 150, where the prey sits, so the touch picks the entity instead of a
    // point.
    scene.click(550, 300); // on the prey
    EXPECT_EQ(scene.controller->getTouchMode(), ControllerGreyGoo::TOUCH_ENTITY);
    EXPECT_EQ(scene.controller->getTouchTarget(), prey);
    scene.controller->doControl();
    EXPECT_GT(scene.goo->getVel().x, 0.0);
    EXPECT_NEAR(scene.goo->getVel().y, 0.0, 1e-3);

    // The view reaches x 400; the prey's margin is 1.5 goo radii (90).
    prey->setPos(DOZE::Vector2d(480, 0));
    // Half the 800-pixel view puts its edge at x 400; with the 90-unit margin the cut-off is 490,
    // so 480 stays and 495 is way off.
    EXPECT_FALSE(scene.controller->entityWayOffscreen(*prey));
    prey->setPos(DOZE::Vector2d(495, 0));
    EXPECT_TRUE(scene.controller->entityWayOffscreen(*prey));
    scene.controller->doControl();
    // Once the target is way off screen, the next frame drops it.
    EXPECT_FALSE(scene.controller->getTouchTarget());

    scene.click(550, 300); // nothing there now: a point
    EXPECT_EQ(scene.controller->getTouchMode(), ControllerGreyGoo::TOUCH_POINT);
    scene.controller->resetControls();
    // resetControls clears the pending point as well.
    EXPECT_FALSE(scene.controller->getTouchPointActive());
}

// The letter keys are found at their first use, not when the controller is made (a
// prototype in the registry asks the string table nothing); a copy made before finds them
// too, and once found they stay.
TEST(ControllerGreyGoo, LetterKeysAreFoundAtTheirFirstUse)
{
    ScriptedInput input;
    const ControllerGreyGoo prototype;
    const ControllerGreyGoo copy(prototype);
    input.setLetterTexts("z,q,s,d");
    // getLetterKeys lists left, right, up, down, while the text table runs up, left, down, right;
    // A + 18 is S.
    const std::array<int, 4> zqsd{LETTER_Q, LETTER_D, LETTER_Z, LETTER_A + 18};
    EXPECT_EQ(prototype.getLetterKeys(), zqsd);
    input.setLetterTexts("");
    // The keys found on the first call stay even after the table is emptied.
    EXPECT_EQ(prototype.getLetterKeys(), zqsd);
    const std::array<int, 4> wasd{LETTER_A, LETTER_D, LETTER_A + 22, LETTER_A + 18};
    // The copy's first lookup comes after the table was emptied, so it gets the default set, with
    // W as A + 22.
    EXPECT_EQ(copy.getLetterKeys(), wasd);
}

TEST(ControllerGreyGoo, KeyVectorsOfTheArrowAndLetterKeys)
{
    const double diagonal = 1.0 / M_SQRT2;
    const struct {
        std::set<int> keys;
        DOZE::Vector2d arrows;
        DOZE::Vector2d letters;
    } cases[] = {
        {{RIGHT}, DOZE::Vector2d(1, 0), DOZE::Vector2d()},
        {{RIGHT, DOWN}, DOZE::Vector2d(diagonal, diagonal), DOZE::Vector2d()},
        {{LEFT, RIGHT, UP}, DOZE::Vector2d(0, -1), DOZE::Vector2d()},
        {{LETTER_A, UP}, DOZE::Vector2d(0, -1), DOZE::Vector2d(-1, 0)},
        {{LETTER_D, LETTER_A}, DOZE::Vector2d(), DOZE::Vector2d()},
    };
    for (const auto& c : cases) {
        GameScope game;
        ScriptedInput input;
        const auto goo = makeGoo(120);
        entitytest::addBody(goo, entitytest::makeWorld());
        boost::shared_ptr<ControllerGreyGoo> controller(new ControllerGreyGoo());
        goo->addController(controller);
        input.keys = c.keys;
        controller->doControl(); // the keys are held one frame, 0.016 s
        const DOZE::Vector2d arrows = controller->getArrowKeyVector();
        // Left and right cancel and up is (0, -1), negative y; with no table A is the letters'
        // left, so A with UP gives (-1, 0) for the letters and (0, -1) for the arrows, while D and
        // A cancel.
        const DOZE::Vector2d letters = controller->getASDFVector();
        EXPECT_NEAR(arrows.x, c.arrows.x, 1e-9);
        EXPECT_NEAR(arrows.y, c.arrows.y, 1e-9);
        EXPECT_NEAR(letters.x, c.letters.x, 1e-9);
        EXPECT_NEAR(letters.y, c.letters.y, 1e-9);
    }
}

TEST(ControllerGreyGoo, AnyJoyButtonDownLooksAtButtonsZeroToFifteenOfOnePad)
{
    ScriptedInput input;
    EXPECT_FALSE(ControllerGreyGoo::anyJoyButtonDown(0));
    input.padButtons = {{1, 15}};
    // Only buttons 0 to 15 of the pad asked about count: button 15 of pad 1 is seen by pad 1 and
    // not by pad 0, and button 16 is not seen at all.
    EXPECT_TRUE(ControllerGreyGoo::anyJoyButtonDown(1));
    EXPECT_FALSE(ControllerGreyGoo::anyJoyButtonDown(0));
    input.padButtons = {{0, 16}};
    EXPECT_FALSE(ControllerGreyGoo::anyJoyButtonDown(0));
}

// A goo of diameter 60 (top speed 500) in a stage of its own, steered by stick ratios.
TEST(ControllerGreyGoo, StickRatiosAverageWithTheLastVelocityAndPullTowardPrey)
{
    GameScope game;
    entitytest::Stage stage(game);
    ScriptedInput input;
    const auto goo = makeGoo(60);
    goo->setPlayer(true);
    stage.add(goo);
    boost::shared_ptr<ControllerGreyGoo> controller(new ControllerGreyGoo());
    controller->addAffectEntityAll(1);
    goo->addController(controller);

    // Full right: halfway to the top speed each frame; a longer ratio counts as 1.
    const double expected[] = {250.0, 375.0, 437.5};
    for (double speed : expected) {
        controller->doVirtualJoystickRatio(2.0, 0.0);
        EXPECT_NEAR(goo->getVel().x, speed, 1e-3);
        EXPECT_NEAR(goo->getVel().y, 0.0, 1e-3);
    }
    controller->doVirtualJoystickRatio(0.0, 0.0);
    EXPECT_NEAR(goo->getVel().x, 218.75, 1e-3) << "released: half of the last velocity";

    // Prey below, within three radii edge to edge: a pull of 0.15 x 500 toward it while
    // the stick is pushed, none in the dead zone.
    const auto prey = makeEntity(goo->getActualArea() / 4, DOZE::Vector2d(0, 60));
    stage.add(prey);
    // A fresh controller has no last velocity of its own, so its first average starts from zero
    // although the entity still moves at 218.75.
    boost::shared_ptr<ControllerGreyGoo> fresh(new ControllerGreyGoo());
    fresh->addAffectEntityAll(1);
    goo->addController(fresh);
    fresh->doVirtualJoystickRatio(0.05, 0.0);
    // 0.05 of 500 is 25, halved to 12.5; at this ratio there is no pull, so y stays 0.
    EXPECT_NEAR(goo->getVel().x, 12.5, 1e-3);
    EXPECT_NEAR(goo->getVel().y, 0.0, 1e-3);
    fresh->doVirtualJoystickRatio(0.6, 0.0);
    // 0.6 gives 300 to the right and a pull of 0.15 x 500 = 75 downward, each averaged with the
    // last 12.5 and 0.
    EXPECT_NEAR(goo->getVel().x, (12.5 + 300.0) / 2, 1e-3);
    EXPECT_NEAR(goo->getVel().y, 75.0 / 2, 1e-3);
    prey->setPos(DOZE::Vector2d(0, 400));
    fresh->doVirtualJoystickRatio(0.6, 0.0);
    // With the prey 400 away there is no pull, so the y target is 0 and 37.5 halves to 18.75.
    EXPECT_NEAR(goo->getVel().y, 75.0 / 4, 1e-3) << "prey out of reach: no pull";
}

// Each touch-device control method from rest, one frame, for a goo of diameter 60 (top
// speed 500) at the centre of an 800 x 600 view.
TEST(ControllerGreyGoo, TouchDeviceMethodsSteerByTheirInput)
{
    struct Case {
        const char* name;
        int method;
        std::vector<DOZE::Vector2d> fingers;
        bool hasTilt;
        DOZE::Vector2d tilt;
        DOZE::Vector2d trackpad;
        double expectedX, expectedY;
    };
    // Tilt sensitivity 0.5: 25 degrees make a full push; the calibration is 35 degrees.
    const double FINGER_PUSH = 5000 * 0.016;
    // Tilt (10, 55) less the 35-degree calibration is (10, 20); over 25 degrees these are 0.4 and
    // 0.8, and from rest one frame gives half of 500 times each. Of fingers at 100 and 500 the one
    // at 500, 100 from the centre at 400, steers; of 100 and 790 the left one is nearer, 300
    // against 390.
    const Case cases[] = {
        {"tilt",
         Options::CONTROL_ACCELEROMETER,
         {},
         true,
         DOZE::Vector2d(10, 55),
         {},
         0.4 * 250,
         0.8 * 250},
        {"no tilt sensor",
         Options::CONTROL_ACCELEROMETER,
         {},
         false,
         DOZE::Vector2d(10, 55),
         {},
         0,
         0},
        {"finger right",
         Options::CONTROL_TOUCH,
         {DOZE::Vector2d(600, 300)},
         false,
         {},
         {},
         FINGER_PUSH,
         0},
        {"nearest finger",
         Options::CONTROL_TOUCH,
         {DOZE::Vector2d(100, 300), DOZE::Vector2d(500, 300)},
         false,
         {},
         {},
         FINGER_PUSH,
         0},
        {"the left finger",
         Options::CONTROL_TOUCH,
         {DOZE::Vector2d(100, 300), DOZE::Vector2d(790, 300)},
         false,
         {},
         {},
         -FINGER_PUSH,
         0},
        {"trackpad", Options::CONTROL_TRACKPAD, {}, false, {}, DOZE::Vector2d(0.1, 0), 40, 0},
        {"no on-screen joystick", Options::CONTROL_JOYSTICK, {}, false, {}, {}, 0, 0},
        {"console controller idle", Options::CONTROL_PHYSICAL_JOYSTICK, {}, false, {}, {}, 0, 0},
    };
    // Options is one shared instance, so the three settings are saved here and put back after the
    // loop for the tests that follow.
    Options* options = Options::instance();
    const int oldMethod = options->getControlMethod();
    const double oldSensitivity = options->getTiltSensitivity();
    const double oldCalibration = options->getTiltCalibrationAngle();
    options->setTiltSensitivity(0.5);
    options->setTiltCalibrationAngle(35.0);
    for (const Case& c : cases) {
        GameScope game;
        ScriptedInput input;
        input.fingers = c.fingers;
        input.hasTilt = c.hasTilt;
        input.tilt = c.tilt;
        input.trackpad = c.trackpad;
        options->setControlMethod(c.method);
        SpriteCamera camera;
        camera.setZoom(1.0);
        game.window.cameras.push_back(&camera);
        const auto goo = makeGoo(60);
        goo->setPlayer(true);
        game.window.goos.push_back(goo);
        entitytest::addBody(goo, entitytest::makeWorld());
        boost::shared_ptr<ControllerGreyGoo> controller(new ControllerGreyGoo());
        goo->addController(controller);
        // The control method comes from Options, set for each case just above, not from the
        // controller's own device.
        controller->doControlTopIOS();
        EXPECT_NEAR(goo->getVel().x, c.expectedX, 1e-3) << c.name;
        EXPECT_NEAR(goo->getVel().y, c.expectedY, 1e-3) << c.name;
    }
    options->setControlMethod(oldMethod);
    options->setTiltSensitivity(oldSensitivity);
    options->setTiltCalibrationAngle(oldCalibration);
}

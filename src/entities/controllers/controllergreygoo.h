#ifndef CONTROLLERGREYGOO_H
#define CONTROLLERGREYGOO_H

#include <array>
#include <optional>
#include <string>

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"
#include "entitycontroller.h"

class GooInput;
class SpriteToScreen;

// The player's goo: turns mouse, keyboard and game-controller input (GooInput) into the
// goo's motion by writing its body's velocity. Top view steers the velocity toward the
// input with a size-dependent acceleration and top speed, then drags; side view pushes
// with a fixed acceleration, brakes above the speed caps and jumps on a mouse press while
// on the ground. With the "touch" control method, top view instead sends the goo to the
// clicked point or after the clicked entity. Always the goo's active controller (priority
// 1). Velocities are sprite units per second.
class ControllerGreyGoo : public EntityController {
public:
    // Which devices steer this goo.
    enum InputDevice { DEVICE_ALL = 0, DEVICE_MOUSE = 1, DEVICE_ARROWS = 2, DEVICE_ASDF = 3, DEVICE_KEYBOARD = 4 };
    static constexpr int MOUSE_HISTORY = 7;
    static constexpr int FLICK_COUNT = 5;
    static constexpr double FLICK_DURATION = 2.0;
    // Top view: keys steer with the high drag for this long after their last use.
    static constexpr double RECENT_INPUT_TIME = 1.5;
    // Sticks and other inputs shorter than this give no push.
    static constexpr double DEAD_ZONE = 0.1;
    // Side view: speed caps and the braking above them.
    static constexpr double SIDE_ACCEL = 7000.0;
    static constexpr double SIDE_CAP = 565.6854249492379;      // 400 sqrt 2
    static constexpr double SIDE_FALL_CAP = 1131.3708498984759; // 800 sqrt 2
    static constexpr double SIDE_BRAKE = 7071.067811865475;     // 5000 sqrt 2
    // Touch: what a click reaches, per unit of camera zoom; what a finger reaches on a
    // phone and on a tablet.
    static constexpr double TOUCH_RADIUS = 326.0 * 0.3 * 0.5;
    static constexpr double FINGER_RADIUS = 326.0 * 0.45 * 0.5;
    static constexpr double FINGER_RADIUS_TABLET = 132.0 * 0.75 * 0.5;
    // Stick control: the pull toward the nearest entity the goo is after, as a share of the
    // top speed, and how far (in goo radii, edge to edge) it reaches.
    static constexpr double STICK_PULL = 0.15;
    static constexpr double STICK_PULL_REACH = 3.0;
    // Trackpad: velocity per pad width moved; the drag while input is recent and after.
    static constexpr double TRACKPAD_SPEED = 400.0;
    static constexpr double TRACKPAD_DRAG_RECENT = 6.0;
    static constexpr double TRACKPAD_DRAG_IDLE = 2.0;
    // The string-table keys of the letter keys for up, left, down and right.
    static const char* const LETTER_KEY_TEXTS[4];
    // What touch mode the goo is in: going to a point or chasing an entity.
    enum TouchMode { TOUCH_POINT = 0, TOUCH_ENTITY = 1 };

    // The letter keys come from the string table where it names them.
    ControllerGreyGoo();
    // Copies the settings and state, with a fresh mouse history and no touch target.
    ControllerGreyGoo(const ControllerGreyGoo& other);

    boost::shared_ptr<EntityController> clone() const override;
    int getType() const override { return TYPE_GOO; }
    double getPriority() override { return 1.0; }
    void doControl() override;
    // Ends any touch target.
    void resetControls() override;

    void setInputDevice(int device) { inputDevice = device; }
    int getInputDevice() const { return inputDevice; }
    // The game controller the devices use: 1 for "mouse", else 0.
    int getUsingJoyID() const { return inputDevice == DEVICE_MOUSE ? 1 : 0; }
    static int inputDeviceStringToInt(const std::string& word);
    static std::string inputDeviceIntToString(int device);
    // A single letter gives the GUI key id of that letter; any other word "a".
    static int stringToKeyCode(const std::string& word);
    // The GUI key ids of the letter keys for left, right, up and down: the ones the input's
    // string table names, else A, D, W and S.
    static std::array<int, 4> findLetterKeys(const GooInput& input);

    // The size-dependent top-view acceleration and top speed (the smaller live goo's with
    // several players).
    void getMaxAccelSpeed(double& accel, double& maxSpeed) const;
    // This frame's input direction, at most length 1; sets the using flags.
    DOZE::Vector2d getDirectionVectorPC();
    // The arrow keys' and the letter keys' direction from their held times (keys held
    // longer than 0.01 s), at most length 1.
    DOZE::Vector2d getArrowKeyVector() { return getKeyVector(arrowHeld); }
    DOZE::Vector2d getASDFVector() { return getKeyVector(letterHeld); }
    // Any of the buttons 0 to 15 of that game controller down.
    static bool anyJoyButtonDown(int id);
    void limitToLevelVel() {}

    // Control on touch devices (controllergreygoodevices.cpp), by the options' control
    // method: tilt, fingers, the on-screen joystick, a console controller or a trackpad.
    void doControlTopIOS();
    // The finger nearest the goo sends it to that point or after the entity there.
    void doControlTouch();
    // Tilt less the calibration angle, over (tilt sensitivity x 40 + 5) degrees, steers
    // like a stick.
    void doControlAccelerometer();
    void doControlJoystick();
    void doControlIOSPhysicalJoystick();
    // Pad motion pushes the goo; the drag is high while the pad was used within 1.5 s.
    void doControlTrackpad();
    // The stick ratio (limited to length 1) times the top speed, plus a pull toward the
    // nearest entity the goo is after while the stick is pushed, averaged with the
    // velocity it set last frame.
    void doVirtualJoystickRatio(double x, double y);
    bool getUsingMouse() const { return usingMouse; }
    bool getUsingKeyboard() const { return usingKeyboard; }
    bool getUsingGamepad() const { return usingGamepad; }
    // GUI key ids of the letter keys: left, right, up, down; found at their first use.
    const std::array<int, 4>& getLetterKeys() const;

    // Touch control: the point or entity the goo heads for.
    int getTouchMode() const { return touchMode; }
    bool getTouchPointActive() const { return touchPointActive; }
    bool getTouchEntityActive() const { return touchEntityActive; }
    const DOZE::Vector2d& getTouchPoint() const { return touchPoint; }
    const boost::shared_ptr<ElementEntity>& getTouchTarget() const { return touchTarget; }
    // e lies more than 1.5 radii (its own or the goo's, the larger) outside the goo's
    // camera view.
    bool entityWayOffscreen(const ElementEntity& e) const;

private:
    // Held times of the arrow keys then the letter keys: left, right, up, down.
    enum { LEFT, RIGHT, UP, DOWN };

    void updateKeyHeldTimes();
    DOZE::Vector2d getKeyVector(const std::array<double, 4>& held);
    DOZE::Vector2d getMouseVector();
    DOZE::Vector2d getJoystickVector(int pad) const;
    // The longest of the key sets and the joystick (the keys win ties, arrows first).
    DOZE::Vector2d chooseKeysOrJoystick(int pad);
    void updateFlick(const DOZE::Vector2d& result);
    void limitMultiLevelInputTransition(DOZE::Vector2d& v) const;
    void doControlTop();
    // The recently-active flag: set by input now, cleared 1.5 s after the last.
    void noteInput(bool inputNow);
    void doControlTopPCMouseKeys();
    void doControlTopPCTouch();
    // Takes what lies at the touched point (world units): an entity within radius to
    // chase, else the point to go to.
    void chooseTouchTarget(const DOZE::Vector2d& point, double radius);
    // Goes on toward the point or after the entity of the last touch.
    void followTouch();
    void doControlTouchPoint();
    void doControlTouchEntity();
    // Steers toward point (when go), caps the speed and drags.
    void touchGoToPoint(const DOZE::Vector2d& point, bool go);
    // The goo's camera view over the whole game screen; false without a camera.
    bool getGooView(SpriteToScreen& view) const;
    // The velocity cur pushed by push for one frame, leaning toward the current motion.
    static DOZE::Vector2d steer(const DOZE::Vector2d& cur, const DOZE::Vector2d& push);
    void doControlSide();
    // Writes the body's velocity and wakes it.
    void setBodyVelocity(const DOZE::Vector2d& v) const;

    bool recentlyActive = false;
    bool activeThisFrame = false;
    double timeSinceInput = 10000.0;
    bool previousLeftButton = false;
    bool usingMouse = false;
    bool usingKeyboard = false;
    bool usingGamepad = false;
    // GUI key ids for left, right, up, down; found (findLetterKeys) when first asked, so that
    // a prototype asks the string table nothing.
    mutable std::optional<std::array<int, 4>> letterKeys;
    std::array<double, 4> arrowHeld{};
    std::array<double, 4> letterHeld{};
    int inputDevice = DEVICE_ALL;
    double stickScale = 1.0;
    bool flickActive = false;
    double flickTime = 0.0;
    std::array<DOZE::Vector2d, MOUSE_HISTORY> mouseHistory{};
    DOZE::Vector2d flickDirection;
    int touchMode = TOUCH_POINT;
    bool touchPointActive = false;
    bool touchEntityActive = false;
    boost::shared_ptr<ElementEntity> touchTarget;
    DOZE::Vector2d touchStart;
    DOZE::Vector2d touchPoint;
    DOZE::Vector2d previousVelocity; // set by doVirtualJoystickRatio
};

#endif

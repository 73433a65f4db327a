/*
 * Turns the player's mouse, key, game-controller and click input into the goo's motion by writing
 * its physics body's velocity each frame. doControl refreshes the key held times, then takes
 * either the side-view path (push, per-component braking, a jump on a fresh left click) or the
 * top-view path (steer toward the input with a size-dependent acceleration and top speed, then
 * drag). With touch control, top view goes through chooseTouchTarget and followTouch, whose touch
 * point, start and target persist across frames. Each getDirectionVectorPC call sets the using
 * flags and shifts the mouse history that the flick detection reads.
 */
#include "controllergreygoo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "dozeinput.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozetimer.h"
#include "elementengine.h"
#include "elemententity.h"
#include "entitycomponent.h"
#include "gamewindowservices.h"
#include "gooinput.h"
#include "level.h"
#include "multilevel.h"
#include "physicsbody.h"
#include "playgoos.h"
#include "playinput.h"
#include "playsession.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "steering.h"

namespace {

// Indexed by InputDevice value, so the order must match the enum: index 0 is DEVICE_ALL, index 4
// is DEVICE_KEYBOARD.
const char* const DEVICE_WORDS[] = {"all", "mouse", "arrows", "asdf", "keyboard"};
// Ordered left, right, up, down to match the held-time arrays and the PUSH table in getKeyVector.
const std::array<int, 4> ARROW_KEYS = {DOZE::Input::KEY_LEFT, DOZE::Input::KEY_RIGHT, DOZE::Input::KEY_UP,
                                       DOZE::Input::KEY_DOWN};
// A key counts once held longer than this (seconds).
constexpr double KEY_HELD_MIN = 0.01;
// Mouse motions: pixels for a full push, and what makes a flick.
constexpr double MOUSE_FULL_PUSH = 40.0;
// A history motion counts toward a flick only above this length (scaled mouse units) and within
// FLICK_SPREAD degrees of the summed motion's direction.
constexpr double FLICK_MOTION = 120.0;
constexpr double FLICK_SPREAD = 22.5;
// A flick ends early once the input's direction differs from the flick direction by more than this
// many degrees.
constexpr double FLICK_TURN_END = 30.0;
// Side view: the jump's change of vertical velocity, metres per second.
constexpr double JUMP_SPEED = 40.0;
// Touch: a point closer than this is reached; the goo drags as when keys steer.
constexpr double TOUCH_REACHED = 2.0;
// Used instead of the mouse-and-keys drag, so touch travel always drags at the same rate.
constexpr double TOUCH_DRAG = 6.0;

double length(const DOZE::Vector2d& v) { return v.getLength(); }

// Relies on the key ids of A to Z being consecutive; 'd' gives KEY_A + 3.
int letterKey(char letter) { return DOZE::Input::KEY_A + (letter - 'a'); }

// Brakes a component above the cap by the braking rate, not below the cap.
double brakeAbove(double value, double cap, double dt)
{
    // For example, value 600, cap 565.69 and dt 1/60 gives max(600 - 117.85, 565.69) = 565.69, so
    // the braking never overshoots below the cap. Values at or under the cap pass unchanged.
    return value > cap ? std::max(value - ControllerGreyGoo::SIDE_BRAKE * dt, cap) : value;
}

} // namespace

// Read in the order up, left, down, right; findLetterKeys maps each entry to its slot.
const char* const ControllerGreyGoo::LETTER_KEY_TEXTS[4] = {"keyboardleft_w", "keyboardleft_a", "keyboardleft_s",
                                                            "keyboardleft_d"};

ControllerGreyGoo::ControllerGreyGoo() = default;

const std::array<int, 4>& ControllerGreyGoo::getLetterKeys() const
{
    // Found lazily so that a controller that is only built or cloned never reads the string table.
    if (!letterKeys) {
        letterKeys = findLetterKeys(GooInput::get());
    }
    return *letterKeys;
}

std::array<int, 4> ControllerGreyGoo::findLetterKeys(const GooInput& input)
{
    // Defaults by slot order LEFT, RIGHT, UP, DOWN: A, D, W, S. A slot keeps its default when the
    // table has no entry for it.
    std::array<int, 4> keys{letterKey('a'), letterKey('d'), letterKey('w'), letterKey('s')};
    // The texts name the up, left, down and right keys in that order.
    const int slots[4] = {UP, LEFT, DOWN, RIGHT};
    for (int i = 0; i < 4; ++i) {
        std::string text;
        if (input.findText(LETTER_KEY_TEXTS[i], text)) {
            // For example, the entry "keyboardleft_w" goes to slot UP (index 2). A found entry
            // that is not one letter becomes A through stringToKeyCode.
            keys[static_cast<size_t>(slots[i])] = stringToKeyCode(text);
        }
    }
    return keys;
}

ControllerGreyGoo::ControllerGreyGoo(const ControllerGreyGoo& other)
    : EntityController(other), recentlyActive(other.recentlyActive), activeThisFrame(other.activeThisFrame),
      timeSinceInput(other.timeSinceInput), previousLeftButton(other.previousLeftButton),
      usingMouse(other.usingMouse), usingKeyboard(other.usingKeyboard), usingGamepad(other.usingGamepad),
      letterKeys(other.letterKeys), arrowHeld(other.arrowHeld), letterHeld(other.letterHeld),
      inputDevice(other.inputDevice), stickScale(other.stickScale), flickActive(other.flickActive),
      flickTime(other.flickTime), flickDirection(other.flickDirection), touchMode(other.touchMode),
      touchPointActive(other.touchPointActive), touchEntityActive(other.touchEntityActive),
      touchStart(other.touchStart), touchPoint(other.touchPoint)
{
}

void ControllerGreyGoo::resetControls()
{
    touchTarget.reset();
    touchPointActive = false;
    touchEntityActive = false;
}

boost::shared_ptr<EntityController> ControllerGreyGoo::clone() const
{
    return boost::shared_ptr<EntityController>(new ControllerGreyGoo(*this));
}

int ControllerGreyGoo::inputDeviceStringToInt(const std::string& word)
{
    // Starts at DEVICE_MOUSE, so "all" and any unknown word both fall through to DEVICE_ALL.
    for (int device = DEVICE_MOUSE; device <= DEVICE_KEYBOARD; ++device) {
        if (word == DEVICE_WORDS[device]) {
            return device;
        }
    }
    return DEVICE_ALL;
}

std::string ControllerGreyGoo::inputDeviceIntToString(int device)
{
    // Out-of-range values map to "all", which is the word for DEVICE_ALL.
    return (device >= DEVICE_MOUSE && device <= DEVICE_KEYBOARD) ? DEVICE_WORDS[device] : DEVICE_WORDS[0];
}

int ControllerGreyGoo::stringToKeyCode(const std::string& word)
{
    // Matches letters case-insensitively: "W" gives the same id as "w". Empty, multi-character and
    // non-letter words all give A.
    if (word.size() == 1) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
        if (letter >= 'a' && letter <= 'z') {
            return letterKey(letter);
        }
    }
    return letterKey('a');
}

void ControllerGreyGoo::doControl()
{
    ElementEntity* goo = getEntity();
    // Without an entity or a physics body there is no velocity to write, so nothing runs, not even
    // the held-time update.
    if (!goo || !goo->getB2Body()) {
        return;
    }
    // Runs every frame before either view path, so the held times count up continuously while keys
    // stay down.
    updateKeyHeldTimes();
    // The entity's own level wins; the controller's level is used only when the entity has none.
    const Level* stage = goo->getLevel() ? goo->getLevel() : getLevel();
    if (stage && stage->getSideView()) {
        doControlSide();
    } else {
        doControlTop();
    }
}

void ControllerGreyGoo::updateKeyHeldTimes()
{
    const GooInput& input = GooInput::get();
    // While the console prompt is open, every held time resets to 0, so typing never steers the
    // goo.
    const bool prompt = input.consolePromptOpen();
    for (int i = 0; i < 4; ++i) {
        // Each pass updates one arrow key and the letter key in the same slot; a held key gains dt
        // each frame, and a released key drops back to 0.
        for (auto [key, held] : {std::pair<int, double*>(ARROW_KEYS[i], &arrowHeld[i]),
                                 std::pair<int, double*>(getLetterKeys()[i], &letterHeld[i])}) {
            *held = (input.isKeyDown(key) && !prompt) ? *held + DOZE::Timer::dt : 0.0;
        }
    }
}

DOZE::Vector2d ControllerGreyGoo::getKeyVector(const std::array<double, 4>& held)
{
    // Screen axes: up is -y and down is +y.
    static const DOZE::Vector2d PUSH[4] = {DOZE::Vector2d(-1, 0), DOZE::Vector2d(1, 0), DOZE::Vector2d(0, -1),
                                           DOZE::Vector2d(0, 1)};
    DOZE::Vector2d sum;
    for (int i = 0; i < 4; ++i) {
        // A key counts only after it has been held past KEY_HELD_MIN. This also marks the frame as
        // active for noteInput.
        if (held[i] > KEY_HELD_MIN) {
            activeThisFrame = true;
            sum += PUSH[i];
        }
    }
    // Opposite keys cancel out. A diagonal sum such as (1,-1) is cut to length 1.
    return steering::limited(sum, 1.0);
}

DOZE::Vector2d ControllerGreyGoo::getMouseVector()
{
    const GooInput& input = GooInput::get();
    // The sensitivity maps to a gain: 0 gives a factor of 0.25, 1 gives 4.0.
    const DOZE::Vector2d m = DOZE::Vector2d(input.getRelMouseX(), input.getRelMouseY())
                             * (input.getMouseSensitivity() * 3.75 + 0.25);
    // The history is shifted left so the newest motion sits at the back; MOUSE_HISTORY frames are
    // kept.
    std::rotate(mouseHistory.begin(), mouseHistory.begin() + 1, mouseHistory.end());
    mouseHistory.back() = m;
    // The push is full once the scaled motion reaches MOUSE_FULL_PUSH. For example, a 20-unit
    // motion gives a push of length 0.5.
    const DOZE::Vector2d result = steering::limited(m, MOUSE_FULL_PUSH) / MOUSE_FULL_PUSH;

    DOZE::Vector2d sum;
    for (const DOZE::Vector2d& motion : mouseHistory) {
        sum += motion;
    }
    // With almost no net motion there is no meaningful direction, so 0 degrees is used.
    const double along = length(sum) > 1.0 ? steering::direction(sum) : 0.0;
    int strong = 0;
    for (const DOZE::Vector2d& motion : mouseHistory) {
        if (length(motion) > FLICK_MOTION
            && std::fabs(DOZE::angleDifference(along, steering::direction(motion))) < FLICK_SPREAD) {
            ++strong;
        }
    }
    // FLICK_COUNT of the last MOUSE_HISTORY frames must be strong and aligned. A new flick
    // restarts the timer and takes the summed motion's direction.
    if (strong >= FLICK_COUNT) {
        flickActive = true;
        flickTime = 0.0;
        flickDirection = steering::unit(sum);
    }
    updateFlick(result);
    return result;
}

void ControllerGreyGoo::updateFlick(const DOZE::Vector2d& result)
{
    if (!flickActive) {
        return;
    }
    // Small inputs of length 0.1 or less cannot end the flick by turning; only the timeout below
    // ends it then.
    if (length(result) > 0.1
        && DOZE::angleDifference(steering::direction(result), steering::direction(flickDirection)) > FLICK_TURN_END) {
        flickActive = false;
        return;
    }
    flickTime += DOZE::Timer::dt;
    // A flick lasts at most FLICK_DURATION seconds of frames.
    if (flickTime > FLICK_DURATION) {
        flickActive = false;
    }
}

DOZE::Vector2d ControllerGreyGoo::getJoystickVector(int pad) const
{
    const GooInput& input = GooInput::get();
    const DOZE::Vector2d stick(input.joyX(pad), input.joyY(pad));
    const auto button = [&](int id) { return input.joyButtonDown(pad, id) ? 1.0 : 0.0; };
    const DOZE::Vector2d dpad(button(DOZE::Input::PAD_DPAD_RIGHT) - button(DOZE::Input::PAD_DPAD_LEFT),
                              button(DOZE::Input::PAD_DPAD_DOWN) - button(DOZE::Input::PAD_DPAD_UP));
    // The d-pad wins only when it is strictly longer than the stick. Its diagonals, of length √2,
    // are cut to 1.
    if (length(dpad) > length(stick)) {
        return steering::limited(dpad, 1.0);
    }
    // Stick deflections below DEAD_ZONE give no push; larger ones are cut to length 1.
    return length(stick) < DEAD_ZONE ? DOZE::Vector2d() : steering::limited(stick, 1.0);
}

DOZE::Vector2d ControllerGreyGoo::chooseKeysOrJoystick(int pad)
{
    const DOZE::Vector2d arrows = getKeyVector(arrowHeld);
    const DOZE::Vector2d letters = getKeyVector(letterHeld);
    const DOZE::Vector2d joystick = getJoystickVector(pad);
    DOZE::Vector2d keys;
    // Strict comparisons: arrows need to beat both others, and letters only the joystick, so a tie
    // goes to the letters over the arrows and to the joystick over either. All-zero input ends in
    // the joystick branch with usingGamepad false.
    if (length(arrows) > length(letters) && length(arrows) > length(joystick)) {
        keys = arrows;
    } else if (length(letters) > length(joystick)) {
        keys = letters;
    } else {
        usingGamepad = length(joystick) > DEAD_ZONE;
        return joystick;
    }
    usingKeyboard = length(keys) > DEAD_ZONE;
    return keys;
}

DOZE::Vector2d ControllerGreyGoo::getDirectionVectorPC()
{
    // Cleared every call, so at most one device's usage time is added per frame, with the mouse
    // taking precedence, then keys, then gamepad.
    usingMouse = usingKeyboard = usingGamepad = false;
    DOZE::Vector2d result;
    switch (inputDevice) {
    case DEVICE_ALL: {
        const DOZE::Vector2d mouse = getMouseVector();
        const DOZE::Vector2d arrows = getKeyVector(arrowHeld);
        const DOZE::Vector2d letters = getKeyVector(letterHeld);
        const DOZE::Vector2d joystick = getJoystickVector(getUsingJoyID());
        // The mouse must be strictly longer than every other input; otherwise the keys-or-joystick
        // choice decides. In this mode getKeyVector runs twice per key set, which only repeats
        // setting activeThisFrame.
        if (length(mouse) > length(arrows) && length(mouse) > length(letters) && length(mouse) > length(joystick)) {
            usingMouse = true;
            result = mouse;
        } else {
            result = chooseKeysOrJoystick(getUsingJoyID());
        }
        break;
    }
    case DEVICE_MOUSE: {
        const DOZE::Vector2d mouse = getMouseVector();
        const DOZE::Vector2d joystick = getJoystickVector(getUsingJoyID());
        if (length(mouse) > length(joystick)) {
            usingMouse = true;
            result = mouse;
        } else {
            usingGamepad = length(joystick) > DEAD_ZONE;
            result = joystick;
        }
        break;
    }
    // The key-only devices ignore the mouse and the joystick.
    case DEVICE_ARROWS:
    case DEVICE_ASDF:
        result = getKeyVector(inputDevice == DEVICE_ARROWS ? arrowHeld : letterHeld);
        usingKeyboard = length(result) > DEAD_ZONE;
        break;
    case DEVICE_KEYBOARD:
        result = chooseKeysOrJoystick(getUsingJoyID());
        break;
    default:
        break;
    }
    if (PlayInput* input = getGame().playInput()) {
        if (usingMouse) {
            input->addUsingMouseTime();
        } else if (usingKeyboard) {
            input->addUsingKeyboardTime();
        } else if (usingGamepad) {
            input->addUsingGamepadTime();
        }
    }
    // The tracker gets the direction before the transition scaling below.
    if (EntityComponent* tracker = getEntity()->getComponent(EntityComponent::TRACKER)) {
        tracker->setAttemptedTravelDirection(result);
    }
    limitMultiLevelInputTransition(result);
    return result;
}

void ControllerGreyGoo::limitMultiLevelInputTransition(DOZE::Vector2d& v) const
{
    PlaySession* session = getGame().playSession();
    MultiLevel* multiLevel = session ? session->getMultiLevel() : nullptr;
    if (multiLevel && multiLevel->getTransitioningLevel()) {
        // While levels are switching, the input is scaled by the transition position.
        v *= multiLevel->getTransitionPosition();
    }
}

void ControllerGreyGoo::getMaxAccelSpeed(double& accel, double& maxSpeed) const
{
    double diameter = getEntity()->getDiameter();
    const PlayGoos* goos = getGame().playGoos();
    // With two or more grey goos, the smallest live goo, including this one, sets the shared
    // values.
    if (goos && goos->getNumGreyGoos() >= 2) {
        for (int i = 0; i < goos->getNumGreyGoos(); ++i) {
            const boost::shared_ptr<ElementEntityBase> goo = goos->getGreyGoo(i);
            if (goo && !goo->isDead()) {
                diameter = std::min(diameter, goo->getDiameter());
            }
        }
    }
    // For example, a diameter of 120 gives t = 0.5, so accel is 6000 and maxSpeed is 600. A
    // diameter of 60 or less gives 5000 and 500; 180 or more gives 7000 and 700.
    const double t = std::clamp((diameter - 60.0) / 120.0, 0.0, 1.0);
    accel = 5000.0 + 2000.0 * t;
    maxSpeed = 500.0 + 200.0 * t;
}

void ControllerGreyGoo::setBodyVelocity(const DOZE::Vector2d& v) const
{
    b2Body* body = getEntity()->getB2Body();
    PhysicsBody::setLinearVelocity(body, v);
    // Wakes the body so a sleeping body takes up the new velocity.
    PhysicsBody::wake(body);
}

void ControllerGreyGoo::doControlTop()
{
    if (GooInput::get().getTouchControl()) {
        doControlTopPCTouch();
    } else {
        doControlTopPCMouseKeys();
    }
}

DOZE::Vector2d ControllerGreyGoo::steer(const DOZE::Vector2d& cur, const DOZE::Vector2d& push)
{
    // A push of length 1 or less changes nothing; for example, a direction of length 0.0001 times
    // accel 5000 gives 0.5.
    if (length(push) <= 1.0) {
        return cur;
    }
    const double pushAngle = steering::direction(push);
    const double correction = DOZE::getCorrectionAngle(pushAngle, steering::direction(cur));
    // Adds push's full length for one frame, turned from the push angle by a quarter of its angle
    // difference from DOZE::getCorrectionAngle's result. For example, a push of 5000 at dt 1/60
    // adds about 83.3.
    return cur
           + steering::polar(length(push), pushAngle + 0.25 * DOZE::angleDifference(pushAngle, correction))
                 * DOZE::Timer::dt;
}

void ControllerGreyGoo::noteInput(bool inputNow)
{
    // Counts up every call, so after RECENT_INPUT_TIME seconds without input the flag drops.
    timeSinceInput += DOZE::Timer::dt;
    if (inputNow) {
        recentlyActive = true;
        timeSinceInput = 0.0;
    } else if (timeSinceInput > RECENT_INPUT_TIME) {
        recentlyActive = false;
    }
}

void ControllerGreyGoo::doControlTopPCMouseKeys()
{
    const double dt = DOZE::Timer::dt;
    // Cleared before getDirectionVectorPC, whose key reads set it again for this frame.
    activeThisFrame = false;
    const DOZE::Vector2d dir = getDirectionVectorPC();
    if (inputDevice == DEVICE_ARROWS || inputDevice == DEVICE_ASDF) {
        // The key-only devices always use the high drag, even while no key is down.
        recentlyActive = true;
    } else {
        noteInput(activeThisFrame);
    }
    const DOZE::Vector2d cur = PhysicsBody::getLinearVelocity(getEntity()->getB2Body());
    double accel = 0.0;
    double maxSpeed = 0.0;
    getMaxAccelSpeed(accel, maxSpeed);
    if (usingGamepad) {
        // The scale jumps up at once to the stick's deflection but decays by only 1 per second,
        // and stays within 0.3 to 1. For example, going from full stick to half stick lowers the
        // cap from full to half over 0.5 s.
        stickScale = std::clamp(std::max(std::min(length(dir), 1.0), stickScale - dt), 0.3, 1.0);
        maxSpeed *= stickScale;
    }
    // Steered first, then capped at maxSpeed.
    const DOZE::Vector2d v = steering::limited(steer(cur, dir * accel), maxSpeed);
    double drag = 3.0;
    if (recentlyActive) {
        drag = 6.0;
    } else if (flickActive) {
        // After a flick with no recent input, the drag ramps from 1 up to 3 over FLICK_DURATION,
        // so the goo glides after the throw.
        drag = 1.0 + 2.0 * std::clamp(flickTime / FLICK_DURATION, 0.0, 1.0);
    }
    // Drag removes drag × dt of the current velocity. For example, 6 at dt 1/60 takes off 10%.
    setBodyVelocity(v - cur * (drag * dt));
}

bool ControllerGreyGoo::getGooView(SpriteToScreen& view) const
{
    const PlayGoos* goos = getGame().playGoos();
    const SpriteCamera* camera = goos ? goos->getSpriteCamera(getEntity()) : nullptr;
    if (!camera) {
        return false;
    }
    const GooInput& input = GooInput::get();
    // Maps the whole game screen, from (0,0) to the game size, through the goo's camera.
    view.setToCamera(camera, 1.0, 1.0, 0, 0, input.getGameWidth(), input.getGameHeight());
    return true;
}

void ControllerGreyGoo::doControlTopPCTouch()
{
    const GooInput& input = GooInput::get();
    const int x = input.getMouseX();
    const int y = input.getMouseY();
    SpriteToScreen view;
    // A new target is taken only while a button is down inside the game screen and the goo has a
    // camera. followTouch still runs every frame, so the last target keeps being followed after
    // release.
    if ((input.isLeftMouseButtonDown() || input.isRightMouseButtonDown()) && x >= 0 && x < input.getGameWidth()
        && y >= 0 && y < input.getGameHeight() && getGooView(view)) {
        const double zoom = getGame().playGoos()->getSpriteCamera(getEntity())->getZoom();
        // TOUCH_RADIUS is 48.9 per unit of zoom, in sprite units.
        chooseTouchTarget(DOZE::Vector2d(view.screenToSpriteX(x), view.screenToSpriteY(y)),
                          zoom * TOUCH_RADIUS);
    }
    followTouch();
}

void ControllerGreyGoo::chooseTouchTarget(const DOZE::Vector2d& point, double radius)
{
    ElementEntity* goo = getEntity();
    touchPoint = point;
    const ElementEngine* engine = getElementEngine();
    const boost::shared_ptr<ElementEntity> touched = boost::dynamic_pointer_cast<ElementEntity>(
        engine ? engine->getClosestTouch(goo, this, touchPoint, radius)
               : boost::shared_ptr<ElementEntityBase>());
    // An entity within reach wins over the bare point. Choosing an entity leaves touchPointActive
    // unchanged, but followTouch goes by touchMode.
    if (touched) {
        touchMode = TOUCH_ENTITY;
        touchEntityActive = true;
        touchTarget = touched;
    } else {
        touchMode = TOUCH_POINT;
        touchPointActive = true;
        // The route is measured from where the goo stood at the touch, for the pass-by test in
        // doControlTouchPoint.
        touchStart = goo->getPos();
    }
}

void ControllerGreyGoo::followTouch()
{
    if (touchMode == TOUCH_POINT) {
        doControlTouchPoint();
    } else {
        doControlTouchEntity();
    }
}

bool ControllerGreyGoo::anyJoyButtonDown(int id)
{
    const GooInput& input = GooInput::get();
    for (int button = 0; button < 16; ++button) {
        if (input.joyButtonDown(id, button)) {
            return true;
        }
    }
    return false;
}

void ControllerGreyGoo::doControlTouchPoint()
{
    if (touchPointActive) {
        const DOZE::Vector2d route = touchPoint - touchStart;
        const DOZE::Vector2d left = touchPoint - getEntity()->getPos();
        // The point is reached when the route was shorter than TOUCH_REACHED or the goo is now
        // within it.
        if (length(route) < TOUCH_REACHED || length(left) < TOUCH_REACHED) {
            touchPointActive = false;
        } else {
            DOZE::Vector2d travelled = getEntity()->getPos() - touchStart;
            // Turns the progress into the route's frame, so x is the distance travelled along the
            // route. For example, start (0,0), point (100,0) and goo at (105,3) give x = 105,
            // which is more than 100, so the goo has passed the point and stops.
            travelled.rotatePoint(-steering::direction(route));
            if (travelled.x > length(route)) {
                touchPointActive = false;
            }
        }
    }
    // Set on every call, including after arrival.
    recentlyActive = true;
    // When inactive, the goo is only capped and dragged to rest.
    touchGoToPoint(touchPoint, touchPointActive);
}

void ControllerGreyGoo::doControlTouchEntity()
{
    // Chasing stops once the target is gone, is being eaten, or is far outside the goo's camera
    // view. The goo then only drags.
    if (touchEntityActive && touchTarget && !touchTarget->getBeingEaten() && !entityWayOffscreen(*touchTarget)) {
        touchGoToPoint(touchTarget->getPos(), true);
        return;
    }
    touchTarget.reset();
    touchGoToPoint(DOZE::Vector2d(), false);
}

bool ControllerGreyGoo::entityWayOffscreen(const ElementEntity& e) const
{
    SpriteToScreen view;
    if (!getGooView(view)) {
        // Without a camera, the entity is never treated as offscreen.
        return false;
    }
    const double margin = 1.5 * std::max(getEntity()->getRadius(), e.getRadius());
    const DOZE::Vector2d p = e.getPos();
    return p.x + margin < view.getSpriteLeft() || p.x - margin > view.getSpriteRight()
           || p.y + margin < view.getSpriteTop() || p.y - margin > view.getSpriteBottom();
}

void ControllerGreyGoo::touchGoToPoint(const DOZE::Vector2d& point, bool go)
{
    ElementEntity* goo = getEntity();
    const DOZE::Vector2d cur = PhysicsBody::getLinearVelocity(goo->getB2Body());
    double accel = 0.0;
    double maxSpeed = 0.0;
    getMaxAccelSpeed(accel, maxSpeed);
    DOZE::Vector2d v = cur;
    if (go) {
        // Full acceleration toward the point, whatever the distance; scaled while levels are
        // switching.
        DOZE::Vector2d push = steering::unit(point - goo->getPos()) * accel;
        limitMultiLevelInputTransition(push);
        v = steer(cur, push);
    }
    // Capped even when not going, so a fast goo is cut to maxSpeed before drag.
    v = steering::limited(v, maxSpeed);
    setBodyVelocity(v - cur * (TOUCH_DRAG * DOZE::Timer::dt));
}

void ControllerGreyGoo::doControlSide()
{
    const double dt = DOZE::Timer::dt;
    ElementEntity* goo = getEntity();
    // Side view uses a fixed acceleration rather than the size-dependent one.
    DOZE::Vector2d push = getDirectionVectorPC() * SIDE_ACCEL;
    const bool underwater = goo->isUnderwater();
    EntityComponent* ground = goo->getComponent(EntityComponent::ON_GROUND);
    const bool onGround = ground && ground->getVirtualOnGround();
    // In the air and not in water, only a quarter of the horizontal push acts, and no vertical
    // push.
    if (!underwater && !onGround) {
        push = DOZE::Vector2d(0.25 * push.x, 0.0);
    } else if (!underwater) {
        // The ground normal plus 90 degrees gives the slope's direction. onSlope is the push
        // projected onto the slope line.
        const double along = steering::direction(ground->getGroundNormal()) + 90.0;
        DOZE::Vector2d onSlope = push;
        onSlope.rotatePoint(-along);
        onSlope.y = 0.0;
        onSlope.rotatePoint(along);
        // Wraps the slope angle into (-180, 180], then folds it by half a turn when it is 90
        // degrees or more away from level, giving the same line turned by an equivalent angle. For
        // example, 135 becomes -45.
        double level = along - 360.0 * std::floor((along + 180.0) / 360.0);
        if (level == -180.0) {
            level = 180.0;
        }
        if (std::fabs(level) >= 90.0) {
            level -= 180.0;
        }
        DOZE::Vector2d flat(push.x, 0.0);
        flat.rotatePoint(level);
        // The horizontal push laid along the slope keeps its full strength. For example, on a
        // 30-degree slope a horizontal push of 7000 projects to about 6062, so the rotated 7000
        // wins.
        push = length(onSlope) > length(flat) ? onSlope : flat;
    }
    DOZE::Vector2d v = PhysicsBody::getLinearVelocity(goo->getB2Body()) + push * dt;
    v.x = brakeAbove(v.x, SIDE_CAP, dt);
    // Negated so that brakeAbove also brakes leftward speed past the cap.
    v.x = -brakeAbove(-v.x, SIDE_CAP, dt);
    // Downward speed may reach the higher cap only while falling in the air; on ground or in water
    // it is capped like the other directions.
    v.y = brakeAbove(v.y, (underwater || onGround) ? SIDE_CAP : SIDE_FALL_CAP, dt);
    v.y = -brakeAbove(-v.y, SIDE_CAP, dt);
    setBodyVelocity(v);

    const bool left = GooInput::get().isLeftMouseButtonDown();
    // Jumps only on the frame the button goes down, since previousLeftButton holds the last
    // frame's state. Holding the button does not repeat the jump.
    if (left && !previousLeftButton && !underwater && onGround) {
        ground->jumped();
        v.y = 0.0;
        if (!PhysicsBody::isStatic(goo->getB2Body())) {
            // JUMP_SPEED is in metres per second, converted to sprite units; negative is upward. A
            // static body gets vertical velocity 0 instead.
            v.y = -JUMP_SPEED * DOZE::Manager::box2dToSpriteMult;
        }
        setBodyVelocity(v);
    }
    previousLeftButton = left;
}

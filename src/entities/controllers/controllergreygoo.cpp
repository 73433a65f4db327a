#include "controllergreygoo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "dozeinput.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozetimer.h"
#include "elemententity.h"
#include "entitycomponent.h"
#include "gamewindowservices.h"
#include "gooinput.h"
#include "level.h"
#include "multilevel.h"
#include "physicsbody.h"
#include "steering.h"

namespace {

const char* const DEVICE_WORDS[] = {"all", "mouse", "arrows", "asdf", "keyboard"};
const std::array<int, 4> ARROW_KEYS = {DOZE::Input::KEY_LEFT, DOZE::Input::KEY_RIGHT, DOZE::Input::KEY_UP,
                                       DOZE::Input::KEY_DOWN};
// A key counts once held longer than this (seconds).
constexpr double KEY_HELD_MIN = 0.01;
// Top view: keys steer with the high drag for this long after their last use.
constexpr double RECENT_INPUT_TIME = 1.5;
// Mouse motions: pixels for a full push, and what makes a flick.
constexpr double MOUSE_FULL_PUSH = 40.0;
constexpr double FLICK_MOTION = 120.0;
constexpr double FLICK_SPREAD = 22.5;
constexpr double FLICK_TURN_END = 30.0;
constexpr double DEAD_ZONE = 0.1;
// Side view: the jump's change of vertical velocity, metres per second.
constexpr double JUMP_SPEED = 40.0;

double length(const DOZE::Vector2d& v) { return v.getLength(); }

DOZE::Vector2d limited(const DOZE::Vector2d& v, double maximum)
{
    return length(v) > maximum ? steering::stretched(v, maximum) : v;
}

int letterKey(char letter) { return DOZE::Input::KEY_A + (letter - 'a'); }

// Brakes a component above the cap by the braking rate, not below the cap.
double brakeAbove(double value, double cap, double dt)
{
    return value > cap ? std::max(value - ControllerGreyGoo::SIDE_BRAKE * dt, cap) : value;
}

} // namespace

ControllerGreyGoo::ControllerGreyGoo()
    : letterKeys{letterKey('a'), letterKey('d'), letterKey('w'), letterKey('s')}
{
}

ControllerGreyGoo::ControllerGreyGoo(const ControllerGreyGoo& other)
    : EntityController(other), recentlyActive(other.recentlyActive), activeThisFrame(other.activeThisFrame),
      timeSinceInput(other.timeSinceInput), previousLeftButton(other.previousLeftButton),
      usingMouse(other.usingMouse), usingKeyboard(other.usingKeyboard), usingGamepad(other.usingGamepad),
      letterKeys(other.letterKeys), arrowHeld(other.arrowHeld), letterHeld(other.letterHeld),
      inputDevice(other.inputDevice), stickScale(other.stickScale), flickActive(other.flickActive),
      flickTime(other.flickTime), flickDirection(other.flickDirection)
{
}

boost::shared_ptr<EntityController> ControllerGreyGoo::clone() const
{
    return boost::shared_ptr<EntityController>(new ControllerGreyGoo(*this));
}

int ControllerGreyGoo::inputDeviceStringToInt(const std::string& word)
{
    for (int device = DEVICE_MOUSE; device <= DEVICE_KEYBOARD; ++device) {
        if (word == DEVICE_WORDS[device]) {
            return device;
        }
    }
    return DEVICE_ALL;
}

std::string ControllerGreyGoo::inputDeviceIntToString(int device)
{
    return (device >= DEVICE_MOUSE && device <= DEVICE_KEYBOARD) ? DEVICE_WORDS[device] : DEVICE_WORDS[0];
}

int ControllerGreyGoo::stringToKeyCode(const std::string& word)
{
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
    if (!goo || !goo->getB2Body()) {
        return;
    }
    updateKeyHeldTimes();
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
    const bool prompt = input.consolePromptOpen();
    for (int i = 0; i < 4; ++i) {
        for (auto [key, held] : {std::pair<int, double*>(ARROW_KEYS[i], &arrowHeld[i]),
                                 std::pair<int, double*>(letterKeys[i], &letterHeld[i])}) {
            *held = (input.isKeyDown(key) && !prompt) ? *held + DOZE::Timer::dt : 0.0;
        }
    }
}

DOZE::Vector2d ControllerGreyGoo::getKeyVector(const std::array<double, 4>& held)
{
    static const DOZE::Vector2d PUSH[4] = {DOZE::Vector2d(-1, 0), DOZE::Vector2d(1, 0), DOZE::Vector2d(0, -1),
                                           DOZE::Vector2d(0, 1)};
    DOZE::Vector2d sum;
    for (int i = 0; i < 4; ++i) {
        if (held[i] > KEY_HELD_MIN) {
            activeThisFrame = true;
            sum += PUSH[i];
        }
    }
    return limited(sum, 1.0);
}

DOZE::Vector2d ControllerGreyGoo::getMouseVector()
{
    const GooInput& input = GooInput::get();
    const DOZE::Vector2d m = DOZE::Vector2d(input.getRelMouseX(), input.getRelMouseY())
                             * (input.getMouseSensitivity() * 3.75 + 0.25);
    std::rotate(mouseHistory.begin(), mouseHistory.begin() + 1, mouseHistory.end());
    mouseHistory.back() = m;
    const DOZE::Vector2d result = limited(m, MOUSE_FULL_PUSH) / MOUSE_FULL_PUSH;

    DOZE::Vector2d sum;
    for (const DOZE::Vector2d& motion : mouseHistory) {
        sum += motion;
    }
    const double along = length(sum) > 1.0 ? steering::direction(sum) : 0.0;
    int strong = 0;
    for (const DOZE::Vector2d& motion : mouseHistory) {
        if (length(motion) > FLICK_MOTION
            && std::fabs(DOZE::angleDifference(along, steering::direction(motion))) < FLICK_SPREAD) {
            ++strong;
        }
    }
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
    if (length(result) > 0.1
        && DOZE::angleDifference(steering::direction(result), steering::direction(flickDirection)) > FLICK_TURN_END) {
        flickActive = false;
        return;
    }
    flickTime += DOZE::Timer::dt;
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
    if (length(dpad) > length(stick)) {
        return limited(dpad, 1.0);
    }
    return length(stick) < DEAD_ZONE ? DOZE::Vector2d() : limited(stick, 1.0);
}

DOZE::Vector2d ControllerGreyGoo::chooseKeysOrJoystick(int pad)
{
    const DOZE::Vector2d arrows = getKeyVector(arrowHeld);
    const DOZE::Vector2d letters = getKeyVector(letterHeld);
    const DOZE::Vector2d joystick = getJoystickVector(pad);
    DOZE::Vector2d keys;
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
    usingMouse = usingKeyboard = usingGamepad = false;
    DOZE::Vector2d result;
    switch (inputDevice) {
    case DEVICE_ALL: {
        const DOZE::Vector2d mouse = getMouseVector();
        const DOZE::Vector2d arrows = getKeyVector(arrowHeld);
        const DOZE::Vector2d letters = getKeyVector(letterHeld);
        const DOZE::Vector2d joystick = getJoystickVector(getUsingJoyID());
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
    if (GameWindowServices* window = GameWindowServices::get()) {
        if (usingMouse) {
            window->addUsingMouseTime();
        } else if (usingKeyboard) {
            window->addUsingKeyboardTime();
        } else if (usingGamepad) {
            window->addUsingGamepadTime();
        }
    }
    if (EntityComponent* tracker = getEntity()->getComponent(EntityComponent::TRACKER)) {
        tracker->setAttemptedTravelDirection(result);
    }
    limitMultiLevelInputTransition(result);
    return result;
}

void ControllerGreyGoo::limitMultiLevelInputTransition(DOZE::Vector2d& v) const
{
    GameWindowServices* window = GameWindowServices::get();
    MultiLevel* multiLevel = window ? window->getMultiLevel() : nullptr;
    if (multiLevel && multiLevel->getTransitioningLevel()) {
        v *= multiLevel->getTransitionPosition();
    }
}

void ControllerGreyGoo::getMaxAccelSpeed(double& accel, double& maxSpeed) const
{
    double diameter = getEntity()->getDiameter();
    const GameWindowServices* window = GameWindowServices::get();
    if (window && window->getNumGreyGoos() >= 2) {
        for (int i = 0; i < window->getNumGreyGoos(); ++i) {
            const boost::shared_ptr<ElementEntityBase> goo = window->getGreyGoo(i);
            if (goo && !goo->isDead()) {
                diameter = std::min(diameter, goo->getDiameter());
            }
        }
    }
    const double t = std::clamp((diameter - 60.0) / 120.0, 0.0, 1.0);
    accel = 5000.0 + 2000.0 * t;
    maxSpeed = 500.0 + 200.0 * t;
}

void ControllerGreyGoo::setBodyVelocity(const DOZE::Vector2d& v) const
{
    b2Body* body = getEntity()->getB2Body();
    PhysicsBody::setLinearVelocity(body, v);
    PhysicsBody::wake(body);
}

void ControllerGreyGoo::doControlTop()
{
    const double dt = DOZE::Timer::dt;
    activeThisFrame = false;
    const DOZE::Vector2d dir = getDirectionVectorPC();
    if (inputDevice == DEVICE_ARROWS || inputDevice == DEVICE_ASDF) {
        recentlyActive = true;
    } else {
        timeSinceInput += dt;
        if (activeThisFrame) {
            recentlyActive = true;
            timeSinceInput = 0.0;
        } else if (timeSinceInput > RECENT_INPUT_TIME) {
            recentlyActive = false;
        }
    }
    const DOZE::Vector2d cur = PhysicsBody::getLinearVelocity(getEntity()->getB2Body());
    double accel = 0.0;
    double maxSpeed = 0.0;
    getMaxAccelSpeed(accel, maxSpeed);
    if (usingGamepad) {
        stickScale = std::clamp(std::max(std::min(length(dir), 1.0), stickScale - dt), 0.3, 1.0);
        maxSpeed *= stickScale;
    }
    const DOZE::Vector2d push = dir * accel;
    DOZE::Vector2d v = cur;
    if (length(push) > 1.0) {
        const double pushAngle = steering::direction(push);
        const double correction = DOZE::getCorrectionAngle(pushAngle, steering::direction(cur));
        v = cur + steering::polar(length(push), pushAngle + 0.25 * DOZE::angleDifference(pushAngle, correction)) * dt;
    }
    v = limited(v, maxSpeed);
    double drag = 3.0;
    if (recentlyActive) {
        drag = 6.0;
    } else if (flickActive) {
        drag = 1.0 + 2.0 * std::clamp(flickTime / FLICK_DURATION, 0.0, 1.0);
    }
    setBodyVelocity(v - cur * (drag * dt));
}

void ControllerGreyGoo::doControlSide()
{
    const double dt = DOZE::Timer::dt;
    ElementEntity* goo = getEntity();
    DOZE::Vector2d push = getDirectionVectorPC() * SIDE_ACCEL;
    const bool underwater = goo->isUnderwater();
    EntityComponent* ground = goo->getComponent(EntityComponent::ON_GROUND);
    const bool onGround = ground && ground->getVirtualOnGround();
    if (!underwater && !onGround) {
        push = DOZE::Vector2d(0.25 * push.x, 0.0);
    } else if (!underwater) {
        const double along = steering::direction(ground->getGroundNormal()) + 90.0;
        DOZE::Vector2d onSlope = push;
        onSlope.rotatePoint(-along);
        onSlope.y = 0.0;
        onSlope.rotatePoint(along);
        double level = along - 360.0 * std::floor((along + 180.0) / 360.0);
        if (level == -180.0) {
            level = 180.0;
        }
        if (std::fabs(level) >= 90.0) {
            level -= 180.0;
        }
        DOZE::Vector2d flat(push.x, 0.0);
        flat.rotatePoint(level);
        push = length(onSlope) > length(flat) ? onSlope : flat;
    }
    DOZE::Vector2d v = PhysicsBody::getLinearVelocity(goo->getB2Body()) + push * dt;
    v.x = brakeAbove(v.x, SIDE_CAP, dt);
    v.x = -brakeAbove(-v.x, SIDE_CAP, dt);
    v.y = brakeAbove(v.y, (underwater || onGround) ? SIDE_CAP : SIDE_FALL_CAP, dt);
    v.y = -brakeAbove(-v.y, SIDE_CAP, dt);
    setBodyVelocity(v);

    const bool left = GooInput::get().isLeftMouseButtonDown();
    if (left && !previousLeftButton && !underwater && onGround) {
        ground->jumped();
        v.y = 0.0;
        if (!PhysicsBody::isStatic(goo->getB2Body())) {
            v.y = -JUMP_SPEED * DOZE::Manager::box2dToSpriteMult;
        }
        setBodyVelocity(v);
    }
    previousLeftButton = left;
}

// The goo's control on touch devices: fingers, tilt, the on-screen joystick, a console
// controller and a trackpad, read through GooInput and the options.
#include "controllergreygoo.h"

#include <algorithm>

#include "dozetimer.h"
#include "elementengine.h"
#include "elemententity.h"
#include "gamewindowservices.h"
#include "gooinput.h"
#include "iosgamecontroller.h"
#include "options.h"
#include "physicsbody.h"
#include "playgoos.h"
#include "playinput.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "steering.h"
#include "virtualjoystick.h"

// Calls the controller method matching the options' effective control method; a method with no
// entry in the table does nothing this frame.
void ControllerGreyGoo::doControlTopIOS()
{
    struct MethodControl {
        int method;
        void (ControllerGreyGoo::*control)();
    };
    static const MethodControl CONTROLS[] = {
        {Options::CONTROL_ACCELEROMETER, &ControllerGreyGoo::doControlAccelerometer},
        {Options::CONTROL_TOUCH, &ControllerGreyGoo::doControlTouch},
        {Options::CONTROL_JOYSTICK, &ControllerGreyGoo::doControlJoystick},
        {Options::CONTROL_PHYSICAL_JOYSTICK, &ControllerGreyGoo::doControlIOSPhysicalJoystick},
        {Options::CONTROL_TRACKPAD, &ControllerGreyGoo::doControlTrackpad},
    };
    const int method = Options::instance()->getEffectiveControlMethod();
    for (const MethodControl& entry : CONTROLS) {
        if (entry.method == method) {
            (this->*entry.control)();
            return;
        }
    }
}

void ControllerGreyGoo::doControlTouch()
{
    ElementEntity* goo = getEntity();
    const PlayGoos* goos = getGame().playGoos();
    // A goo not found in the list (negative index) or no goo list reads player 0's touches.
    const int player = goos != nullptr ? std::max(goos->getGooIndex(goo), 0) : 0;
    const std::vector<DOZE::Vector2d> touches = GooInput::get().getTouches(player);
    SpriteToScreen view;
    // Of the touches, only the one nearest the goo in sprite space is used. Without touches or a
    // camera, the last target keeps being followed.
    if (!touches.empty() && getGooView(view)) {
        DOZE::Vector2d nearest;
        double best = -1.0;
        for (const DOZE::Vector2d& touch : touches) {
            const DOZE::Vector2d point(view.screenToSpriteX(touch.x),
                                       view.screenToSpriteY(touch.y));
            const double distance = (point - goo->getPos()).getLength();
            if (best < 0.0 || distance < best) {
                best = distance;
                nearest = point;
            }
        }
        // The reach is FINGER_RADIUS_TABLET (49.5) on tablets and FINGER_RADIUS (73.35) otherwise,
        // times the camera zoom.
        const double reach = Options::instance()->isIPad() ? FINGER_RADIUS_TABLET : FINGER_RADIUS;
        chooseTouchTarget(nearest, goos->getSpriteCamera(goo)->getZoom() * reach);
    }
    followTouch();
}

void ControllerGreyGoo::doControlAccelerometer()
{
    DOZE::Vector2d ratio;
    DOZE::Vector2d tilt;
    if (GooInput::get().getTilt(tilt)) {
        const Options* options = Options::instance();
        // For example, a sensitivity of 0.5 gives a 25-degree range, so 25 degrees of tilt gives a
        // full ratio of 1.
        const double range = options->getTiltSensitivity() * 40.0 + 5.0;
        ratio = DOZE::Vector2d(tilt.x, tilt.y - options->getTiltCalibrationAngle()) / range;
    }
    // Without a tilt reading the ratio is zero, which still eases the velocity toward rest through
    // the averaging.
    doVirtualJoystickRatio(ratio.x, ratio.y);
}

void ControllerGreyGoo::doControlJoystick()
{
    PlayInput* input = getGame().playInput();
    const VirtualJoystick* stick = input != nullptr ? input->getVirtualJoystick() : nullptr;
    if (stick == nullptr) {
        doVirtualJoystickRatio(0.0, 0.0);
        return;
    }
    doVirtualJoystickRatio(stick->getJoystickPosX(), stick->getJoystickPosY());
}

void ControllerGreyGoo::doControlIOSPhysicalJoystick()
{
    const IOSGameController* controller = IOSGameController::instance();
    // The controller's axes point up; the screen's y grows downward.
    const DOZE::Vector2d stick(controller->getLeftJoystickXAxis(),
                               -controller->getLeftJoystickYAxis());
    const DOZE::Vector2d pad(controller->getDPadXAxis(), -controller->getDPadYAxis());
    // The longer of the d-pad and the stick wins; on a tie the stick wins.
    const DOZE::Vector2d ratio = pad.getLength() > stick.getLength() ? pad : stick;
    doVirtualJoystickRatio(ratio.x, ratio.y);
}

void ControllerGreyGoo::doControlTrackpad()
{
    const double dt = DOZE::Timer::dt;
    const DOZE::Vector2d motion = GooInput::get().getTrackpadMotion();
    noteInput(motion.getLength() > 0.0);
    const DOZE::Vector2d cur = PhysicsBody::getLinearVelocity(getEntity()->getB2Body());
    double accel = 0.0;
    double maxSpeed = 0.0;
    getMaxAccelSpeed(accel, maxSpeed);
    // Pad motion adds straight to the velocity without steering; the result is then capped and
    // dragged.
    DOZE::Vector2d push = motion * TRACKPAD_SPEED;
    limitMultiLevelInputTransition(push);
    const DOZE::Vector2d v = steering::limited(cur + push, maxSpeed);
    // The drag is 6 within RECENT_INPUT_TIME of the last pad motion, else 2.
    const double drag = recentlyActive ? TRACKPAD_DRAG_RECENT : TRACKPAD_DRAG_IDLE;
    setBodyVelocity(v - cur * (drag * dt));
}

void ControllerGreyGoo::doVirtualJoystickRatio(double x, double y)
{
    ElementEntity* goo = getEntity();
    double accel = 0.0;
    double maxSpeed = 0.0;
    getMaxAccelSpeed(accel, maxSpeed);
    const DOZE::Vector2d ratio = steering::limited(DOZE::Vector2d(x, y), 1.0);
    // For example, ratio 0.5 with maxSpeed 600 wants 300, plus a pull of 90 toward the closest
    // prey within 3 goo radii.
    DOZE::Vector2d wanted = ratio * maxSpeed;
    const ElementEngine* engine = getElementEngine();
    if (ratio.getLength() > DEAD_ZONE && engine != nullptr) {
        const boost::shared_ptr<ElementEntityBase> prey =
            engine->getClosestEntity(goo, this, goo->getRadius() * STICK_PULL_REACH, true);
        if (prey) {
            wanted += steering::unit(prey->getPos() - goo->getPos()) * (STICK_PULL * maxSpeed);
        }
    }
    limitMultiLevelInputTransition(wanted);
    // Each frame moves the velocity halfway from last frame's value toward wanted: from 0 toward
    // 300 it goes 150, 225, 262.5. The body's own velocity is not read, so collisions do not feed
    // back.
    previousVelocity = (previousVelocity + wanted) * 0.5;
    setBodyVelocity(previousVelocity);
}

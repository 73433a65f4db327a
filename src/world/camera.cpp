/*
 * Keeps the view centre pos and a shown copy of it. Direct moves change both at once. update()
 * advances a pan by one step, then writes the window's sprite rectangle around the shown centre. A
 * pan ends exactly at its destination once the heading from pos turns past PASSED_ANGLE or pos
 * comes within ARRIVED_DISTANCE.
 */
#include "camera.h"

#include <algorithm>
#include <cmath>

#include "dozemath.h"
#include "dozetimer.h"
#include "dozewindow.h"

namespace {

// Directions shorter than this on both axes are not normalised.
constexpr double TINY_DIRECTION = 0.005;
// The pan has passed its destination when the heading to it turns by more than this.
constexpr double PASSED_ANGLE = 5.0;
constexpr double ARRIVED_DISTANCE = 1.0;

} // namespace

Camera::Camera(DOZE::Window* shownIn) : window(shownIn)
{
    const double left = window->getSpriteLeft();
    const double top = window->getSpriteTop();
    width = window->getSpriteRight() - left;
    height = window->getSpriteBottom() - top;
    pos = DOZE::Vector2d(left + width / 2, top + height / 2);
    shownPos = pos;
}

void Camera::moveCameraBy(double dx, double dy)
{
    pos += DOZE::Vector2d(dx, dy);
    shownPos = pos;
}

void Camera::setCameraTo(double x, double y)
{
    pos = DOZE::Vector2d(x, y);
    shownPos = pos;
}

void Camera::getCameraPos(double& x, double& y) const
{
    x = pos.x;
    y = pos.y;
}

bool Camera::panCameraTo(const DOZE::Vector2d& destination, double speed, bool easing)
{
    return pan.start(pos, destination, speed, easing);
}

void Camera::moveCameraToDest()
{
    // Without a pan under way this does nothing.
    if (pan.panning) {
        pos = pan.destination;
        shownPos = pos;
    }
}

void Camera::getFadeColour(float& r, float& g, float& b, float& a) const { r = g = b = a = 0.0f; }

void Camera::update()
{
    const double dt = DOZE::Timer::dt;
    if (pan.panning) {
        double& speed = pan.currentSpeed;
        if (pan.easing) {
            const double remaining = (pos - pan.destination).getLength();
            // braking is the distance v²/(2a) needed to stop from the current speed. Example: at
            // 400 units per second it is 80, so the camera brakes once fewer than 80 units remain.
            const double braking = 0.5 * speed * (speed / PAN_ACCELERATION);
            speed += dt * (braking > remaining ? -PAN_ACCELERATION : PAN_ACCELERATION);
        } else {
            speed = pan.speed;
        }
        // The lower bound wins when the pan speed is below it.
        speed = std::max(std::min(speed, pan.speed), MIN_PAN_SPEED);
        DOZE::Vector2d direction = pan.destination - pos;
        if (std::fabs(direction.x) > TINY_DIRECTION || std::fabs(direction.y) > TINY_DIRECTION) {
            // Very short directions stay unnormalised, so the last steps near the destination
            // shrink instead of moving at full speed.
            direction /= direction.getLength();
        }
        pos += direction * speed * dt;
        const double turned =
            DOZE::angleDifference(CameraPan::headingTo(pos, pan.destination), pan.heading);
        // Overshooting the destination turns the heading by about 180°, so a step that jumps past
        // the destination also ends the pan.
        if (std::fabs(turned) > PASSED_ANGLE ||
            (pos - pan.destination).getLength() <= ARRIVED_DISTANCE) {
            pos = pan.destination;
            pan.panning = false;
        }
        shownPos = pos;
    }
    window->setSpriteLeft(DOZE::roundDownToInt(shownPos.x - width / 2));
    // Right and bottom are derived from the rounded left and top, so the rectangle keeps the
    // window's size while the centre moves by fractions.
    window->setSpriteRight(DOZE::roundToInt(window->getSpriteLeft() + width));
    window->setSpriteTop(DOZE::roundDownToInt(shownPos.y - height / 2));
    window->setSpriteBottom(DOZE::roundToInt(window->getSpriteTop() + height));
}

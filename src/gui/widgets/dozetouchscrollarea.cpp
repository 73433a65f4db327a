/*
 * Scrolls its children by a content offset that follows touch drags. After release the offset
 * keeps moving with smoothed velocity and friction, then springs back inside the content or glides
 * to a snap point. Pointer events set a desired offset, and each updateSelf turns it into the
 * integer contentX and contentY that the coordinate conversions use. Content smaller than the view
 * is centred rather than scrolled.
 */
#include "dozetouchscrollarea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KWindow.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozeshapes.h"
#include "dozetimer.h"

namespace DOZE {

namespace {

// The flick's reach: half the velocity, its length bounded.
constexpr double PROJECTION_MIN = 1.0;
constexpr double PROJECTION_MAX = 200.0;
// Snap points this far or farther are never chosen.
constexpr double SNAP_SEARCH_LIMIT = 1000000.0;
// Glide speed per pixel of remaining distance, before clamping: a point 50 px away is approached
// at 500 px per unit of Timer::dt.
constexpr double SNAP_RATE = 10.0;
constexpr double SNAP_SETTLED = 0.1;
constexpr double SNAP_REACHED = 1.0;
constexpr double SPRING_MAX_SPEED = 100000000.0;
constexpr double SPRING_MAX_SPEED_BACK = 1000000.0;
constexpr double FAR_BEFORE = -100000000.0;
constexpr double FAR_AFTER = 10000000.0;
// Velocity smoothing while dragging: the share of the newest step.
constexpr double VELOCITY_BLEND = 0.1;
constexpr int INDICATOR_INSET = 10;
// Content this far beyond the edge shows the indicator at full strength.
constexpr double INDICATOR_FADE = 200.0;

int towards(int delta, int amount)
{
    return delta > 0 ? amount : -amount;
}

} // namespace

TouchScrollArea::TouchScrollArea() = default;

TouchScrollArea::~TouchScrollArea() = default;

// Parent to content coordinates: with the area at x 100 and contentX 40, parent x 150 is content x
// 90. The pixCurToPar pair reverses it.
int TouchScrollArea::pixParToCurX(int x) const
{
    return x - getPixPosX() + contentX;
}

int TouchScrollArea::pixParToCurY(int y) const
{
    return y - getPixPosY() + contentY;
}

int TouchScrollArea::pixCurToParX(int x) const
{
    return x + getPixPosX() - contentX;
}

int TouchScrollArea::pixCurToParY(int y) const
{
    return y + getPixPosY() - contentY;
}

int TouchScrollArea::getChildsParentAbsX() const
{
    return getAbsPixPosX() - contentX;
}

int TouchScrollArea::getChildsParentAbsY() const
{
    return getAbsPixPosY() - contentY;
}

bool TouchScrollArea::getMouseIgnoreChildren() const
{
    return dragging;
}

void TouchScrollArea::messageCallback(DEvent& e)
{
    Window::messageCallback(e);
}

int TouchScrollArea::axisContent(int value, int contentSize, int viewSize)
{
    // Content narrower than the view gets a negative offset that centres it: content 200 wide in a
    // view 300 wide gives -50. On is0_5DeviceByWindowSize the value is rounded down to even, so 51
    // becomes 50 and -51 becomes -52.
    if (contentSize < viewSize)
        value = (contentSize - viewSize) / 2;
    if (Manager::is0_5DeviceByWindowSize)
        value -= value & 1;
    return value;
}

void TouchScrollArea::setContentX(int x)
{
    contentX = axisContent(x, contentWidth, viewWidth);
}

void TouchScrollArea::setContentY(int y)
{
    contentY = axisContent(y, contentHeight, viewHeight);
}

void TouchScrollArea::setHasScrollingIndicators(bool on, float opacity, float size)
{
    scrollingIndicators = on;
    indicatorOpacity = opacity;
    indicatorSize = size;
}

void TouchScrollArea::setClipOutside(bool on)
{
    clipOutside = on;
}

void TouchScrollArea::clearSnapPoints()
{
    snapPoints.clear();
    currentSnapPoint = forceSnapPoint = -1;
    contentX = contentY = 0;
    desiredX = desiredY = previousDesiredX = previousDesiredY = 0.0;
    velocityX = velocityY = 0.0;
}

// Centres the view on the point at once. Point (500, 300) in a 200 by 100 view gives a desired
// offset of (400, 250).
void TouchScrollArea::setSnapPointImmediate(int index)
{
    if (snapPoints.empty())
        return;
    clampInt(index, 0, getNumSnapPoints() - 1);
    currentSnapPoint = index;
    desiredX = snapPoints[index].x - getPixWidth() * 0.5;
    desiredY = snapPoints[index].y - getPixHeight() * 0.5;
    setContentX(static_cast<int>(desiredX));
    setContentY(static_cast<int>(desiredY));
}

void TouchScrollArea::addSnapPoint(int x, int y)
{
    snapPoints.emplace_back(x, y);
}

int TouchScrollArea::getCurrentSnapPointIndex() const
{
    return currentSnapPoint;
}

void TouchScrollArea::getSnapPoint(int index, int& x, int& y) const
{
    if (index < 0 || index >= getNumSnapPoints())
        return;
    x = static_cast<int>(snapPoints[index].x);
    y = static_cast<int>(snapPoints[index].y);
}

int TouchScrollArea::getForceSnapPoint() const
{
    return forceSnapPoint;
}

void TouchScrollArea::setForceSnapPoint(int index)
{
    // The low bound wins: -1 forces the first point, and with no points only a negative
    // index forces anything.
    clampInt(index, 0, getNumSnapPoints() - 1);
    forceSnapPoint = index;
}

int TouchScrollArea::getNumSnapPoints() const
{
    return static_cast<int>(snapPoints.size());
}

bool TouchScrollArea::isAtFarRight() const
{
    return contentX >= contentWidth - viewWidth;
}

// The desired offset is set too, because the next update rebuilds contentX from it and would
// otherwise pull the content back.
void TouchScrollArea::setContentPosXImmediate(int x)
{
    clampInt(x, 0, contentWidth - viewWidth);
    desiredX = x;
    setContentX(x);
}

void TouchScrollArea::setContentPosYImmediate(int y)
{
    clampInt(y, 0, contentHeight - viewHeight);
    desiredY = y;
    setContentY(y);
}

void TouchScrollArea::setBackColour(float r, float g, float b, float a)
{
    backColour.setColour(r, g, b, a);
}

void TouchScrollArea::setDesiredContentX(double x)
{
    desiredX = x;
}

void TouchScrollArea::setDesiredContentY(double y)
{
    desiredY = y;
}

int TouchScrollArea::getContentX() const
{
    return contentX;
}

int TouchScrollArea::getContentY() const
{
    return contentY;
}

void TouchScrollArea::setContentSize(int width, int height)
{
    contentWidth = width;
    contentHeight = height;
}

int TouchScrollArea::getContentHeight() const
{
    return contentHeight;
}

int TouchScrollArea::getContentWidth() const
{
    return contentWidth;
}

// A press resets dragging, so each gesture must cross START_DISTANCE again before it scrolls.
void TouchScrollArea::messageMousePressed(int x, int y, int button)
{
    pressX = x - getPixPosX();
    pressY = y - getPixPosY();
    contentXAtPress = contentX;
    contentYAtPress = contentY;
    dragging = false;
    Window::messageMousePressed(x, y, button);
}

void TouchScrollArea::messageMouseReleased(int x, int y, int button)
{
    dragging = false;
    Window::messageMouseReleased(x, y, button);
}

void TouchScrollArea::messageMouseReleasedOut(int x, int y, int button)
{
    dragging = false;
    Window::messageMouseReleasedOut(x, y, button);
}

void TouchScrollArea::startDrag(int dx, int dy)
{
    int slackX = 0;
    int slackY = 0;
    // X is checked first, and Y joins only when it also moved far enough, so a diagonal pull on a
    // two-way area scrolls both axes.
    const bool farX = std::abs(dx) >= START_DISTANCE;
    const bool farY = std::abs(dy) >= START_DISTANCE;
    if (canScrollX && farX) {
        slackX = towards(dx, SLACK);
        slackY = canScrollY && farY ? towards(dy, SLACK) : 0;
    } else if (canScrollY && farY) {
        slackY = towards(dy, SLACK);
    } else {
        return;
    }
    dragging = true;
    // Moving the press point by SLACK in the drag's direction makes the content follow only the
    // movement beyond that slack.
    pressX += slackX;
    pressY += slackY;
    contentXAtPress = contentX;
    contentYAtPress = contentY;
    // Without snap points, a drag begun while overscrolled starts from the nearest edge.
    if (snapPoints.empty()) {
        clampInt(contentXAtPress, 0, contentWidth - viewWidth);
        clampInt(contentYAtPress, 0, contentHeight - viewHeight);
    }
}

double TouchScrollArea::followAxis(int delta, int contentAtPress, int maxOffset)
{
    // Half of any movement past the content's ends is given up, as resistance. With contentAtPress
    // 30, maxOffset 500 and delta 70, pullPastStart is 40 and the result is 30 - 70 + 40 - 20 =
    // -20, so the content sits 20 rather than 40 before its start.
    const int pullPastStart = std::max(delta - std::max(contentAtPress, 0), 0);
    const int pushPastEnd = std::min(delta - std::min(contentAtPress - maxOffset, 0), 0);
    const int over = std::abs(pullPastStart) > std::abs(pushPastEnd) ? pullPastStart : pushPastEnd;
    return contentAtPress - delta + over - over / 2;
}

void TouchScrollArea::messageMouseDrag(int x, int y, int button, bool moved)
{
    const int px = x - getPixPosX();
    const int py = y - getPixPosY();
    // The drag is measured from the press point as startDrag shifted it. Only scrollable axes
    // follow, and the base handler still gets every drag.
    if (!dragging)
        startDrag(px - pressX, py - pressY);
    if (dragging) {
        const int dx = px - pressX;
        const int dy = py - pressY;
        if (canScrollX)
            setDesiredContentX(followAxis(dx, contentXAtPress, contentWidth - viewWidth));
        if (canScrollY)
            setDesiredContentY(followAxis(dy, contentYAtPress, contentHeight - viewHeight));
    }
    Window::messageMouseDrag(x, y, button, moved);
}

void TouchScrollArea::updateSelf()
{
    Window::updateSelf();
    updateScrollable();
}

void TouchScrollArea::springAxis(double& desired, double& velocity, int maxOffset, double dt)
{
    // Before the start, the offset moves toward 0 at SPRING_RATE times its distance, no slower
    // than SPRING_MIN_SPEED, and never passes 0. The velocity is dropped so the later velocity
    // step does not carry it back out. Past maxOffset the same happens the other way.
    if (desired < 0.0) {
        double speed = desired * -SPRING_RATE;
        clampDouble(speed, SPRING_MIN_SPEED, SPRING_MAX_SPEED);
        desired += speed * dt;
        clampDouble(desired, FAR_BEFORE, 0.0);
        velocity = 0.0;
    }
    if (desired > maxOffset) {
        double speed = (desired - maxOffset) * -SPRING_RATE;
        clampDouble(speed, -SPRING_MAX_SPEED_BACK, -SPRING_MIN_SPEED);
        desired += speed * dt;
        clampDouble(desired, maxOffset, FAR_AFTER);
        velocity = 0.0;
    }
}

void TouchScrollArea::applyFriction(double& velocity, double dt)
{
    // Capped at MAX_VELOCITY, then slowed by FRICTION per unit of time until it reaches zero,
    // never reversing.
    clampDouble(velocity, -MAX_VELOCITY, MAX_VELOCITY);
    if (velocity > 0.0)
        velocity = std::max(velocity - FRICTION * dt, 0.0);
    else
        velocity = std::min(velocity + FRICTION * dt, 0.0);
}

void TouchScrollArea::chooseNearestSnapPoint()
{
    // The view centre is projected ahead by half the velocity, with the reach's length kept
    // between PROJECTION_MIN and PROJECTION_MAX. Velocity (600, 0) with the centre at x 400
    // projects to x 600.
    Vector2d reach(velocityX * 0.5, velocityY * 0.5);
    reach.boundR(PROJECTION_MIN, PROJECTION_MAX);
    const Vector2d projected =
        Vector2d(desiredX + getPixWidth() * 0.5, desiredY + getPixHeight() * 0.5) + reach;
    double nearest = SNAP_SEARCH_LIMIT;
    currentSnapPoint = -1;
    // The nearest point wins, and of equally near points the first. With none nearer than
    // SNAP_SEARCH_LIMIT, the index stays -1.
    for (int i = 0; i < getNumSnapPoints(); ++i) {
        const double distance = (snapPoints[i] - projected).getLength();
        if (distance < nearest) {
            nearest = distance;
            currentSnapPoint = i;
        }
    }
}

void TouchScrollArea::glideToSnapPoint(double dt)
{
    // Reached only with snap points present. With no choice the glide heads for the first point,
    // and a forced point overrides any choice.
    if (currentSnapPoint == -1)
        currentSnapPoint = 0;
    if (forceSnapPoint != -1)
        currentSnapPoint = forceSnapPoint;
    const Vector2d half(getPixWidth() * 0.5, getPixHeight() * 0.5);
    const Vector2d centre = Vector2d(desiredX, desiredY) + half;
    const Vector2d& target = snapPoints[currentSnapPoint];
    Vector2d toTarget = target - centre;
    const double distance = toTarget.getLength();
    if (distance <= SNAP_SETTLED)
        return;
    // At 50 px the unclamped speed is 500, so with dt 0.016 the step is 8 px when 500 lies inside
    // the clamp.
    double speed = distance * SNAP_RATE;
    clampDouble(speed, SPRING_MIN_SPEED, SNAP_MAX_SPEED);
    toTarget.normalize();
    Vector2d next = centre + toTarget * (speed * dt);
    // An axis that reached or passed the point stops on it.
    if ((target.x - centre.x) * (target.x - next.x) <= 0.0)
        next.x = target.x;
    if ((target.y - centre.y) * (target.y - next.y) <= 0.0)
        next.y = target.y;
    if ((target - next).getLength() <= SNAP_REACHED)
        forceSnapPoint = -1;
    desiredX = next.x - half.x;
    desiredY = next.y - half.y;
    // Zeroed so that friction and the velocity step in updateScrollable leave the glide alone.
    velocityX = velocityY = 0.0;
}

void TouchScrollArea::updateScrollable()
{
    const double dt = Timer::dt;
    viewWidth = getPixWidth();
    viewHeight = getPixHeight();
    const int maxX = contentWidth - viewWidth;
    const int maxY = contentHeight - viewHeight;
    canScrollY = maxY > 0;
    canScrollX = maxX > 0;

    if (dragging) {
        forceSnapPoint = -1;
        // Each update blends a tenth of the latest speed into the velocity: a 10 px step over dt
        // 0.02 is 500, which turns a velocity of 0 into 50.
        velocityX = (1.0 - VELOCITY_BLEND) * velocityX +
                    VELOCITY_BLEND * (desiredX - previousDesiredX) / dt;
        velocityY = (1.0 - VELOCITY_BLEND) * velocityY +
                    VELOCITY_BLEND * (desiredY - previousDesiredY) / dt;
        // The point is chosen again on each update, so the glide after release heads for the one
        // the flick points at.
        if (!snapPoints.empty())
            chooseNearestSnapPoint();
    } else {
        if (snapPoints.empty()) {
            springAxis(desiredX, velocityX, maxX, dt);
            springAxis(desiredY, velocityY, maxY, dt);
        } else {
            glideToSnapPoint(dt);
        }
        applyFriction(velocityX, dt);
        applyFriction(velocityY, dt);
        setDesiredContentX(desiredX + velocityX * dt);
        setDesiredContentY(desiredY + velocityY * dt);
    }
    // The integer offset is the desired one truncated toward zero, then centred by axisContent
    // when the content is the smaller.
    setContentX(static_cast<int>(desiredX));
    setContentY(static_cast<int>(desiredY));
    previousDesiredX = desiredX;
    previousDesiredY = desiredY;
}

void TouchScrollArea::drawIndicators() const
{
    Shapes* shapes = Shapes::instance();
    const double s = indicatorSize * 0.5;
    const double cy = (getTop() + getBottom()) * 0.5;
    const double alpha = getOpacity() * indicatorOpacity;
    // The left arrow strengthens with the hidden width: 50 px hidden gives a quarter of the
    // indicator opacity times the area's opacity.
    if (contentX > 0) {
        double fade = contentX / INDICATOR_FADE;
        clampDouble(fade, 0.0, 1.0);
        const double tip = getLeft() + INDICATOR_INSET;
        const double base = tip + s;
        // The quad repeats the tip vertex, so it draws a triangle pointing left that is
        // indicatorSize tall.
        shapes->drawFillQuad(nullptr, tip, cy, base, cy - s, base, cy + s, tip, cy, 1.0, 1.0, 1.0,
                             alpha * fade);
        Manager::endBatchDraws();
    }
    const int remaining = contentWidth - (getPixWidth() + contentX);
    if (remaining > 0) {
        double fade = remaining / INDICATOR_FADE;
        clampDouble(fade, 0.0, 1.0);
        const double tip = getRight() - INDICATOR_INSET;
        const double base = tip - s;
        shapes->drawFillQuad(nullptr, base, cy - s, tip, cy, tip, cy, base, cy + s, 1.0, 1.0, 1.0,
                             alpha * fade);
    }
}

void TouchScrollArea::draw()
{
    KWindow* window = Manager::instanceExists() ? Manager::instance()->getWindow() : nullptr;
    // Clipping applies only when it is asked for and a window exists. The indicators are drawn
    // inside the clip, which is switched off afterwards.
    const bool clip = clipOutside && window;
    if (clip)
        window->setClipRect(true, getLeft(), getTop(), getRight(), getBottom());
    Window::draw();
    if (scrollingIndicators)
        drawIndicators();
    if (clip)
        window->setClipRect(false, 0, 0, 1, 1);
}

} // namespace DOZE

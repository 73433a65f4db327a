/*
 * Runs a camera's per-frame step and its zoom easing, reading the game's view size, the platform
 * safe-area insets and the split-screen option. update rebuilds its SpriteToScreen after each
 * change to pos or zoom, so every later check sees the current view. Its corrections run in a
 * fixed order, each able to undo an earlier one: edge braking, movement, zoom, rectangle, limits,
 * then panels.
 */
#include "spritecamera.h"

#include <algorithm>
#include <cmath>

#include "dozemanager.h"
#include "dozemath.h"
#include "dozetimer.h"
#include "injureoverlay.h"
#include "options.h"
#include "panelclearance.h"
#include "spritetoscreen.h"
#include "worlddebugflags.h"

namespace {

constexpr int FORCED_VIEW_WIDTH = 800;
constexpr int FORCED_VIEW_HEIGHT = 600;
// Below this the zoom velocity counts as none.
constexpr double STILL_ZOOM_VELOCITY = 0.0001;
// Used as the time to reach the desired zoom while the zoom is still, so easeZoom accelerates
// rather than brakes.
constexpr double NO_RATIO = 1000000.0;
constexpr double ZOOM_EPSILON = 1e-7;
// A velocity up to this many times one frame's acceleration step may snap onto the desired zoom.
constexpr double SNAP_MARGIN = 1.0001;

struct Insets {
    int left, top, right, bottom;
};

// Safe-area insets (render pixels) on the sides of this camera's part of the screen.
Insets cameraInsets(int cameraIndex, int cameraCount)
{
    Insets in{DOZE::Manager::getSafeAreaInsetLeftRender(),
              DOZE::Manager::getSafeAreaInsetTopRender(),
              DOZE::Manager::getSafeAreaInsetRightRender(),
              DOZE::Manager::getSafeAreaInsetBottomRender()};
    // One camera keeps all four insets; in split screen, a side-by-side split drops camera 0's
    // left inset and the others' right, otherwise camera 0's bottom and the others' top.
    if (cameraCount < 2) {
        return in;
    }
    const bool sideBySide = Options::instance()->isSplitScreenVertical();
    if (sideBySide) {
        (cameraIndex == 0 ? in.left : in.right) = 0;
    } else {
        (cameraIndex == 0 ? in.bottom : in.top) = 0;
    }
    return in;
}

} // namespace

SpriteCamera::SpriteCamera() : injureOverlay(new InjureOverlay()) {}

SpriteCamera::~SpriteCamera() = default;

void SpriteCamera::setZoomType(int type)
{
    zoomType = type;
    if (type == 0) {
        zoomInAccel = zoomInAccel0;
        zoomOutAccel = zoomOutAccel0;
    } else if (type == 1) {
        zoomInAccel = zoomInAccel1;
        zoomOutAccel = zoomOutAccel1;
    }
}

void SpriteCamera::resetZoomOutAccel()
{
    if (zoomType == 0) {
        zoomOutAccel = zoomOutAccel0;
    } else if (zoomType == 1) {
        zoomOutAccel = zoomOutAccel1;
    }
}

void SpriteCamera::moveCameraBy(double dx, double dy) { pos += DOZE::Vector2d(dx, dy); }

bool SpriteCamera::panCameraTo(const DOZE::Vector2d& destination, double speed, bool easing)
{
    return pan.start(pos, destination, speed, easing);
}

void SpriteCamera::moveCameraToDest()
{
    if (pan.panning) {
        pos = pan.destination;
    }
}

void SpriteCamera::addDontDrawElements(const std::list<boost::shared_ptr<Element>>& elements)
{
    dontDraw.insert(dontDraw.end(), elements.begin(), elements.end());
}

void SpriteCamera::setPanels(const std::vector<BoxExtents>& viewBoxes, const std::vector<BoxExtents>& keptClear)
{
    panels = viewBoxes;
    clearOfPanels = keptClear;
}

void SpriteCamera::drawColourOverlay(int left, int top, int right, int bottom) const
{
    injureOverlay->draw(left, top, right, bottom);
}

void SpriteCamera::easeZoom(double dt, double maxZoom)
{
    const double d = desiredZoom - zoom;
    // A velocity heading away from the target is first turned round with that direction's
    // acceleration.
    if (d > 0 && zoomVel < 0) {
        zoomVel += zoomOutAccel * dt;
    } else if (d < 0 && zoomVel > 0) {
        zoomVel -= zoomInAccel * dt;
        zoomingIn = true;
    } else {
        // r is the time to arrive at the current velocity and zoomVel / a the time to stop;
        // braking starts once stopping takes longer. E.g. zoom 1, desired 1.5, still, accel 0.2,
        // dt 0.016: zoomVel becomes 0.0032, zoom 1.0000512.
        const double r = std::fabs(zoomVel) < STILL_ZOOM_VELOCITY ? NO_RATIO : d / zoomVel;
        double a = zoomOutAccel;
        // Holding exactly at the target also comes through here, which is why zoomingIn reports a
        // hold.
        if (d < ZOOM_EPSILON) {
            a = -zoomInAccel;
            zoomingIn = true;
        }
        if (zoomVel / a > r) {
            zoomVel -= a * dt;
        } else {
            zoomVel += a * dt;
        }
        const double s = zoomVel * dt;
        // The snap needs this frame's step to reach or cross the target and a velocity within
        // about one acceleration step, so a fast approach still brakes.
        const bool passes =
            (s > 0 && d > -ZOOM_EPSILON && s > d) || (s < 0 && d < ZOOM_EPSILON && d > s);
        if (passes && std::fabs(zoomVel) <= SNAP_MARGIN * std::fabs(a * dt)) {
            zoomVel = 0;
            zoom = desiredZoom;
        }
    }
    zoomVel = std::clamp(zoomVel, -maxZoomSpeed, maxZoomSpeed);
    zoom = std::clamp(zoom + zoomVel * dt, 0.0, std::max(0.0, maxZoom));
}

void SpriteCamera::update(double edgeLeft, double edgeRight, double edgeTop, double edgeBottom,
                          bool keepRectInView, double rectLeft, double rectRight, double rectTop,
                          double rectBottom, int cameraIndex, int cameraCount)
{
    const double dt = DOZE::Timer::dt;
    zoomingIn = false;
    int width = Options::instance()->getGameWidth();
    int height = Options::instance()->getGameHeight();
    if (WorldDebugFlags::getViewSize() >= 1) {
        width = FORCED_VIEW_WIDTH;
        height = FORCED_VIEW_HEIGHT;
    }
    SpriteToScreen view;
    view.setToCamera(this, 1.0, 1.0, 0, 0, width, height);

    const Insets in = cameraInsets(cameraIndex, cameraCount);
    // The limits widen by the insets, converted to sprite units at the current zoom.
    const double limitLeft = edgeLeft - view.screenToSpriteWidth(in.left);
    const double limitRight = edgeRight + view.screenToSpriteWidth(in.right);
    const double limitTop = edgeTop - view.screenToSpriteHeight(in.top);
    const double limitBottom = edgeBottom + view.screenToSpriteHeight(in.bottom);

    // Slow down over the last EDGE_SLOW_DISTANCE units before a limit.
    const auto room = [](double distance) {
        return std::clamp(distance / EDGE_SLOW_DISTANCE, 0.0, 1.0);
    };
    // Speed toward each side is capped by the room left: 100 units from the left limit gives room
    // 0.5, so leftward speed is held to 600; at or past the limit, 0.
    vel.x = std::max(vel.x, -EDGE_SPEED * room(view.getSpriteLeft() - limitLeft));
    vel.x = std::min(vel.x, EDGE_SPEED * room(limitRight - view.getSpriteRight()));
    vel.y = std::max(vel.y, -EDGE_SPEED * room(view.getSpriteTop() - limitTop));
    vel.y = std::min(vel.y, EDGE_SPEED * room(limitBottom - view.getSpriteBottom()));
    pos += vel * dt;

    // The largest zoom at which the limits still fill the view: limits 1600 x 900 on an 800 x 600
    // view give min(2, 1.5) = 1.5.
    easeZoom(dt, std::min((limitRight - limitLeft) / width, (limitBottom - limitTop) / height));

    // The shift that brings [low, high] inside [viewLow, viewHigh]; both sides add up.
    const auto shiftInto = [](double low, double high, double viewLow, double viewHigh) {
        // For a range wider than the view both terms add and can cancel: [0, 100] in a view of
        // [20, 80] gives -20 + 20 = 0.
        double shift = 0;
        if (viewLow > low) {
            shift = low - viewLow;
        }
        if (high > viewHigh) {
            shift += high - viewHigh;
        }
        return shift;
    };
    if (keepRectInView) {
        view.setToCamera(this, 1.0, 1.0, 0, 0, width, height);
        pos += DOZE::Vector2d(
            shiftInto(rectLeft, rectRight, view.getSpriteLeft(), view.getSpriteRight()),
            shiftInto(rectTop, rectBottom, view.getSpriteTop(), view.getSpriteBottom()));
    }
    // The limits win over the rectangle.
    view.setToCamera(this, 1.0, 1.0, 0, 0, width, height);
    // Here the limits are the outer range, so the sign is turned: a view 30 units left of
    // limitLeft shifts the camera 30 right.
    pos += DOZE::Vector2d(
        -shiftInto(view.getSpriteLeft(), view.getSpriteRight(), limitLeft, limitRight),
        -shiftInto(view.getSpriteTop(), view.getSpriteBottom(), limitTop, limitBottom));
    // Last: no panel covers a goo, even where the view then shows beyond the limits.
    if (!panels.empty() && !clearOfPanels.empty()) {
        view.setToCamera(this, 1.0, 1.0, 0, 0, width, height);
        std::vector<BoxExtents> onScreen;
        for (const BoxExtents& box : clearOfPanels) {
            // The boxes go to screen pixels for PanelClearance, whose pixel shift is turned back
            // into sprite units.
            onScreen.push_back({view.spriteToScreenX(box.left), view.spriteToScreenY(box.top),
                                view.spriteToScreenX(box.right), view.spriteToScreenY(box.bottom)});
        }
        const DOZE::Vector2d shift = PanelClearance::viewShift(width, height, panels, onScreen);
        pos += DOZE::Vector2d(view.screenToSpriteWidth(shift.x), view.screenToSpriteHeight(shift.y));
    }
    injureOverlay->update();
}

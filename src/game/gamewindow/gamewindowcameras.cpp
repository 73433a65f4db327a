// The cameras: following the goos, the zoom, keeping goos inside a shared view, and the
// split-screen point conversions.
#include "gamewindow.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "dozemanager.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "elemententity.h"
#include "gamehud.h"
#include "level.h"
#include "multilevel.h"
#include "options.h"
#include "physicsbody.h"
#include "spritecamera.h"
#include "spritetoscreen.h"

namespace {

// Moves each camera toward its goos, chooses its zoom every frame, and converts points between a
// split-screen view and the whole screen. updateCameras picks the framing: in split screen each
// camera follows only its own goo, otherwise camera 0 frames every goo. updateCamera sets the
// camera's velocity and desired zoom, gives it the HUD panels and goo boxes from setCameraPanels,
// and lets it update. When it frames two or more goos, it then pushes and slows them so they stay
// inside the shared view. Framing uses getGooIntersectionExtents, a square of side equal to the
// goo's radius around its body centre.
constexpr double CAMERA_CATCH_UP = 8.0;  // times the remaining distance per second
// Example: at a speed of 250 with minZoomOut 0.8, the desired zoom is 250 / 500 + 0.8 = 1.3 before
// clamping to maxZoomOut.
constexpr double SPEED_PER_ZOOM = 500.0; // goo speed that widens the view by one zoom unit
// Added to the half span on each axis. A half width of 100 in an 800-wide game view gives (100 +
// 200) * 2 / 800 = 0.75.
constexpr double VIEW_MARGIN = 200.0;    // world units around the goos of a shared view
// Within this distance of a view edge, a shared-view goo's speed toward that edge is capped in
// proportion. At 40 units away the cap is 1000 * 0.4 = 400.
constexpr double EDGE_SLOW_DISTANCE = 100.0;
constexpr double EDGE_MAX_SPEED = 1000.0;
// Once the camera's zoom-out acceleration reaches this, the desired zoom drops to minZoomOut until
// the camera zooms in again and the acceleration is reset.
constexpr double ZOOM_OUT_ACCEL_HOLD = 2.0;

// The goo's centre: its body's position when it has one.
DOZE::Vector2d framingCentre(const ElementEntity& goo)
{
    // Bodyless goos fall back to their entity position, so framing, panels and edge pushes all use
    // the same point.
    return goo.getB2Body() != nullptr ? PhysicsBody::getPosition(goo.getB2Body()) : goo.getPos();
}

// Half of the framing on one axis, from the span's ends relative to the camera: the nearer
// end's distance when the camera lies inside the span, else 1.
double halfSpan(double low, double high)
{
    // Example: ends at -300 and 100 give 100, while ends at 50 and 250, both on one side, give 1.
    // An end exactly at the camera does not count as the camera lying inside.
    return (low < 0.0 && high > 0.0) || (low > 0.0 && high < 0.0) ? std::min(std::fabs(low), std::fabs(high))
                                                                    : 1.0;
}

// One axis of the shared-view edge rule: slows the goo near the low edge (distance
// lowGap) and the high edge (highGap), and pushes it back when it crossed one.
void keepInsideAxis(double lowGap, double highGap, double& pos, double& vel, bool& moved, bool& slowed)
{
    // lowGap is the goo's low side minus the view's low side, so it shrinks as the goo nears that
    // edge. Only negative velocity, toward the edge, is capped.
    if (lowGap < EDGE_SLOW_DISTANCE) {
        const double f = std::clamp(lowGap / EDGE_SLOW_DISTANCE, 0.0, 1.0);
        if (vel < -EDGE_MAX_SPEED * f) {
            vel = -EDGE_MAX_SPEED * f;
            slowed = true;
        }
    }
    // A goo past the edge by more than 0.01 is moved back by its overshoot: a lowGap of -5 adds 5
    // to pos.
    if (lowGap < -0.01) {
        pos -= lowGap;
        moved = true;
    }
    // highGap is negative while the goo is inside. At -40, f is 0.4 and speed toward the high edge
    // is capped at 400. Once the goo is past the edge, f clamps to 0, so no outward speed remains.
    if (highGap > -EDGE_SLOW_DISTANCE) {
        const double f = std::clamp(highGap / -EDGE_SLOW_DISTANCE, 0.0, 1.0);
        if (vel > EDGE_MAX_SPEED * f) {
            vel = EDGE_MAX_SPEED * f;
            slowed = true;
        }
    }
    if (highGap > 0.01) {
        pos -= highGap;
        moved = true;
    }
}

} // namespace

void GameWindow::updateCameras()
{
    // Without a level there are no stage edges to keep the cameras in.
    if (level == nullptr) {
        return;
    }
    // Split screen needs both two players and two cameras. Each camera then frames only its own
    // goo and gets its own index, which its update and panel placement use.
    if (numPlayers >= 2 && numCameras >= 2) {
        for (int i = 0; i < numCameras; ++i) {
            if (const boost::shared_ptr<ElementEntity>& goo = getGreyGooEntity(i)) {
                updateCamera(spriteCameras[static_cast<std::size_t>(i)].get(), {goo}, i);
            }
        }
    } else if (getGreyGooEntity(0) && spriteCameras[0]) {
        // One camera frames every entry of greyGoos, null ones included; updateCamera skips the
        // null ones.
        updateCamera(spriteCameras[0].get(), greyGoos, 0);
    }
}

void GameWindow::updateCamera(SpriteCamera* camera, const std::vector<boost::shared_ptr<ElementEntity>>& goos,
                              int index)
{
    // The aim is the centre of the box around all framed goos, or the zero vector if every entry
    // is null.
    const DOZE::Vector2d aim = getAverageElementPos(goos);
    DOZE::Vector2d toAim = aim - camera->getPos();
    const double distance = toAim.getLength();
    // During a stage change the catch-up speed is scaled by the transition position; otherwise it
    // is scaled by 1.
    const double easing =
        multiLevel && multiLevel->getTransitioningLevel() ? multiLevel->getTransitionPosition() : 1.0;
    // Normalising is skipped at almost zero distance; the velocity stays tiny anyway because it
    // scales with the distance. Example: 50 units away gives a speed of 50 * 8 = 400 per second.
    if (distance > 0.001) {
        toAim.normalize();
    }
    const DOZE::Vector2d velocity = toAim * (distance * CAMERA_CATCH_UP * easing);

    std::vector<const ElementEntity*> present;
    for (const boost::shared_ptr<ElementEntity>& goo : goos) {
        if (goo) {
            present.push_back(goo.get());
        }
    }
    const Options* options = Options::instance();
    // Kept at least 1 so the zoom divisions below never divide by zero.
    const int gameWidth = std::max(1, options->getGameWidth());
    const int gameHeight = std::max(1, options->getGameHeight());
    double desired = minZoomOut;
    // A lone goo is framed by its speed. A lone null goo leaves desired at minZoomOut.
    if (goos.size() == 1 && !present.empty()) {
        desired = std::clamp(present[0]->getVel().getLength() / SPEED_PER_ZOOM + minZoomOut, minZoomOut, maxZoomOut);
    } else if (!present.empty()) {
        // For several goos, the union of their boxes, measured from the camera, sets the zoom that
        // keeps the margin. Whichever of the width and height needs is larger wins.
        double left = DBL_MAX, right = -DBL_MAX, top = DBL_MAX, bottom = -DBL_MAX;
        for (const ElementEntity* goo : present) {
            double l, r, t, b;
            getGooIntersectionExtents(*goo, l, r, t, b);
            left = std::min(left, l);
            right = std::max(right, r);
            top = std::min(top, t);
            bottom = std::max(bottom, b);
        }
        const DOZE::Vector2d& centre = camera->getPos();
        const double halfWidth = halfSpan(left - centre.x, right - centre.x);
        const double halfHeight = halfSpan(top - centre.y, bottom - centre.y);
        desired = std::clamp(std::max((halfWidth + VIEW_MARGIN) * 2.0 / gameWidth,
                                   (halfHeight + VIEW_MARGIN) * 2.0 / gameHeight),
                          minZoomOut, maxZoomOut);
    }
    if (camera->getZoomOutAccel() >= ZOOM_OUT_ACCEL_HOLD) {
        desired = minZoomOut;
    }
    camera->setDesiredZoom(desired);
    camera->setVel(velocity);

    // Panels are set before camera->update so the update sees this frame's HUD and goo boxes.
    setCameraPanels(camera, goos, index);
    // Only a single present goo gives the camera a box to keep in view; otherwise the box stays
    // zero and keep is false.
    const bool keep = goos.size() == 1 && !present.empty();
    double boxLeft = 0.0, boxRight = 0.0, boxTop = 0.0, boxBottom = 0.0;
    if (keep) {
        getGooIntersectionExtents(*present[0], boxLeft, boxRight, boxTop, boxBottom);
    }
    camera->update(level->getEdgeLeft(), level->getEdgeRight(), level->getEdgeTop(), level->getEdgeBottom(), keep,
                   boxLeft, boxRight, boxTop, boxBottom, index, numCameras);

    // The pushes run after camera->update so they use the camera's new position and zoom.
    if (goos.size() >= 2) {
        SpriteToScreen view;
        // A view at scale 1 over the game area gives the view's edges in world units for the gap
        // checks.
        view.setToCamera(camera, 1.0, 1.0, 0, 0, gameWidth, gameHeight);
        for (const boost::shared_ptr<ElementEntity>& goo : goos) {
            if (!goo) {
                continue;
            }
            double l, r, t, b;
            getGooIntersectionExtents(*goo, l, r, t, b);
            DOZE::Vector2d pos = framingCentre(*goo);
            DOZE::Vector2d vel = goo->getVel();
            bool moved = false;
            bool slowed = false;
            keepInsideAxis(l - view.getSpriteLeft(), r - view.getSpriteRight(), pos.x, vel.x, moved, slowed);
            keepInsideAxis(t - view.getSpriteTop(), b - view.getSpriteBottom(), pos.y, vel.y, moved, slowed);
            // Goos without a body are not moved; their computed position and speed go unused.
            b2Body* body = goo->getB2Body();
            if (body == nullptr) {
                continue;
            }
            if (moved) {
                // Static bodies are moved too; only their velocity is left alone.
                PhysicsBody::setTransform(body, pos, PhysicsBody::getAngle(body));
            }
            if (slowed && !PhysicsBody::isStatic(body)) {
                PhysicsBody::setLinearVelocity(body, vel);
            }
        }
    }
    if (camera->getZoomingIn()) {
        camera->resetZoomOutAccel();
    }
}

void GameWindow::setCameraPanels(SpriteCamera* camera, const std::vector<boost::shared_ptr<ElementEntity>>& goos,
                                 int index) const
{
    // HUD panel boxes are in whole-screen pixels. Each is shifted by this view's screen origin and
    // cut to the game area, and any left with no area is dropped. Example: side by side with game
    // width 640, player 0's origin x is 640, so a panel at 700..900 becomes 60..260.
    const Options* options = Options::instance();
    const double width = options->getGameWidth();
    const double height = options->getGameHeight();
    long originX = 0, originY = 0;
    if (numCameras >= 2) {
        convertSplitScreenToScreenPoint(index, 0, 0, originX, originY);
    }
    std::vector<BoxExtents> panels;
    for (const BoxExtents& onScreen : DOZE::service<GameHud>().getPanelBoxes()) {
        const BoxExtents inView{std::max(0.0, onScreen.left - originX), std::max(0.0, onScreen.top - originY),
                                std::min(width, onScreen.right - originX),
                                std::min(height, onScreen.bottom - originY)};
        if (inView.width() > 0.0 && inView.height() > 0.0) {
            panels.push_back(inView);
        }
    }
    // Goo boxes use the full radius, twice the side of the framing boxes from
    // getGooIntersectionExtents.
    std::vector<BoxExtents> gooBoxes;
    for (const boost::shared_ptr<ElementEntity>& goo : goos) {
        if (goo) {
            const DOZE::Vector2d centre = framingCentre(*goo);
            const double radius = goo->getRadius();
            gooBoxes.push_back({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
        }
    }
    camera->setPanels(panels, gooBoxes);
}

void GameWindow::getGooIntersectionExtents(const ElementEntity& goo, double& left, double& right, double& top,
                                           double& bottom)
{
    const DOZE::Vector2d centre = framingCentre(goo);
    // Example: centre (100, 50) and radius 40 give left 80, right 120, top 30 and bottom 70.
    const double half = 0.5 * goo.getRadius();
    left = centre.x - half;
    right = centre.x + half;
    top = centre.y - half;
    bottom = centre.y + half;
}

DOZE::Vector2d GameWindow::getAverageElementPos(const std::vector<boost::shared_ptr<ElementEntity>>& goos)
{
    // Returns the middle of the union box, not the mean of the centres. Boxes at 80..120 and
    // 300..340 give x = 210.
    double left = DBL_MAX, right = -DBL_MAX, top = DBL_MAX, bottom = -DBL_MAX;
    bool any = false;
    for (const boost::shared_ptr<ElementEntity>& goo : goos) {
        if (!goo) {
            continue;
        }
        double l, r, t, b;
        getGooIntersectionExtents(*goo, l, r, t, b);
        left = std::min(left, l);
        right = std::max(right, r);
        top = std::min(top, t);
        bottom = std::max(bottom, b);
        any = true;
    }
    return any ? DOZE::Vector2d((left + right) * 0.5, (top + bottom) * 0.5) : DOZE::Vector2d();
}

void GameWindow::convertSplitScreenToScreenPoint(int player, long x, long y, long& screenX, long& screenY)
{
    const Options* options = Options::instance();
    // Side by side, player 0's view is the right half, so it is shifted by the game width. One
    // above the other, every player but 0 is shifted down by the game height. Example: game width
    // 640, player 0, x 100 gives 740.
    screenX = x;
    screenY = y;
    if (options->isSplitScreenVertical()) {
        if (player == 0) {
            screenX = options->getGameWidth() + x;
        }
    } else if (player != 0) {
        screenY = options->getGameHeight() + y;
    }
}

void GameWindow::convertScreenToSplitScreenPoint(int player, long screenX, long screenY, long& x, long& y)
{
    // The exact inverse of convertSplitScreenToScreenPoint for the same player and options.
    const Options* options = Options::instance();
    x = screenX;
    y = screenY;
    if (options->isSplitScreenVertical()) {
        if (player == 0) {
            x = screenX - options->getGameWidth();
        }
    } else if (player != 0) {
        y = screenY - options->getGameHeight();
    }
}

bool GameWindow::correctPauseTouchScreenArea(int player, int x, int) const
{
    // With any camera count but two, every touch counts. The y coordinate is never checked.
    if (numCameras != 2) {
        return true;
    }
    // Halves of the whole screen width: player 0 accepts x below the middle, and any other player
    // accepts x from the middle on.
    const int half = Options::instance()->getWidth() / 2;
    return player == 0 ? x < half : x >= half;
}

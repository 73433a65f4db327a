/*
 * Each update runs the steps in a fixed order: advance the timers, search again when the period
 * has passed or the candidate died, let switchTarget choose which fade runs, let followTarget copy
 * or extrapolate the target's state, then advance the fade and pick where the eyes look. The
 * search writes candidate, the fade moves target towards it, and only updateFade swaps target for
 * the new candidate once the old arrow has faded to zero. draw and drawReticle read only the
 * copied target values plus isDead, so a target that is no longer followed keeps drifting on its
 * last velocity while it fades.
 */
#include "helperarrow.h"

#include <algorithm>
#include <cmath>

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemath.h"
#include "dozesprite.h"
#include "dozetimer.h"
#include "elementengine.h"
#include "elemententity.h"
#include "entitycontroller.h"
#include "gamewindow.h"
#include "level.h"
#include "spritetoscreen.h"

namespace {

// The arrow's tail sits on a ring at 0.65 of the goo's radius from its centre.
constexpr double RING_FACTOR = 0.65;
constexpr double MIN_ARROW = 20.0;
constexpr double ARROW_GROWTH = 26.0;
constexpr double BACK_ALPHA = 0.15;
// The arrow picture turns about the point 5 pixels in from its left edge and halfway up.
constexpr float ARROW_PIVOT_X = 5.0f;
// Each wander point is the goo's position plus 0..200 on each axis.
constexpr double WANDER_REACH = 200.0;
constexpr double MAX_WANDER_INTERVAL = 3.0;

double clamped(double value, double lo, double hi) { return std::min(std::max(value, lo), hi); }

// One arrow picture turned about its tail at the screen point; nothing without the pair.
void drawArrowCell(const char* pairName, float x, float y, float height, double angle,
                   double length, const DOZE::Colour& colour, double alpha)
{
    const DOZE::ImageMapCellPair* pair = DOZE::ImageMaps::instance()->getPair(pairName);
    if (pair == nullptr || pair->imageMap == nullptr) {
        return;
    }
    DOZE::ImageMap* map = pair->imageMap;
    // The cell is selected before it is measured, because width and height are read per cell.
    pair->setCell();
    const int width = map->getCellWidth();
    // Guards the length / width division below.
    if (width <= 0) {
        return;
    }
    map->setBlitColour(colour.r, colour.g, colour.b, colour.a);
    // The x scale stretches the picture to the arrow's length; for example, a 46-pixel arrow drawn
    // from a 23-pixel cell uses a scale of 2.
    map->blitAlphaFxFCustomCenter(x, y, ARROW_PIVOT_X, height / 2.0f, static_cast<float>(angle),
                                  static_cast<float>(length / width), static_cast<float>(alpha),
                                  false, false);
    // Resets the tint so later blits from the same map are not coloured.
    map->setBlitColourWhite();
}

} // namespace

HelperArrow::HelperArrow(GameWindow* owner)
    : gameWindow(owner), targetColour(1.0f, 1.0f, 1.0f, 1.0f), reticle(new DOZE::Sprite())
{
    init();
    // Without the "reticle" pair the sprite has no picture, and drawReticle then draws nothing.
    if (const DOZE::ImageMapCellPair* pair = DOZE::ImageMaps::instance()->getPair("reticle")) {
        reticle->setImageMap(pair->imageMap);
        reticle->setCell(pair->cell);
    }
}

HelperArrow::~HelperArrow() = default;

void HelperArrow::init()
{
    goo.reset();
    target.reset();
    targetArea = 0.0;
    targetRadius = 0.0;
    targetWidth = 10.0;
    targetHeight = 10.0;
    targetAngle = 0.0;
    targetAngularVel = 0.0;
    fadingIn = false;
    fadingOut = false;
    fade = 0.0;
    distanceAlpha = 0.0;
    // Starts far past SEARCH_PERIOD (0.1), so the first update searches at once.
    searchTimer = 1000.0;
    wanderInterval = 1.0;
    wanderTimer = 0.0;
}

void HelperArrow::initGreyGoo(const boost::shared_ptr<ElementEntity>& newGoo)
{
    init();
    goo = newGoo;
}

void HelperArrow::update()
{
    const double step = DOZE::Timer::dt;
    wanderTimer += step;
    searchTimer += step;
    if (goo) {
        const double area = goo->getActualArea();
        // Searches only while the goo has an active controller. A dead candidate forces a search
        // before the 0.1 s is up, so the arrow does not linger on eaten prey.
        if (goo->getActiveController() &&
            (searchTimer > SEARCH_PERIOD || (candidate && candidate->isDead()))) {
            search(area);
        }
    }
    switchTarget();
    followTarget(step);
    updateFade(step);
    updateEyes();
}

void HelperArrow::search(double gooArea)
{
    // The timer restarts even when no engine is found, which keeps later attempts 0.1 s apart.
    searchTimer = 0.0;
    candidate.reset();
    Level* level = gameWindow != nullptr ? gameWindow->getLevel() : nullptr;
    const ElementEngine* engine = level != nullptr ? level->getElementEngine() : nullptr;
    if (engine == nullptr) {
        return;
    }
    EntityController* controller = goo->getActiveController().get();
    // The cast yields null when the nearest entity is not an ElementEntity.
    candidate = boost::dynamic_pointer_cast<ElementEntity>(engine->getClosestEntityWithArea(
        goo.get(), controller, goo->getRadius() + SEARCH_REACH, level, 0.5 * gooArea, gooArea));
    // The engine's search bounds the area from above only.
    if (candidate && candidate->getActualArea() < 0.5 * gooArea) {
        candidate.reset();
    }
}

void HelperArrow::switchTarget()
{
    // With no target, the candidate is taken at once and fades in. An idle target starts fading
    // out as soon as the candidate differs from it. A fade in is reversed when the candidate
    // changes. A fade out is reversed when the candidate becomes the target again.
    if (!target) {
        if (candidate) {
            target = candidate;
            fadingIn = true;
            fadingOut = false;
        }
    } else if (!fadingIn && !fadingOut) {
        if (candidate == target) {
            fadingIn = true;
        } else {
            fadingOut = true;
        }
    } else if (fadingIn) {
        if (candidate != target) {
            fadingIn = false;
            fadingOut = true;
        }
    } else if (candidate == target) {
        fadingOut = false;
        fadingIn = true;
    }
}

void HelperArrow::followTarget(double step)
{
    // Live values are copied only while the target is still the candidate; otherwise the last
    // velocities carry the cached position and angle forward.
    if (target && target == candidate) {
        targetPos = target->getPos();
        targetArea = target->getActualArea();
        targetRadius = target->getRadius();
        targetColour = target->getFinalEffectColour();
        targetWidth = target->getWidth();
        targetHeight = target->getHeight();
        targetAngle = target->getAngle();
        targetVel = target->getVel();
        targetAngularVel = target->getAngularVel();
    } else {
        targetPos = targetPos + targetVel * step;
        targetAngle += targetAngularVel * step;
    }
}

void HelperArrow::updateFade(double step)
{
    if (fadingIn) {
        // At 6 per second a full fade takes 1/6 s; for example, a 0.05 s step adds 0.3.
        fade += FADE_SPEED * step;
        if (fade >= 1.0) {
            fade = 1.0;
            fadingIn = false;
        }
    } else if (fadingOut) {
        fade -= FADE_SPEED * step;
        if (fade <= 0.0) {
            fade = 0.0;
            fadingOut = false;
            // The swap happens only at zero fade, so the new target's arrow starts from nothing;
            // this gives the cross-fade.
            if (candidate) {
                target = candidate;
                fadingIn = true;
            }
        }
    }
}

void HelperArrow::updateEyes()
{
    // The eyes follow the candidate rather than the target, so they turn at once while the arrow
    // is still fading.
    if (candidate) {
        eyeTarget = candidate->getPos();
        return;
    }
    // A new point is picked after a random interval of 0..3 s.
    if (wanderTimer > wanderInterval) {
        const DOZE::Vector2d base = goo ? goo->getPos() : DOZE::Vector2d();
        wanderPoint = base + DOZE::Vector2d(DOZE::randomDouble(0.0, WANDER_REACH),
                                            DOZE::randomDouble(0.0, WANDER_REACH));
        wanderTimer = 0.0;
        wanderInterval = DOZE::randomDouble(0.0, MAX_WANDER_INTERVAL);
    }
    eyeTarget = wanderPoint;
}

double HelperArrow::arrowLength(double areaOfTarget, double gooArea)
{
    // Written as a negated comparison so that NaN also falls through to the minimum length.
    if (!(gooArea > 0.0)) {
        return MIN_ARROW;
    }
    // Worked example: a target of 0.25 of the goo's area gives sqrt 0.5, minus 0.4 is 0.1, divided
    // by 0.6 is about 0.167, for a length of 26 × 0.167 + 20 ≈ 24.3.
    const double r =
        clamped(std::sqrt(std::max(areaOfTarget, 0.0)) / std::sqrt(gooArea) - 0.4, 0.0, 1.0) / 0.6;
    return ARROW_GROWTH * r + MIN_ARROW;
}

void HelperArrow::draw(const SpriteToScreen* view)
{
    if (!target || !goo || view == nullptr) {
        return;
    }
    const DOZE::Vector2d gooPos = goo->getPos();
    const DOZE::Vector2d d = targetPos - gooPos;
    // The y difference is negated, the same convention drawReticle uses for its corner offsets.
    const double direction = DOZE::aTan2Deg(-d.y, d.x);
    const double ringRadius = RING_FACTOR * goo->getRadius();
    DOZE::Vector2d ring(ringRadius, 0.0);
    ring.setTheta(direction);
    const DOZE::Vector2d arrowPos = gooPos + ring;
    const double length = arrowLength(targetArea, goo->getActualArea());

    // Measures the gap from the ring to the target in units of two arrow lengths. With length 20,
    // ring radius 13 and distance 33, q is 0.5; alpha reaches 1 once the gap is 40.
    const double q = (d.getLength() - ringRadius) / (2.0 * length);
    // Once the target is dead, distanceAlpha can only fall, so the arrow fades as the goo closes
    // in on it and never brightens.
    if (q < distanceAlpha || !target->isDead()) {
        distanceAlpha = clamped(q, 0.0, 1.0);
    }
    const double alpha = distanceAlpha * fade;

    const float x = static_cast<float>(view->spriteToScreenX(arrowPos.x));
    const float y = static_cast<float>(view->spriteToScreenY(arrowPos.y));
    float height = 0.0f;
    // Both pictures turn about half of the front arrow's cell height, so they share the same
    // pivot.
    if (const DOZE::ImageMapCellPair* arrow = DOZE::ImageMaps::instance()->getPair("helperarrow")) {
        if (arrow->imageMap != nullptr) {
            arrow->setCell();
            height = static_cast<float>(arrow->imageMap->getCellHeight());
        }
    }
    // The faint white back picture is drawn first, under the tinted arrow.
    drawArrowCell("helperarrowback", x, y, height, direction, length,
                  DOZE::Colour(1.0f, 1.0f, 1.0f, BACK_ALPHA), alpha);
    drawArrowCell("helperarrow", x, y, height, direction, length, targetColour, alpha);
    drawReticle(view, alpha);
}

void HelperArrow::drawReticle(const SpriteToScreen* view, double alpha)
{
    if (reticle->getImageMap() == nullptr) {
        return;
    }
    reticle->setBlitColour(targetColour.r, targetColour.g, targetColour.b,
                           static_cast<float>(targetColour.a * alpha));
    reticle->setShadow(false, 0, 0);
    // The bracket size grows from 15 screen pixels at radius 15 to 21 at radius 50; for example,
    // radius 32.5 gives 35 / 70 × 6 + 15 = 18. It is then converted by the view's
    // screenToSpriteWidth.
    const double bracket = clamped((2.0 * targetRadius - 30.0) / 70.0 * 6.0 + 15.0, 15.0, 21.0);
    reticle->setWidth(view->screenToSpriteWidth(bracket));
    const double halfW = targetWidth / 2.0;
    const double halfH = targetHeight / 2.0;
    // These are the corners of the target's unturned box, taken about its position.
    const DOZE::Vector2d corners[4] = {DOZE::Vector2d(-halfW, -halfH),
                                       DOZE::Vector2d(halfW, -halfH), DOZE::Vector2d(halfW, halfH),
                                       DOZE::Vector2d(-halfW, halfH)};
    // Each corner adds a further quarter turn, so one bracket picture serves all four corners.
    const double cornerTurns[4] = {0.0, 270.0, 180.0, 90.0};
    for (int i = 0; i < 4; ++i) {
        DOZE::Vector2d corner = corners[i];
        const double length = corner.getLength();
        DOZE::Vector2d turned(length, 0.0);
        // Keeps each corner's distance from the centre and adds the target's angle to its
        // direction.
        turned.setTheta(DOZE::aTan2Deg(-corner.y, corner.x) + targetAngle);
        reticle->setPos(targetPos + turned);
        reticle->angle = targetAngle + cornerTurns[i];
        reticle->draw(view);
    }
}

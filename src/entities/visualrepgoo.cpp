/*
 * Draws and animates the goo from eight sprites it owns: a body animation spinning at a steady
 * rate, a head that turns with inertia toward the mean direction of recent travel, two eyes placed
 * on the head, pupils pushed from the eye centres along a look angle, and eyelids that play a
 * blink animation and drop it when done. updateAnimPos is the per-frame path: it reads the
 * entity's velocity, width and level, moves the head through trackDirection and turnHead, aims the
 * eyes through lookAt when a target is given, then places every sprite from the stored position
 * and head angle. setPos must run before update for the sprites to land in the right place.
 */
#include "visualrepgoo.h"

#include <array>
#include <cmath>

#include "dozeanimation.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemath.h"
#include "dozetimer.h"
#include "elemententity.h"
#include "gamewindowservices.h"
#include "playgoos.h"

namespace {

// Eye offsets from the centre in widths, in the head's frame.
const DOZE::Vector2d EYE_OFFSET_1(0.17, 0.095);
// The second eye mirrors the first across the head's forward axis.
const DOZE::Vector2d EYE_OFFSET_2(0.17, -0.095);
// One-eye mode puts both eyes here, on the axis; the second set is then skipped when drawing.
const DOZE::Vector2d ONE_EYE_OFFSET(0.11, 0.0);
constexpr double PUPIL_REACH = 0.06; // widths from the eye's centre
// Fixed turns added to the head angle for the head and eyelid sprites; the pupils always stand at
// PUPIL_ANGLE whatever the head does.
constexpr double HEAD_SPRITE_TURN = 60.0;
constexpr double EYELID_TURN = 90.0;
constexpr double PUPIL_ANGLE = 45.0;
// Head acceleration factors: turning on in the same sense, braking or reversing.
constexpr double HEAD_SPEED_UP = 0.8;
constexpr double HEAD_BRAKE = 1.25;
// A mean of unit directions shorter than this means recent travel cancels out, and the head target
// is kept.
constexpr double MIN_MEAN_DIRECTION = 0.01;
// Seconds between blinks, drawn uniformly.
constexpr double MIN_BLINK_INTERVAL = 0.5;
constexpr double MAX_BLINK_INTERVAL = 3.0;

// Always returns a sprite; a name the image maps lack leaves it with no image or cell, so the
// sprite members are never null.
std::unique_ptr<DOZE::Sprite> spriteOfPair(const char* name)
{
    auto sprite = std::make_unique<DOZE::Sprite>();
    if (const DOZE::ImageMapCellPair* pair = DOZE::ImageMaps::instance()->getPair(name)) {
        sprite->setImageMap(pair->imageMap);
        sprite->setCell(pair->cell);
    }
    return sprite;
}

DOZE::Vector2d rotated(DOZE::Vector2d v, double degrees)
{
    v.rotatePoint(degrees);
    return v;
}

// Undoes the convention that direction a is (cos a, -sin a): y is negated before the arctangent.
double directionOf(const DOZE::Vector2d& v) { return DOZE::aTan2Deg(-v.y, v.x); }

} // namespace

VisualRepGoo::VisualRepGoo() { init(); }

// Sprites and angles come fresh from init rather than from other; copyInto carries the goo state
// across when needed.
VisualRepGoo::VisualRepGoo(const VisualRepGoo& other)
    : VisualRep(other)
{
    init();
}

VisualRepGoo::~VisualRepGoo() = default;

// Every sprite is replaced, so any running blink ends here. The eyelids start with no animation
// until blink gives them one. headAngle starts at its target with zero velocity, so the head
// begins at rest; recentDirections and position keep their values.
void VisualRepGoo::init()
{
    oneEye = false;
    body = std::make_unique<DOZE::Sprite>();
    body->playAnimation(DOZE::AnimationDefs::get("goo"), 1.0, nullptr);
    head = spriteOfPair("goohead");
    eye1 = spriteOfPair("gooeyes");
    eye2 = spriteOfPair("gooeyes");
    pupil1 = spriteOfPair("goopupils");
    pupil2 = spriteOfPair("goopupils");
    eyelid1 = std::make_unique<DOZE::Sprite>();
    eyelid2 = std::make_unique<DOZE::Sprite>();
    eyelidAnimation = DOZE::AnimationDefs::get(EYELID_ANIMATION);
    bodyAngle = DOZE::randomDouble(0.0, 360.0);
    targetHeadAngle = DOZE::randomDouble(0.0, 360.0);
    headAngle = targetHeadAngle;
    headAngularVel = 0.0;
    eyeLook1 = 0.0;
    eyeLook2 = 0.0;
    blinkTimer = 0.0;
    blinkInterval = getRandomBlinkInterval();
}

double VisualRepGoo::getRandomBlinkInterval() { return DOZE::randomDouble(MIN_BLINK_INTERVAL, MAX_BLINK_INTERVAL); }

void VisualRepGoo::copyInto(const VisualRepGoo* other)
{
    oneEye = other->oneEye;
    bodyAngle = other->bodyAngle;
    targetHeadAngle = other->targetHeadAngle;
    headAngle = other->headAngle;
    headAngularVel = other->headAngularVel;
    eyeLook1 = other->eyeLook1;
    eyeLook2 = other->eyeLook2;
}

// floor rounds toward minus infinity, so negatives wrap too: -30 gives -30 + 360 = 330, and 725
// gives 725 - 720 = 5.
double VisualRepGoo::reduceAngle(double degrees) { return degrees - std::floor(degrees * (1.0 / 360.0)) * 360.0; }

// Each substep decides from the angle where the head would come to rest, not from its current
// angle, so braking begins before the target is reached.
void VisualRepGoo::turnHead(double& angle, double& velocity, double target, double dt)
{
    const double h = dt / HEAD_SUBSTEPS;
    for (int step = 0; step < HEAD_SUBSTEPS; ++step) {
        // Where the head would come to rest braking at HEAD_ACCEL.
        const double rest = reduceAngle(angle + velocity * std::fabs(velocity) / (2.0 * HEAD_ACCEL));
        // At velocity 500 the rest lies 500 * 500 / 4000 = 62.5 degrees ahead. When
        // angleDifference(target, rest) is not negative the velocity goes up, otherwise down.
        if (DOZE::angleDifference(target, rest) >= 0.0) {
            // Raising a zero or negative velocity uses 1.25 times HEAD_ACCEL, raising a positive
            // one 0.8 times; with dt 0.016 a substep lasts 0.0016 s, a change of 4 or 2.56 degrees
            // per second.
            velocity += h * HEAD_ACCEL * (velocity <= 0.0 ? HEAD_BRAKE : HEAD_SPEED_UP);
            velocity = std::min(velocity, HEAD_MAX_SPEED);
        } else {
            // Mirror case; from zero velocity both directions start with the braking factor.
            velocity -= h * HEAD_ACCEL * (velocity < 0.0 ? HEAD_SPEED_UP : HEAD_BRAKE);
            velocity = std::max(velocity, -HEAD_MAX_SPEED);
        }
        // Reduced each substep so the next rest estimate starts from [0, 360).
        angle = reduceAngle(angle + h * velocity);
    }
}

// If eye 1 is past an edge it is pinned there, and an out-of-range eye 2 goes to that same edge
// even from the other side: 120 and -100 become 90 and 90, while 120 and 50 become 90 and 50. Only
// with eye 1 in range is eye 2 clamped alone: 30 and -100 give 30 and -90.
void VisualRepGoo::clampLookPair(double& look1, double& look2)
{
    const bool secondOutside = look2 < -LOOK_LIMIT || look2 > LOOK_LIMIT;
    if (look1 < -LOOK_LIMIT) {
        look1 = -LOOK_LIMIT;
        if (secondOutside) {
            look2 = -LOOK_LIMIT;
        }
    } else if (look1 > LOOK_LIMIT) {
        look1 = LOOK_LIMIT;
        if (secondOutside) {
            look2 = LOOK_LIMIT;
        }
    } else {
        DOZE::clampDouble(look2, -LOOK_LIMIT, LOOK_LIMIT);
    }
}

// With look 10, target 40 and step 9.6 the result is 19.6; from 35 it stops at 40.
double VisualRepGoo::approach(double look, double target, double step)
{
    if (look > target) {
        return std::max(look - step, target);
    }
    return std::min(look + step, target);
}

void VisualRepGoo::trackDirection(const DOZE::Vector2d& velocity)
{
    // At 5 pixels per second or less the history and target stay as they are, so the head keeps
    // facing its last travel.
    if (velocity.getLength() <= MIN_TRAVEL_SPEED) {
        return;
    }
    recentDirections.push_back(directionOf(velocity));
    if (recentDirections.size() > RECENT_DIRECTIONS) {
        recentDirections.pop_front();
    }
    // Averages unit vectors rather than angles so wrap-around works: 350 and 10 give a mean near
    // 0, not 180. Opposite directions cancel to a short mean, which the length check below
    // ignores.
    DOZE::Vector2d mean;
    for (double direction : recentDirections) {
        DOZE::Vector2d unit(1.0, 0.0);
        unit.setTheta(direction);
        mean += unit;
    }
    mean /= static_cast<double>(recentDirections.size());
    if (mean.getLength() > MIN_MEAN_DIRECTION) {
        // Only the target moves; turnHead brings the head there over later frames.
        targetHeadAngle = directionOf(mean);
    }
}

void VisualRepGoo::lookAt(const DOZE::Vector2d& target, const DOZE::Vector2d& eyePos1, const DOZE::Vector2d& eyePos2)
{
    // Measured from each eye's own centre, so the two looks can differ for a near target, then
    // taken relative to the head and wrapped into -180..180 before clamping.
    double look1 = directionOf(target - eyePos1) - headAngle;
    double look2 = directionOf(target - eyePos2) - headAngle;
    DOZE::setNeg180To180(look1);
    DOZE::setNeg180To180(look2);
    clampLookPair(look1, look2);
    // The eyes turn at most 600 * 0.016 = 9.6 degrees in a frame of dt 0.016.
    const double step = LOOK_SPEED * DOZE::Timer::dt;
    eyeLook1 = approach(eyeLook1, look1, step);
    eyeLook2 = approach(eyeLook2, look2, step);
}

void VisualRepGoo::blink(bool animate)
{
    // The timer advances only while animating. Both lids start the blink together and a new
    // interval is drawn; without an eyelid animation the timer keeps growing and no blink starts.
    if (animate) {
        blinkTimer += DOZE::Timer::dt;
        if (blinkTimer > blinkInterval && eyelidAnimation) {
            eyelid1->playAnimation(eyelidAnimation, 1.0, nullptr);
            eyelid2->playAnimation(eyelidAnimation, 1.0, nullptr);
            blinkTimer = 0.0;
            blinkInterval = getRandomBlinkInterval();
        }
    }
    // Runs even without animate, so a finished blink is dropped and the lids hold no animation
    // until the next blink.
    for (DOZE::Sprite* lid : {eyelid1.get(), eyelid2.get()}) {
        if (lid->getAnimation() && lid->getAnimation()->isDone()) {
            lid->removeCurrentAnimation();
        }
    }
}

void VisualRepGoo::updateAnimPos(ElementEntity* entity, bool animate)
{
    // dt is used even when animate is false, so updateDontAnim still turns the head and eyes while
    // the body spin, sprite animations and blink timer stand still.
    const double dt = DOZE::Timer::dt;
    body->setPos(position);
    head->setPos(position);
    if (animate) {
        bodyAngle = reduceAngle(bodyAngle + BODY_SPIN * dt);
        body->angle = bodyAngle;
        body->update();
    } else {
        body->angle = bodyAngle;
    }

    // entity must not be null: its velocity, width and level are read here.
    trackDirection(entity->getVel());
    turnHead(headAngle, headAngularVel, targetHeadAngle, dt);
    head->angle = headAngle + HEAD_SPRITE_TURN;
    if (animate) {
        head->update();
    }

    const double width = entity->getWidth();
    // Offsets are in widths, rotated by the head angle: with width 40 the first eye sits at (6.8,
    // 3.8) before rotation. One-eye mode gives both eyes the same place.
    const DOZE::Vector2d offset1 = (oneEye ? ONE_EYE_OFFSET : EYE_OFFSET_1) * width;
    const DOZE::Vector2d offset2 = (oneEye ? ONE_EYE_OFFSET : EYE_OFFSET_2) * width;
    const DOZE::Vector2d eyePos1 = position + rotated(offset1, headAngle);
    const DOZE::Vector2d eyePos2 = position + rotated(offset2, headAngle);
    eye1->setPos(eyePos1);
    eye2->setPos(eyePos2);

    DOZE::Vector2d target;
    const PlayGoos* goos = GameWindowServices::of(entity->getLevel()).playGoos();
    // With no goo controller or no target, the look angles keep their last values.
    if (goos && goos->getEyeBallTarget(entity, target)) {
        lookAt(target, eyePos1, eyePos2);
    }

    // Each pupil sits reach away from its eye centre along the look angle, all turned with the
    // head: width 40 gives a reach of 2.4, or 3.6 with one eye.
    const DOZE::Vector2d reach(PUPIL_REACH * (oneEye ? ONE_EYE_SCALE : 1.0) * width, 0.0);
    pupil1->setPos(position + rotated(offset1 + rotated(reach, eyeLook1), headAngle));
    pupil2->setPos(position + rotated(offset2 + rotated(reach, eyeLook2), headAngle));
    pupil1->angle = PUPIL_ANGLE;
    pupil2->angle = PUPIL_ANGLE;

    // Blink runs before the lids are updated, so a blink started this frame advances with them.
    blink(animate);
    eyelid1->setPos(eyePos1);
    eyelid2->setPos(eyePos2);
    eyelid1->angle = headAngle + EYELID_TURN;
    eyelid2->angle = headAngle + EYELID_TURN;
    if (animate) {
        eyelid1->update();
        eyelid2->update();
    }
}

// Draw calls follow this order: head over body, eyes over head, pupils over eyes, lids over
// pupils.
std::array<DOZE::Sprite*, 8> VisualRepGoo::allSprites() const
{
    return {body.get(), head.get(), eye1.get(), eye2.get(), pupil1.get(), pupil2.get(), eyelid1.get(), eyelid2.get()};
}

// Clipping, flipping and natural size reach only the body and head.
void VisualRepGoo::setClipSource(bool on, int left, int top, int right, int bottom)
{
    body->setClipSource(on, left, top, right, bottom);
    head->setClipSource(on, left, top, right, bottom);
}

void VisualRepGoo::setFlip(bool x, bool y)
{
    body->setFlip(x, y);
    head->setFlip(x, y);
}

void VisualRepGoo::setNaturalSize(bool on)
{
    body->setNaturalSize(on);
    head->setNaturalSize(on);
}

void VisualRepGoo::setWidth(double width)
{
    for (DOZE::Sprite* sprite : allSprites()) {
        sprite->setWidth(width);
    }
}

// In one-eye mode eyes, pupils and lids grow by ONE_EYE_SCALE: scale 2 gives them 3 while body and
// head stay at 2.
void VisualRepGoo::setScaleDraw(double scale)
{
    const double eyeScale = oneEye ? scale * ONE_EYE_SCALE : scale;
    for (DOZE::Sprite* sprite : allSprites()) {
        sprite->setScaleDraw(sprite == body.get() || sprite == head.get() ? scale : eyeScale);
    }
}

// Eyes and pupils keep their own colour; only body, head and lids are tinted.
void VisualRepGoo::setBlitColour(float r, float g, float b, float a)
{
    for (DOZE::Sprite* sprite : {body.get(), head.get(), eyelid1.get(), eyelid2.get()}) {
        sprite->setBlitColour(r, g, b, a);
    }
}

// Only body and head follow the move speed; blinks play at their own speed.
void VisualRepGoo::setScaleMultiplier(double multiplier)
{
    for (DOZE::Sprite* sprite : {body.get(), head.get()}) {
        if (DOZE::Animation* animation = sprite->getAnimation()) {
            animation->setSpeedMult(multiplier);
        }
    }
}

// The body alone gives the sizes and extents; the eye parts are not measured.
double VisualRepGoo::getLargestSourceWidth() const { return body->getLargestSourceWidth(); }
double VisualRepGoo::getLargestSourceHeight() const { return body->getLargestSourceHeight(); }

namespace {

const DOZE::AnimationDef* definitionOf(const DOZE::Sprite& sprite)
{
    return sprite.getAnimation() ? sprite.getAnimation()->getAnimationDef() : nullptr;
}

} // namespace

// With no body animation the inside-out box comes back, as in the base class.
int VisualRepGoo::getNaturalExtentX1() const
{
    const DOZE::AnimationDef* d = definitionOf(*body);
    return d ? d->getExtentX1() : NO_EXTENT;
}

int VisualRepGoo::getNaturalExtentX2() const
{
    const DOZE::AnimationDef* d = definitionOf(*body);
    return d ? d->getExtentX2() : -NO_EXTENT;
}

int VisualRepGoo::getNaturalExtentY1() const
{
    const DOZE::AnimationDef* d = definitionOf(*body);
    return d ? d->getExtentY1() : NO_EXTENT;
}

int VisualRepGoo::getNaturalExtentY2() const
{
    const DOZE::AnimationDef* d = definitionOf(*body);
    return d ? d->getExtentY2() : -NO_EXTENT;
}

// First non-empty answer in drawing order, then the eyelid definition, which no sprite holds
// between blinks.
std::string VisualRepGoo::getOneNeededImage() const
{
    for (const DOZE::Sprite* sprite : allSprites()) {
        const std::string needed = sprite->getOneNeededImage();
        if (!needed.empty()) {
            return needed;
        }
    }
    return eyelidAnimation ? eyelidAnimation->getOneNeededImage() : std::string();
}

void VisualRepGoo::setNeededImages()
{
    for (const DOZE::Sprite* sprite : allSprites()) {
        sprite->setNeededImages();
    }
    if (eyelidAnimation) {
        eyelidAnimation->setNeededImages();
    }
}

// Only the body's time position is randomized; the random draw happens even with no body
// animation, over a range of 0.
void VisualRepGoo::randomizeAnimPos()
{
    DOZE::Animation* animation = body->getAnimation();
    const double total = animation && animation->getAnimationDef() ? animation->getAnimationDef()->getTime() : 0.0;
    const double t = DOZE::randomDouble(0.0, total);
    if (animation) {
        animation->setTimePosition(t);
    }
}

void VisualRepGoo::draw(SpriteToScreen* view)
{
    for (DOZE::Sprite* sprite : allSprites()) {
        // In one-eye mode the second eye, pupil and lid are skipped, since both sets sit on the
        // same spot.
        const bool secondEye = sprite == eye2.get() || sprite == pupil2.get() || sprite == eyelid2.get();
        if (!(oneEye && secondEye)) {
            sprite->draw(view);
        }
    }
}

// The shadow uses body, head and lids only. Each is shifted by offset for the draw and put back,
// so stored positions are unchanged afterwards.
void VisualRepGoo::drawForceAllColour(SpriteToScreen* view, const DOZE::Colour& colour, const DOZE::Vector2d& offset)
{
    for (DOZE::Sprite* sprite : {body.get(), head.get(), eyelid1.get(), eyelid2.get()}) {
        const DOZE::Vector2d home = sprite->getPos();
        sprite->setPos(home + offset);
        sprite->drawForceColour(view, colour);
        sprite->setPos(home);
    }
}

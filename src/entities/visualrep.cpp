/*
 * Resets drawing settings, scales the picture with move speed when asked, and applies a placement
 * only when it differs from the last one applied.
 */
#include "visualrep.h"

#include <algorithm>

void VisualRep::init()
{
    type = NORMAL;
    lowMoveSpeed = 0.0;
    highMoveSpeed = DEFAULT_HIGH_MOVE_SPEED;
    scaleToMoveSpeed = false;
    normalMoveSpeed = 1.0;
    smallestMultiplier = DEFAULT_SMALLEST_MULTIPLIER;
    largestMultiplier = DEFAULT_LARGEST_MULTIPLIER;
}

void VisualRep::setScaleToMoveSpeed(bool on, double normalSpeed, double smallest, double largest)
{
    scaleToMoveSpeed = on;
    normalMoveSpeed = normalSpeed;
    smallestMultiplier = smallest;
    largestMultiplier = largest;
}

void VisualRep::setMoveSpeed(double speed)
{
    // A zero normal speed would divide by zero, so scaling is skipped.
    if (!scaleToMoveSpeed || normalMoveSpeed == 0.0) {
        return;
    }
    // Speed divided by normal speed, then clamped: normal 100 and speed 250 give 2.5, which a
    // range of 0.5 to 2 clamps to 2.
    setScaleMultiplier(std::min(std::max(speed / normalMoveSpeed, smallestMultiplier), largestMultiplier));
}

bool VisualRep::Placement::operator==(const Placement& other) const
{
    return pos.x == other.pos.x && pos.y == other.pos.y && angle == other.angle &&
           flipY == other.flipY && drawScale == other.drawScale && miniSize == other.miniSize &&
           miniKeep == other.miniKeep;
}

bool VisualRep::place(const Placement& placement)
{
    if (placed && placement == lastPlacement) {
        return false;
    }
    setPos(placement.pos);
    setAngle(placement.angle);
    setClipSource(false, 0, 0, 0, 0);
    setFlip(false, placement.flipY);
    setScaleDraw(placement.drawScale);
    setMiniVars(placement.miniSize, placement.miniKeep);
    lastPlacement = placement;
    // When the representation reads the entity beyond its placement, the skip stays off and every
    // later call applies again.
    placed = !readsEntityBeyondPlacement();
    return true;
}

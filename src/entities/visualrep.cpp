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
    if (!scaleToMoveSpeed || normalMoveSpeed == 0.0) {
        return;
    }
    setScaleMultiplier(std::min(std::max(speed / normalMoveSpeed, smallestMultiplier), largestMultiplier));
}

/*
 * Keeps timed rumble requests, counts each down on every update by the game step and returns their
 * summed strength.
 */
#include "dozerumbletracker.h"

#include "dozetimer.h"

#include <algorithm>

namespace DOZE {

void RumbleTracker::addRumble(double strength, double seconds)
{
    rumbles.push_back({std::clamp(strength, 0.0, 1.0), seconds});
}

double RumbleTracker::update()
{
    double sum = 0.0;
    for (Rumble& rumble : rumbles)
        rumble.remaining -= Timer::dt;
    // Dropping happens before summing, so a 0.01 s rumble under a 0.016 s step adds nothing even
    // on its first update.
    rumbles.erase(std::remove_if(rumbles.begin(), rumbles.end(),
                                 [](const Rumble& r) { return r.remaining < 0.0; }),
                  rumbles.end());
    for (const Rumble& rumble : rumbles)
        sum += rumble.strength;
    // E.g. rumbles of 0.7 and 0.6 sum to 1.3, which is returned as 1.0.
    return std::clamp(sum, 0.0, 1.0);
}

} // namespace DOZE

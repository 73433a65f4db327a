/*
 * Accumulates the area the goo eats, drains it each frame in proportion to the goo's area, and
 * plays the contentment sound when the sum passes the threshold and the minimum interval has
 * passed.
 */
#include "entityyumyumsound.h"

#include <algorithm>
#include <limits>

#include "dozetimer.h"
#include "elemententity.h"
#include "entitygoosounds.h"

void EntityYumYumSound::notifyEntityEaten(ElementEntity&, ElementEntity& eaten)
{
    eatenArea += eaten.getActualArea();
}

void EntityYumYumSound::update(ElementEntity& goo)
{
    const double dt = DOZE::Timer::dt;
    const double area = goo.getActualArea();
    timeSinceYumYum += dt;
    if (eatenArea > THRESHOLD * area && !goo.isDead()) {
        if (timeSinceYumYum > MIN_INTERVAL) {
            eatenArea = 0.0;
            timeSinceYumYum = 0.0;
            if (EntityGooSounds* sounds = goo.getEntityGooSounds()) {
                sounds->playYumYumSound();
            }
        } else {
            // Too soon for another sound, so the tally is capped at the threshold; the fade below
            // then pulls it under, and only further eating can trigger the sound.
            eatenArea = THRESHOLD * area;
        }
    }
    eatenArea -= FADE_RATE * area * dt;
    eatenArea = std::clamp(eatenArea, 0.0, std::numeric_limits<double>::max());
}

#ifndef ENTITYYUMYUMSOUND_H
#define ENTITYYUMYUMSOUND_H

#include "entitycomponent.h"

// Remembers how much the goo has eaten lately (the memory fades at 0.55 of the goo's area
// per second) and plays the goo's contentment sound when that exceeds one and a half times
// the goo's area, at most once every 10 seconds.
class EntityYumYumSound : public EntityComponent {
public:
    static constexpr double THRESHOLD = 1.5;   // of the goo's actual area
    static constexpr double FADE_RATE = 0.55;  // of the goo's actual area per second
    static constexpr double MIN_INTERVAL = 10.0; // seconds between two sounds

    EntityYumYumSound() : EntityComponent(YUM_YUM_SOUND) {}

    void notifyEntityEaten(ElementEntity& eater, ElementEntity& eaten) override;
    // Once per frame with the goo.
    void update(ElementEntity& goo) override;

    double getEatenArea() const { return eatenArea; }
    double getTimeSinceYumYum() const { return timeSinceYumYum; }

private:
    double eatenArea = 0.0;
    // Long ago, so the first burst of eating may play the sound at once.
    double timeSinceYumYum = 1000.0;
};

#endif

#ifndef PLAYEFFECTS_H
#define PLAYEFFECTS_H

#include <string>

#include "dozevector2d.h"

class GooEatWarnings;
class Level;

// What the entities set off in play beyond their own bodies: the goos' eat warnings and shots.
class PlayEffects {
public:
    virtual ~PlayEffects() = default;

    // Null where there are none.
    virtual GooEatWarnings* getGooEatWarnings() = 0;
    // Copies the named definition into layer of level's engine at pos, angle (degrees) and
    // width, moving at speed along the angle, marked as emitted and without an emitter.
    virtual void shoot(const std::string& definitionName, Level* level, int layer, int priority,
                       const DOZE::Vector2d& pos, double angle, double width, double speed) = 0;
};

#endif

#ifndef PLAYSESSION_H
#define PLAYSESSION_H

#include <string>

#include "dozecolour.h"

class Level;
class MultiLevel;

// The play under way: what is loaded, by how many, under which rules, and its clock.
class PlaySession {
public:
    virtual ~PlaySession() = default;

    // The loaded multilevel, null when none; the stage being played.
    virtual MultiLevel* getMultiLevel() = 0;
    virtual Level* getLevel() = 0;
    // 1 or 2.
    virtual int getNumPlayers() const = 0;
    virtual bool getDeadly() const = 0;
    // Seconds since the level started, pauses not counted.
    virtual double getGameTime() const = 0;
    // The colour filled behind the level of that file name.
    virtual DOZE::Colour getLevelAverageBackgroundColour(const std::string& levelFile) const = 0;
};

#endif

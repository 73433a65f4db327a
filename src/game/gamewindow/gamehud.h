#ifndef GAMEHUD_H
#define GAMEHUD_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "boxextents.h"

class ElementEntity;
class MultiLevel;

// What the game window tells the heads-up display of play: the growth bar, the clock and
// the eaten display. The HUD installs its implementation through DOZE::Service<GameHud>;
// the Null shows nothing. Areas are goo areas in the current stage's units. Main thread
// only.
class GameHud {
public:
    class Null;
    virtual ~GameHud() = default;

    // A level starts: the bar empty, the eaten display hidden.
    virtual void clear() = 0;
    // The growth bar.
    virtual void setMultiLevel(MultiLevel* multiLevel) = 0;
    virtual void setMeterPerPix(double metresPerPixel) = 0;
    virtual void setVictoryBySize() = 0;
    virtual void setVictorySpecialEntities(int count) = 0;
    virtual void setGooActualArea(double area) = 0;
    virtual void setGooInitialArea(double area) = 0;
    virtual void setLimitGooFromMax(bool limit) = 0;
    virtual void setNumSpecialEaten(int count) = 0;
    virtual void setCompleteLevel() = 0;
    // The clock: shown or hidden, at the one-camera or the two-player place; the level
    // time it counts up from, seconds.
    virtual void showTimer(bool shown, bool twoPlayerPlace) = 0;
    virtual void setTimeCountUp(double seconds) = 0;
    // The creature a goo has just eaten.
    virtual void setEatenEntity(const boost::shared_ptr<ElementEntity>& eaten) = 0;
    // The boxes of the panels drawn over play, in the game window's pixels: the cameras
    // keep the goos out from under them.
    virtual std::vector<BoxExtents> getPanelBoxes() const = 0;
};

class GameHud::Null : public GameHud {
public:
    void clear() override {}
    void setMultiLevel(MultiLevel*) override {}
    void setMeterPerPix(double) override {}
    void setVictoryBySize() override {}
    void setVictorySpecialEntities(int) override {}
    void setGooActualArea(double) override {}
    void setGooInitialArea(double) override {}
    void setLimitGooFromMax(bool) override {}
    void setNumSpecialEaten(int) override {}
    void setCompleteLevel() override {}
    void showTimer(bool, bool) override {}
    void setTimeCountUp(double) override {}
    void setEatenEntity(const boost::shared_ptr<ElementEntity>&) override {}
    std::vector<BoxExtents> getPanelBoxes() const override { return {}; }
};

#endif

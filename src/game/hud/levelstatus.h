#ifndef LEVELSTATUS_H
#define LEVELSTATUS_H

#include <memory>
#include <string>

#include "dozegraphic.h"

class GameWindow;
class MultiLevel;

namespace DOZE {
class GraphicProgressBar;
class Label;
} // namespace DOZE

// The growth bar of play ("levelstatus"), top left (top centre with two cameras). In a
// level won by size it shows how far the goo has grown through the whole multilevel, with
// the goo's diameter above the bar; in a level won by specials it shows the specials eaten
// over the number needed. Passive: the game window feeds it through its setters.
class LevelStatus : public DOZE::Graphic {
public:
    static constexpr double LIMIT_BELOW_FULL = 0.98;

    // The game window (may be null: one camera) decides the placement.
    explicit LevelStatus(GameWindow* gameWindow);
    ~LevelStatus() override;

    // Back to an empty bar in no mode.
    void clear();
    // The multilevel whose stages the bar spans (not owned; null: none).
    void setMultiLevel(MultiLevel* levels) { multiLevel = levels; }
    void setVictoryBySize();
    void setVictorySpecialEntities(int needed);
    // The goo's area when the current stage began.
    void setGooInitialArea(double area) { initialArea = area; }
    // The goo's area now: the bar and the diameter text follow.
    void setGooActualArea(double area);
    void setMeterPerPix(double metresPerPixel) { meterPerPix = metresPerPixel; }
    // Kept within 0 .. the number needed.
    void setNumSpecialEaten(int count);
    // The level is won: the bar shows full from now on.
    void setCompleteLevel() { levelComplete = true; }
    // While set the bar stays at or below LIMIT_BELOW_FULL.
    void setLimitGooFromMax(bool limit) { limitBelowFull = limit; }
    void setPosition();
    // The diameter text, rewritten only when the diameter changed.
    void setGooTextSize();
    bool isAreaBiggerThanNeeded() const { return false; }

    // The bar's target fill, 0..1.
    double getRatio() const;
    const std::string& getSizeText() const { return sizeText; }
    int getNumSpecialEaten() const { return specialsEaten; }
    std::string getEatenText() const;
    bool isVictoryBySize() const { return victoryBySize; }
    bool isVictoryBySpecials() const { return victoryBySpecials; }

    // The share of the current stage grown so far, 0..1: the square root of the part of
    // the way from the initial to the trigger area. A trigger at or below the initial area
    // counts as reached once the goo is at least that big.
    static double stageFraction(double area, double initialArea, double triggerArea);

private:
    GameWindow* gameWindow;
    std::unique_ptr<DOZE::Window> sizeBox;
    std::unique_ptr<DOZE::Label> sizeLabel;
    std::unique_ptr<DOZE::GraphicProgressBar> bar;
    std::unique_ptr<DOZE::Label> eatenLabel;
    std::unique_ptr<DOZE::Label> neededLabel;
    std::unique_ptr<DOZE::Window> countdownBox;
    bool victoryBySize = false;
    bool victoryBySpecials = false;
    int specialsNeeded = 0;
    double meterPerPix = 0.0;
    std::string sizeText;
    double gooArea = 0.0;
    double initialArea = 0.0;
    int specialsEaten = 0;
    bool levelComplete = false;
    bool limitBelowFull = false;
    MultiLevel* multiLevel = nullptr;
    double shownDiameter = -1.0;
};

#endif

#ifndef GAMEHUDWINDOWS_H
#define GAMEHUDWINDOWS_H

#include <memory>

#include "gamehud.h"

class EatenDisplay;
class GameWindow;
class LevelStatus;
class TimerDisplay;

// The heads-up display of play: the growth bar, the clock and the eaten display as
// children of the game window, drawn with its children over the views. While it exists it
// is the installed GameHud. Built once with the game window and kept for the whole run.
class GameHudWindows : public GameHud {
public:
    explicit GameHudWindows(GameWindow* gameWindow);
    ~GameHudWindows() override;
    GameHudWindows(const GameHudWindows&) = delete;
    GameHudWindows& operator=(const GameHudWindows&) = delete;

    void clear() override;
    void setMultiLevel(MultiLevel* multiLevel) override;
    void setMeterPerPix(double metresPerPixel) override;
    void setVictoryBySize() override;
    void setVictorySpecialEntities(int count) override;
    void setGooActualArea(double area) override;
    void setGooInitialArea(double area) override;
    void setLimitGooFromMax(bool limit) override;
    void setNumSpecialEaten(int count) override;
    void setCompleteLevel() override;
    void showTimer(bool shown, bool twoPlayerPlace) override;
    void setTimeCountUp(double seconds) override;
    void setEatenEntity(const boost::shared_ptr<ElementEntity>& eaten) override;
    // The growth bar and the shown clock with whatever of them shows; with one camera also
    // the eaten display's place, shown or not, since it slides in at any meal.
    std::vector<BoxExtents> getPanelBoxes() const override;

    LevelStatus* getLevelStatus() const { return levelStatus.get(); }
    TimerDisplay* getTimerDisplay() const { return timerDisplay.get(); }
    EatenDisplay* getEatenDisplay() const { return eatenDisplay.get(); }

private:
    GameWindow* gameWindow;
    std::unique_ptr<EatenDisplay> eatenDisplay;
    std::unique_ptr<LevelStatus> levelStatus;
    std::unique_ptr<TimerDisplay> timerDisplay;
};

#endif

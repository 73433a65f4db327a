#ifndef VICTORYWINDOW_H
#define VICTORYWINDOW_H

#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"
#include "playdialog.h"

class EatenEntities;
class ElementEntity;
class SoundEffect;

namespace DOZE {
class Graphic;
class GraphicGroupBox;
class Label;
class TextButton;
} // namespace DOZE

// The level-complete dialog ("victorywindow"): the level's time, the medal it earned and
// the tally of what was eaten, kind after kind in a grid, each count running up with a
// click and a few particles (in the manager's particle pool). Continue writes the lifetime
// tally and the level progress to disk (both were added in memory at the victory) and
// returns to the level selection. Pressing inside the tally box speeds the tally up.
class VictoryWindow : public PlayDialog {
public:
    static constexpr int GRID_SIZE = 320;        // pixels of the tally grid
    static constexpr double ROW_DELAY = 0.2;     // seconds a row waits before counting
    static constexpr double PARTICLE_LIFE = 0.3; // seconds

    VictoryWindow();
    ~VictoryWindow() override;

    // The tally to show (not owned; it must outlive its use here).
    void setEatenEntities(EatenEntities* eaten) { eatenEntities = eaten; }
    // The level's time in milliseconds and its identity: the time text and the medal.
    void setLevelTime(int timeMs, const std::string& levelName, int players, bool deadly,
                      int timeMode);
    void setFinishedCountingEntities();
    // The effect the tally clicks with (at construction the sound list's "click"); null
    // counts in silence.
    void setClickSound(SoundEffect* sound) { clickSound = sound; }
    SoundEffect* getClickSound() const { return clickSound; }
    void updateTotalCountLabel();
    // count particles from the point (sprite units) in the entity's colour.
    void emitEatenParticles(int count, const boost::shared_ptr<ElementEntity>& entity,
                            const DOZE::Vector2d& point);

    // The medal of a time on a level of that identity: 0 gold, 1 silver, 2 bronze, 3 none
    // (untimed, or a level the catalogue lacks).
    static int medalFor(int timeMs, const std::string& levelName, int players, bool deadly,
                        int timeMode);
    // Cell size (pixels) and columns of the grid for that many rows; 0, 0 for none.
    static void gridFor(int rows, int& cellSize, int& columns);

    int getMedal() const { return medal; }
    const std::string& getTimeText() const;
    const std::string& getCountText() const;
    int getCountedTotal() const { return countedTotal; }
    bool isCounting() const { return counting; }
    bool isFinishedCounting() const { return finishedCounting; }
    DOZE::Graphic* getMedalGraphic() const { return medalGraphic.get(); }
    DOZE::TextButton* getContinueButton() const { return continueButton.get(); }

    void transitionFinished(bool in) override;
    void updateSelf() override;
    void drawBetweenWindowAndTransition() override;
    void messageMousePressed(int x, int y, int button) override;
    void messageActivate() override;
    void buttonReleased(DOZE::Button* button) override;

private:
    void countStep();
    void drawRow(int rowIndex, int x, int y, int cellSize);

    std::unique_ptr<DOZE::TextButton> continueButton;
    std::unique_ptr<DOZE::Label> timeTakenLabel;
    std::unique_ptr<DOZE::Label> timeLabel;
    std::unique_ptr<DOZE::Label> totalEatenLabel;
    std::unique_ptr<DOZE::Label> countLabel;
    std::unique_ptr<DOZE::GraphicGroupBox> tallyBox;
    std::unique_ptr<DOZE::Graphic> medalGraphic;
    int countedTotal = 0;
    bool fastCounting = false;
    EatenEntities* eatenEntities = nullptr;
    SoundEffect* clickSound = nullptr;
    bool counting = false;
    bool finishedCounting = false;
    double countRate = 1.0;
    double countRemainder = 0.0;
    double rowTime = 0.0;
    double rowDelay = ROW_DELAY;
    int rowIndex = 0;
    int rowCounted = 0;
    std::string levelName;
    int players = 1;
    bool deadly = false;
    int timeMode = 1;
    int medal = 3;
    int lastAdded = 0;
    int lastAddedRow = -1;
};

#endif

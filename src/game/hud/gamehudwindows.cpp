/*
 * Builds the eaten display, the growth bar and the clock, adds them to the game window as child
 * windows and installs itself as the GameHud service. Almost every setter only forwards to the
 * panel that holds that value. The destructor undoes both steps, uninstalling first and then
 * removing the panels in reverse order.
 */
#include "gamehudwindows.h"

#include <algorithm>

#include "dozeservice.h"
#include "eatendisplay.h"
#include "gamewindow.h"
#include "levelstatus.h"
#include "multilevel.h"
#include "timerdisplay.h"

namespace {

// The window's box joined with those of its shown children, in the game window's pixels.
BoxExtents shownBox(const DOZE::Window& window)
{
    BoxExtents box{static_cast<double>(window.getLeft()), static_cast<double>(window.getTop()),
                   static_cast<double>(window.getRight()), static_cast<double>(window.getBottom())};
    // Recurses through visible children only, so a hidden child and everything under it add
    // nothing. For example, a bar spanning 10..236 across and 10..30 down, with a visible child
    // reaching down to 84, gives a bottom of 84.
    for (const DOZE::Window* child : window.getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        const BoxExtents inner = shownBox(*child);
        // Fields are left, top, right, bottom; the union keeps the smallest left and top and the
        // largest right and bottom.
        box = {std::min(box.left, inner.left), std::min(box.top, inner.top), std::max(box.right, inner.right),
               std::max(box.bottom, inner.bottom)};
    }
    return box;
}

} // namespace

GameHudWindows::GameHudWindows(GameWindow* owner)
    : gameWindow(owner), eatenDisplay(new EatenDisplay(owner)), levelStatus(new LevelStatus(owner)),
      timerDisplay(new TimerDisplay())
{
    gameWindow->addWindow(eatenDisplay.get());
    gameWindow->addWindow(levelStatus.get());
    gameWindow->addWindow(timerDisplay.get());
    // Installed only after the three panels are in place, so a caller reaching the service finds
    // them all attached.
    DOZE::Service<GameHud>::install(this);
}

GameHudWindows::~GameHudWindows()
{
    // Clears the service only if it still points here, so a GameHud installed later is left in
    // place.
    if (DOZE::Service<GameHud>::installed() == this) {
        DOZE::Service<GameHud>::install(nullptr);
    }
    gameWindow->removeWindow(timerDisplay.get());
    gameWindow->removeWindow(levelStatus.get());
    gameWindow->removeWindow(eatenDisplay.get());
}

void GameHudWindows::clear()
{
    levelStatus->clear();
    // Hides the eaten display at once rather than sliding it out; the clock keeps its visibility.
    eatenDisplay->setVisible(false);
}

void GameHudWindows::setMultiLevel(MultiLevel* multiLevel)
{
    levelStatus->setMultiLevel(multiLevel);
}
void GameHudWindows::setMeterPerPix(double metresPerPixel)
{
    levelStatus->setMeterPerPix(metresPerPixel);
}
void GameHudWindows::setVictoryBySize() { levelStatus->setVictoryBySize(); }
void GameHudWindows::setVictorySpecialEntities(int count)
{
    levelStatus->setVictorySpecialEntities(count);
}
void GameHudWindows::setGooActualArea(double area) { levelStatus->setGooActualArea(area); }
void GameHudWindows::setGooInitialArea(double area) { levelStatus->setGooInitialArea(area); }
void GameHudWindows::setLimitGooFromMax(bool limit) { levelStatus->setLimitGooFromMax(limit); }
void GameHudWindows::setNumSpecialEaten(int count) { levelStatus->setNumSpecialEaten(count); }
void GameHudWindows::setCompleteLevel() { levelStatus->setCompleteLevel(); }
void GameHudWindows::setTimeCountUp(double seconds) { timerDisplay->setTimeCountUp(seconds); }
void GameHudWindows::setEatenEntity(const boost::shared_ptr<ElementEntity>& eaten)
{
    eatenDisplay->setEatenEntity(eaten);
}

void GameHudWindows::showTimer(bool shown, bool twoPlayerPlace)
{
    timerDisplay->setVisible(shown);
    if (!shown) {
        return;
    }
    if (twoPlayerPlace) {
        const MultiLevel* multiLevel = gameWindow->getMultiLevel();
        // Without a multilevel, victory type 0 is passed.
        timerDisplay->setTwoPlayerPos(multiLevel != nullptr ? multiLevel->getVictoryType() : 0);
    } else {
        timerDisplay->setNormalPos();
    }
}

std::vector<BoxExtents> GameHudWindows::getPanelBoxes() const
{
    std::vector<BoxExtents> boxes;
    // Both pointers are cast to the common base so the braced list has a single element type.
    for (const DOZE::Window* panel : {static_cast<const DOZE::Window*>(levelStatus.get()),
                                      static_cast<const DOZE::Window*>(timerDisplay.get())}) {
        if (panel->isVisible()) {
            boxes.push_back(shownBox(*panel));
        }
    }
    // Unlike the other two panels, the eaten display is measured by its fixed resting box rather
    // than by its visible children.
    if (!eatenDisplay->twoCameras()) {
        boxes.push_back(eatenDisplay->getRestingBox());
    }
    return boxes;
}

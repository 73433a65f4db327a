/*
 * Drives a program whose game window, level-loading window and level selection are the real ones.
 * update() runs one frame at the timer's longest step. start() sets the level selection on its way
 * to a level and returns the game window before that level is playing, so callers keep calling
 * update() until it is. Test::prepareScreens() keeps the real makers for those three screens.
 */
#include "levelrun.h"

#include "KGameEntry.h"
#include "KMiscTools.h"

#include "dozemanager.h"
#include "dozetimer.h"
#include "gamewindow.h"
#include "levelselect.h"
#include "topwindows.h"

namespace levelrun {

namespace {

// Winding the clock back this far makes the timer clamp every update to its longest step.
constexpr unsigned long WIND_BACK_MS = 100;

} // namespace

void update()
{
    // A clock 100 ms behind now makes the update see a long gap, which the timer clamps to its
    // longest step before vazizUpdate runs the frame.
    DOZE::Timer::instance()->updateTo(KMiscTools::getMilliseconds() - WIND_BACK_MS);
    vazizUpdate();
}

GameWindow* start(const std::string& name, int players, bool deadly)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    auto* levelSelect = dynamic_cast<LevelSelect*>(manager->getChild(LevelSelect::NAME));
    auto* game = dynamic_cast<GameWindow*>(manager->getChild("gamewindow"));
    DOZE::Window* victory = manager->getChild("victorywindow");
    DOZE::Window* failure = manager->getChild("failurewindow");
    // Nothing is changed unless all four screens are found.
    if (levelSelect == nullptr || game == nullptr || victory == nullptr || failure == nullptr)
        return nullptr;
    // The game window is cast to Window so the list has one element type; hiding it clears what an
    // earlier level left shown.
    for (DOZE::Window* screen : {victory, failure, static_cast<DOZE::Window*>(game)}) {
        screen->setVisible(false);
        screen->setAlwaysActive(false);
    }
    levelSelect->setVisible(true);
    levelSelect->setTimeMode(1);
    levelSelect->setNumPlayers(players);
    levelSelect->setTransitionToLevel(name, 1, players, deadly, levelSelect);
    return game;
}

void Test::prepareScreens()
{
    // The three screens play in one shared program, so these makers stay as the suite needs them
    // across every case.
    for (TopWindow screen :
         {TopWindow::GameWindow, TopWindow::LevelLoadingWindow, TopWindow::LevelSelect})
        TopWindows::setMaker(screen, {});
}

} // namespace levelrun

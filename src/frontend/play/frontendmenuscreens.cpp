/*
 * Serves play's menu-side requests by looking up the level selection or options window by name on
 * each call and skipping a missing one; starting a level forwards to PlayLevelWindow.
 */
#include "frontendmenuscreens.h"

#include "levelselect.h"
#include "optionswindow.h"
#include "playlevelwindow.h"
#include "screenhandover.h"

namespace {

LevelSelect* levelSelect() { return dynamic_cast<LevelSelect*>(ScreenHandOver::find(LevelSelect::NAME)); }

} // namespace

void FrontEndMenuScreens::recalculateLevelSelect()
{
    if (LevelSelect* screen = levelSelect())
        screen->calculateScreenState();
}

void FrontEndMenuScreens::showLevelSelectAfterVictory()
{
    LevelSelect* screen = levelSelect();
    if (screen == nullptr)
        return;
    screen->calculateScreenState();
    screen->setNextLevelToLastAvailable();
    // If the level last played is the one now chosen next, it is cleared to -1: last 3 with next 3
    // becomes -1, while last 2 with next 3 stays.
    if (screen->getLastPlayedLevel() == screen->getNextLevelIndex())
        screen->setLastPlayedLevel(-1);
}

void FrontEndMenuScreens::setOptionsFromPause()
{
    // So the options' ok button returns to the game rather than the main menu.
    if (auto* options = dynamic_cast<OptionsWindow*>(ScreenHandOver::find(OptionsWindow::NAME)))
        options->setFromWindow(OptionsWindow::FROM_GAME);
}

void FrontEndMenuScreens::transitionToLevel(DOZE::Window* leaving, const std::string& levelName, int timeMode,
                                            int players, bool deadly)
{
    PlayLevelWindow::transitionToLevel(leaving, levelName, timeMode, players, deadly);
}

/*
 * Forwards the menu-screen service calls to the level selection, options and play-level windows.
 * Each call looks its window up among the manager's root children and does nothing when no window
 * of that name and type is found.
 */
#include "frontendmenuscreens.h"

#include "levelselect.h"
#include "optionswindow.h"
#include "playlevelwindow.h"
#include "rootchild.h"

namespace {

// The options window's origin code for the pause dialog.
constexpr int OPTIONS_FROM_PAUSE = 0;
// The value written as the last played level to clear it.
constexpr int NO_LEVEL = -1;

} // namespace

void FrontEndMenuScreens::recalculateLevelSelect()
{
    if (auto* levelSelect = findRootChild<LevelSelect>(LevelSelect::NAME))
        levelSelect->calculateScreenState();
}

void FrontEndMenuScreens::showLevelSelectAfterVictory()
{
    auto* levelSelect = findRootChild<LevelSelect>(LevelSelect::NAME);
    if (levelSelect == nullptr)
        return;
    levelSelect->calculateScreenState();
    // When the last played level equals the next level index, the mark is cleared to -1 before the
    // next level moves to the last available one.
    if (levelSelect->getLastPlayedLevel() == levelSelect->getNextLevelIndex())
        levelSelect->setLastPlayedLevel(NO_LEVEL);
    levelSelect->setNextLevelToLastAvailable();
}

void FrontEndMenuScreens::setOptionsFromPause()
{
    if (auto* options = findRootChild<OptionsWindow>(OptionsWindow::NAME))
        options->setFromWindow(OPTIONS_FROM_PAUSE);
}

void FrontEndMenuScreens::transitionToLevel(DOZE::Window* leaving, const std::string& levelName, int timeMode,
                                            int players, bool deadly)
{
    // Goes straight to the PlayLevelWindow static, with no window lookup.
    PlayLevelWindow::transitionToLevel(leaving, levelName, timeMode, players, deadly);
}

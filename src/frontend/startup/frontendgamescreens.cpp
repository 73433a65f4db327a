/*
 * Implements the game-screen service over the front end's windows. The constructor finds the tip,
 * pause, victory and failure dialogs by name, passes them to GameDialogScreens, and owns a
 * ComicManager bound to the game window. A lookup that finds no window, or a window of another
 * type, writes a log line and yields null. returnToLevelSelection and setComicNextWindow search
 * the manager's root children again on each call.
 */
#include "frontendgamescreens.h"

#include "comicwindow.h"
#include "debugfile.h"
#include "dozemanager.h"
#include "dozetransition.h"
#include "failurewindow.h"
#include "gamepaused.h"
#include "introloop.h"
#include "levelselect.h"
#include "rootchild.h"
#include "tipwindow.h"
#include "victorywindow.h"

namespace {

// Seconds of the level-selection fade-in and of the menu-music fade used by
// returnToLevelSelection.
constexpr double LEVEL_SELECT_FADE_TIME = 0.25;
constexpr double MENU_MUSIC_FADE_TIME = 0.5;
// The screens that lead into play; hidden when play cannot start.
const char* const SCREENS_INTO_PLAY[] = {"levelloadingwindow", "comicwindow", "gamewindow"};

void logStandIn(const char* name)
{
    DebugFile::instance()->writeFormat("Game screens: \"%s\" is not the dialog of play; its calls are ignored", name);
}

// The dialog of that name among the children of parent (the manager's screens when null).
template <class Dialog>
Dialog* dialogNamed(const DOZE::Window* parent, const char* name)
{
    DOZE::Window* window = nullptr;
    if (parent != nullptr) {
        window = parent->getChild(name);
    } else if (DOZE::Manager::instanceExists()) {
        window = DOZE::Manager::instance()->getChild(name);
    }
    // dynamic_cast yields null both for a missing window and for a window of another type, so both
    // cases are logged the same way.
    auto* dialog = dynamic_cast<Dialog*>(window);
    if (dialog == nullptr) {
        logStandIn(name);
    }
    return dialog;
}

} // namespace

// A null game window leaves the tip dialog null without any lookup, while the other three dialogs
// are searched among the manager's screens in every case. The comic script functions are bound
// once the comics member is built.
FrontEndGameScreens::FrontEndGameScreens(DOZE::Window* gameWindow)
    : GameDialogScreens(gameWindow != nullptr ? dialogNamed<TipWindow>(gameWindow, "tipwindow") : nullptr,
                        dialogNamed<GamePaused>(nullptr, "gamepaused"),
                        dialogNamed<VictoryWindow>(nullptr, "victorywindow"),
                        dialogNamed<FailureWindow>(nullptr, "failurewindow"))
    , comics(gameWindow)
{
    comics.bindScriptFunctions();
}

void FrontEndGameScreens::returnToLevelSelection(const LevelStartFailure& failure)
{
    auto* levelSelect = findRootChild<DOZE::Window>(LevelSelect::NAME);
    if (levelSelect == nullptr) {
        DebugFile::instance()->writeLine("Game screens: no level selection to return to");
        return;
    }
    // Each screen leading into play that exists is hidden and no longer kept always active; a
    // missing one is skipped.
    for (const char* name : SCREENS_INTO_PLAY) {
        if (auto* screen = findRootChild<DOZE::Window>(name)) {
            screen->setVisible(false);
            screen->setAlwaysActive(false);
        }
    }
    // The fade is set only when the level selection is hidden, so a visible one does not fade in
    // again.
    if (!levelSelect->isVisible())
        levelSelect->setTransition(
            DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, LEVEL_SELECT_FADE_TIME));
    levelSelect->setAlwaysActive(true);
    DOZE::Manager::instance()->moveChildToTopMes(levelSelect);
    // If the window named LevelSelect::NAME is not a LevelSelect, the notice is skipped and
    // logged, but the screen change and the music fade still happen.
    if (auto* levels = dynamic_cast<LevelSelect*>(levelSelect))
        levels->showStartFailure(failure);
    else
        logStandIn(LevelSelect::NAME);
    IntroLoop::instance()->playFade(MENU_MUSIC_FADE_TIME);
}

void FrontEndGameScreens::setComicNextWindow(int nextWindow)
{
    auto* comicWindow = findRootChild<ComicWindow>(ComicWindow::NAME);
    if (comicWindow == nullptr) {
        logStandIn(ComicWindow::NAME);
        return;
    }
    comicWindow->setNextWindow(nextWindow);
    // This object's own comics are handed over by pointer; removeScreenServices clears the pointer
    // before this object is destroyed.
    comicWindow->setComicManager(&comics);
}

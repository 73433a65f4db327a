/*
 * Links the game window to the dialogs and screens around play, all found by name under the
 * manager. A request to return to the level selection only sets a flag. goBackIfAsked, called
 * later, clears the flag and hands the game window over to the level selection with 0.25-second
 * fades.
 */
#include "frontendgamescreens.h"

#include "comicmanager.h"
#include "comicwindow.h"
#include "debugfile.h"
#include "dozetransition.h"
#include "failurewindow.h"
#include "gamepaused.h"
#include "levelselect.h"
#include "screenhandover.h"
#include "victorywindow.h"

namespace {

constexpr double RETURN_FADE = 0.25;

} // namespace

// The pause, victory and failure dialogs are looked up once here; a missing or differently typed
// one is passed as null.
FrontEndGameScreens::FrontEndGameScreens(DOZE::Window& game, ComicManager& levelComics, TipWindow* tipWindow)
    : GameDialogScreens(tipWindow, dynamic_cast<GamePaused*>(ScreenHandOver::find("gamepaused")),
                        dynamic_cast<VictoryWindow*>(ScreenHandOver::find("victorywindow")),
                        dynamic_cast<FailureWindow*>(ScreenHandOver::find("failurewindow")))
    , gameWindow(game)
    , comics(levelComics)
{
}
void FrontEndGameScreens::returnToLevelSelection(const std::string& reason)
{
    DebugFile::instance()->writeLine("Back to the level selection: " + reason);
    backAsked = true;
}

void FrontEndGameScreens::goBackIfAsked()
{
    if (!backAsked)
        return;
    // Cleared before the lookup, so a missing level selection drops the request instead of
    // retrying every frame.
    backAsked = false;
    auto* levelSelect = dynamic_cast<LevelSelect*>(ScreenHandOver::find(LevelSelect::NAME));
    if (levelSelect == nullptr)
        return;
    // Recalculated before its next level is chosen.
    levelSelect->calculateScreenState();
    levelSelect->setNextLevelToLastAvailable();
    ScreenHandOver::handOver(gameWindow, ScreenHandOver::make(DOZE::Transition::COLOUR_FADE_OUT, RETURN_FADE),
                             ScreenHandOver::make(DOZE::Transition::COLOUR_FADE_IN, RETURN_FADE), levelSelect);
}

void FrontEndGameScreens::initActiveComic() { comics.initActiveComic(); }

bool FrontEndGameScreens::isShowingComic() const { return comics.showingComic(); }

void FrontEndGameScreens::setComicNextWindow(int nextWindow)
{
    if (auto* comicWindow = dynamic_cast<ComicWindow*>(ScreenHandOver::find(ComicWindow::NAME))) {
        // The comic window is given this comic manager on every call, then the window to show
        // afterwards.
        comicWindow->setComicManager(&comics);
        comicWindow->setNextWindow(nextWindow);
    }
}

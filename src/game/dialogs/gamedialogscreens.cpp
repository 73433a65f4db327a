/*
 * Forwards each GameScreens call to one of the four dialogs given at construction: the tip, pause,
 * victory and failure windows. Every method checks its pointer first, so a dialog passed as null
 * turns its calls into nothing. The pointers are only stored and called through here, never
 * deleted.
 */
#include "gamedialogscreens.h"

#include "failurewindow.h"
#include "gamepaused.h"
#include "tipwindow.h"
#include "victorywindow.h"

GameDialogScreens::GameDialogScreens(TipWindow* tipWindow, GamePaused* pauseWindow,
                                     VictoryWindow* victoryWindow, FailureWindow* failureWindow)
    : tip(tipWindow), paused(pauseWindow), victory(victoryWindow), failure(failureWindow)
{
}

void GameDialogScreens::clearTipVars()
{
    if (tip != nullptr) {
        tip->clearTipVars();
    }
}

void GameDialogScreens::setTipTitle(const std::string& title)
{
    if (tip != nullptr) {
        tip->setTipTitle(title);
    }
}

void GameDialogScreens::setTipText(const std::string& text)
{
    if (tip != nullptr) {
        tip->setTipText(text);
    }
}

void GameDialogScreens::setTipImage(const std::string& imageName)
{
    if (tip != nullptr) {
        tip->setTipImage(imageName);
    }
}

std::string GameDialogScreens::getTipImage() const
{
    // With no tip window the answer is an empty string, not a call through null.
    return tip != nullptr ? tip->getTipImage() : std::string();
}

void GameDialogScreens::showTipWindow()
{
    // Showing the tip sets it both visible and always active, the same pairing the hand-over code
    // uses when a window takes the display.
    if (tip != nullptr) {
        tip->setVisible(true);
        tip->setAlwaysActive(true);
    }
}

void GameDialogScreens::setPauseTimeMode(int timeMode)
{
    if (paused != nullptr) {
        paused->setTimeMode(timeMode);
    }
}

void GameDialogScreens::setVictoryResult(EatenEntities* eaten, int timeMs,
                                         const std::string& levelName, int numPlayers, bool deadly,
                                         int timeMode)
{
    // The eaten entities and the level time go to the victory window together, and only when it
    // exists; the eaten pointer is passed on unchanged.
    if (victory != nullptr) {
        victory->setEatenEntities(eaten);
        victory->setLevelTime(timeMs, levelName, numPlayers, deadly, timeMode);
    }
}

void GameDialogScreens::setFailureMessageType(int type)
{
    if (failure != nullptr) {
        failure->setMessageType(type);
    }
}

void GameDialogScreens::setFailureMessageCustom(const std::string& key)
{
    if (failure != nullptr) {
        failure->setMessageCustom(key);
    }
}

#ifndef GAMEDIALOGSCREENS_H
#define GAMEDIALOGSCREENS_H

#include "gamescreens.h"

class FailureWindow;
class GamePaused;
class TipWindow;
class VictoryWindow;

// The game window's screens as far as the dialogs of play answer them: the tip, the pause
// dialog, the victory and the failure windows. The front end derives from it for the level
// selection and the comics and installs the result as DOZE::Service<GameScreens>. The
// dialogs are not owned; a null dialog ignores its calls.
class GameDialogScreens : public GameScreens {
public:
    GameDialogScreens(TipWindow* tip, GamePaused* paused, VictoryWindow* victory,
                      FailureWindow* failure);

    void clearTipVars() override;
    void setTipTitle(const std::string& title) override;
    void setTipText(const std::string& text) override;
    void setTipImage(const std::string& imageName) override;
    std::string getTipImage() const override;
    void showTipWindow() override;
    void setPauseTimeMode(int timeMode) override;
    void setVictoryResult(EatenEntities* eaten, int timeMs, const std::string& levelName,
                          int numPlayers, bool deadly, int timeMode) override;
    void setFailureMessageType(int type) override;
    void setFailureMessageCustom(const std::string& key) override;

private:
    TipWindow* tip;
    GamePaused* paused;
    VictoryWindow* victory;
    FailureWindow* failure;
};

#endif

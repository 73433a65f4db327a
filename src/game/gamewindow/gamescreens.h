#ifndef GAMESCREENS_H
#define GAMESCREENS_H

#include <string>

#include "levelstartfailure.h"

class ComicManager;
class EatenEntities;

// What the game window asks of the screens and dialogs around play: level selection, the
// tip, pause, victory, failure and comic windows. The front end installs its
// implementation through DOZE::Service<GameScreens> at start-up; the Null stands in while
// none is installed (tests, tools) and does nothing. The game window itself finds those
// windows by name for their transitions; only the class-specific calls come here.
// Main thread only.
class GameScreens {
public:
    class Null;
    virtual ~GameScreens() = default;

    // A level could not be started (already logged): play goes back to the level selection,
    // which tells the player the level and why.
    virtual void returnToLevelSelection(const LevelStartFailure& failure) = 0;

    // The tip window: its texts as scripts hand them over, and the image's cell name.
    virtual void clearTipVars() = 0;
    virtual void setTipTitle(const std::string& title) = 0;
    virtual void setTipText(const std::string& text) = 0;
    virtual void setTipImage(const std::string& imageName) = 0;
    virtual std::string getTipImage() const = 0;
    // Shows the tip window, always active.
    virtual void showTipWindow() = 0;

    // The pause dialog is about to open for a level of that time mode.
    virtual void setPauseTimeMode(int timeMode) = 0;
    // The victory window's tally and time (milliseconds) of the level just won.
    virtual void setVictoryResult(EatenEntities* eaten, int timeMs, const std::string& levelName,
                                  int numPlayers, bool deadly, int timeMode) = 0;
    // The failure window's message: a type (0 eaten, 2 nothing smaller left) or a
    // string-table key of its own.
    virtual void setFailureMessageType(int type) = 0;
    virtual void setFailureMessageCustom(const std::string& key) = 0;

    // Comics made by a level script: readies the comic just built; whether one shows; the
    // comic window's next screen (1 the victory window, 2 the credits).
    virtual void initActiveComic() = 0;
    virtual bool isShowingComic() const = 0;
    virtual void setComicNextWindow(int nextWindow) = 0;
    // The comics that level scripts build; null where the front end keeps none.
    virtual ComicManager* getComicManager() { return nullptr; }
};

class GameScreens::Null : public GameScreens {
public:
    void returnToLevelSelection(const LevelStartFailure&) override {}
    void clearTipVars() override {}
    void setTipTitle(const std::string&) override {}
    void setTipText(const std::string&) override {}
    void setTipImage(const std::string&) override {}
    std::string getTipImage() const override { return std::string(); }
    void showTipWindow() override {}
    void setPauseTimeMode(int) override {}
    void setVictoryResult(EatenEntities*, int, const std::string&, int, bool, int) override {}
    void setFailureMessageType(int) override {}
    void setFailureMessageCustom(const std::string&) override {}
    void initActiveComic() override {}
    bool isShowingComic() const override { return false; }
    void setComicNextWindow(int) override {}
};

#endif

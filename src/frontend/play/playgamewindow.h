#ifndef PLAYGAMEWINDOW_H
#define PLAYGAMEWINDOW_H

#include "comicmanager.h"
#include "entitycontactrules.h"
#include "frontendgamescreens.h"
#include "frontendmenuscreens.h"
#include "gamewindow.h"
#include "gamewindowcontrol.h"
#include "registryentityfactory.h"

#include <memory>

class TipWindow;

// The game window as the front end runs it: it answers the front end's questions about the
// level (GameWindowControl), owns the level's comics and the tip dialog, and while it
// exists serves the screens around play (GameScreens) and the menus the dialogs of play
// lead to (MenuScreens), and installs what play needs of the layers below: the entities'
// contact rules and the level reader's entity factory.
class PlayGameWindow : public GameWindow, public GameWindowControl {
public:
    PlayGameWindow();
    ~PlayGameWindow() override;

    int readNumberOfSubLevels(const std::string& name, int timeMode, int players, bool deadly) override;
    void loadLevel(const std::string& name, int timeMode, int players, bool deadly) override;
    void runMultiLevelComicStart() override;
    ComicManager* getComicManager() override { return &comics; }
    void setPaused(bool paused) override;
    std::vector<int> getAllowedSongs() const override;
    // Play, or the way back to the level selection for a level that could not start.
    void updateSelf() override;

    TipWindow* getTipWindow() const { return tipWindow.get(); }

private:
    // Serves the screens around play, once: the first level comes after start-up has made
    // every screen.
    void joinScreens();

    EntityContactRules contactRules;
    RegistryEntityFactory entityFactory;
    ComicManager comics;
    std::unique_ptr<TipWindow> tipWindow;
    std::unique_ptr<FrontEndGameScreens> gameScreens;
    FrontEndMenuScreens menuScreens;
};

#endif

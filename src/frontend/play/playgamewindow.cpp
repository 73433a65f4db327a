/*
 * Ties the game window to the front end's services for its own lifetime. The constructor installs
 * the contact rules, entity factory and menu screens, and loadLevel installs the game screens the
 * first time it runs. The destructor installs null for all four in reverse order. Each frame,
 * after play updates, a pending return to the level selection runs once no transition is active.
 */
#include "playgamewindow.h"

#include "dozeservice.h"
#include "multilevel.h"
#include "tipwindow.h"

PlayGameWindow::PlayGameWindow()
    : comics(this)
    , tipWindow(std::make_unique<TipWindow>())
{
    tipWindow->setVisible(false);
    addWindow(tipWindow.get());
    comics.bindScriptFunctions();
    ContactRules::install(&contactRules);
    EntityRecordFactory::install(&entityFactory);
    DOZE::Service<MenuScreens>::install(&menuScreens);
}

void PlayGameWindow::joinScreens()
{
    // Made at most once, because FrontEndGameScreens looks up its dialogs by name when made and
    // needs every screen to exist already.
    if (gameScreens)
        return;
    gameScreens = std::make_unique<FrontEndGameScreens>(*this, comics, tipWindow.get());
    DOZE::Service<GameScreens>::install(gameScreens.get());
}

PlayGameWindow::~PlayGameWindow()
{
    // Services are set to null before the members they point at are destroyed.
    DOZE::Service<GameScreens>::install(nullptr);
    DOZE::Service<MenuScreens>::install(nullptr);
    EntityRecordFactory::install(nullptr);
    ContactRules::install(nullptr);
    // The tip dialog is removed as a child before its unique_ptr deletes it.
    removeWindow(tipWindow.get());
}

int PlayGameWindow::readNumberOfSubLevels(const std::string& name, int timeMode, int players, bool deadly)
{
    return GameWindow::readNumberOfSubLevels(name, timeMode, players, deadly);
}

void PlayGameWindow::loadLevel(const std::string& name, int timeMode, int players, bool deadly)
{
    joinScreens();
    // The previous level's comics are cleared before the new level loads.
    comics.clearComics();
    GameWindow::loadLevel(name, timeMode, players, deadly);
}

void PlayGameWindow::runMultiLevelComicStart() { GameWindow::runMultiLevelComicStart(); }

void PlayGameWindow::updateSelf()
{
    GameWindow::updateSelf();
    // Only without a transition, as goBackIfAsked needs the game window fully on screen.
    if (gameScreens && getTransition() == nullptr)
        gameScreens->goBackIfAsked();
}

void PlayGameWindow::setPaused(bool paused) { GameWindow::setPaused(paused); }

std::vector<int> PlayGameWindow::getAllowedSongs() const
{
    // getMultiLevel is reached through a const_cast; with no multi-level the list is empty.
    const MultiLevel* multiLevel = const_cast<PlayGameWindow*>(this)->getMultiLevel();
    return multiLevel != nullptr ? multiLevel->getAllowedSongs() : std::vector<int>();
}

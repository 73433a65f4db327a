#include "frontendfakes.h"

#include "dozemanager.h"
#include "dozeservice.h"
#include "frontendgamescreens.h"
#include "options.h"
#include "screenstandin.h"
#include "scriptmanager.h"
#include "topwindows.h"

namespace frontendfakes {

namespace {

// The name set here is the one the accessors below look up through the manager.
void fillScreen(DOZE::Window& window, const char* name)
{
    window.setName(name);
    window.setUseVirtCoordPos(true, true);
    window.setUseVirtCoordDim(true, true);
    window.setVirtSize(1.0, 1.0);
}

template <class T>
T* find(const char* name)
{
    // Yields null both when no child has that name and when the child is of another type.
    return dynamic_cast<T*>(DOZE::Manager::instance()->getChild(name));
}

template <class T>
std::unique_ptr<DOZE::Window> make()
{
    return std::make_unique<T>();
}

} // namespace

GameWindow::GameWindow() { fillScreen(*this, GameWindowControl::NAME); }

// Ignores its arguments, so a test sets `stages` to pick the count the front end sees.
int GameWindow::readNumberOfSubLevels(const std::string&, int, int, bool) const { return stages; }

// Appends the name on each call, keeps only the latest time mode and player count, and reads the
// game size from `Options` at this moment; it always reports success.
bool GameWindow::loadLevel(const std::string& name, int timeMode, int players, bool)
{
    loadedLevels.push_back(name);
    loadedTimeMode = timeMode;
    loadedPlayers = players;
    gameWidthAtLoad = Options::instance()->getGameWidth();
    gameHeightAtLoad = Options::instance()->getGameHeight();
    return true;
}

void GameWindow::runMultiLevelComicStart() { runComicFunction(comicStartFunction); }

void GameWindow::runComicFunction(const std::string& function)
{
    ScriptManager::instance()->runGlobalFunction(function);
    // The script function runs first, so the comics it builds exist when the active comic is
    // readied.
    DOZE::service<GameScreens>().initActiveComic();
}

LoadingWindow::LoadingWindow() { fillScreen(*this, LevelLoadingControl::NAME); }

OptionsWindow::OptionsWindow() { fillScreen(*this, OptionsWindowLink::NAME); }

void install()
{
    TopWindows::setMaker(TopWindow::GameWindow, make<GameWindow>);
    TopWindows::setMaker(TopWindow::LevelLoadingWindow, make<LoadingWindow>);
    TopWindows::setMaker(TopWindow::OptionsWindow, make<OptionsWindow>);
    // The dialogs are driven by hand over quiet screens: no logo pages taking the clicks,
    // no level buttons over the dialogs.
    for (TopWindow screen : {TopWindow::LogoScreens, TopWindow::LevelSelect})
        TopWindows::setMaker(screen, [screen] { return std::make_unique<ScreenStandIn>(TopWindows::windowName(screen)); });
}

void remove()
{
    TopWindows::setMaker(TopWindow::GameWindow, {});
    TopWindows::setMaker(TopWindow::LevelLoadingWindow, {});
    TopWindows::setMaker(TopWindow::OptionsWindow, {});
    TopWindows::setMaker(TopWindow::LogoScreens, {});
    TopWindows::setMaker(TopWindow::LevelSelect, {});
}

GameWindow* gameWindow() { return find<GameWindow>(GameWindowControl::NAME); }

ComicManager& levelComics()
{
    // The reference `dynamic_cast` throws `std::bad_cast` if the installed `GameScreens` service
    // is not a `FrontEndGameScreens`.
    return dynamic_cast<FrontEndGameScreens&>(DOZE::service<GameScreens>()).getComics();
}

LoadingWindow* loadingWindow() { return find<LoadingWindow>(LevelLoadingControl::NAME); }

OptionsWindow* optionsWindow() { return find<OptionsWindow>(OptionsWindowLink::NAME); }

} // namespace frontendfakes

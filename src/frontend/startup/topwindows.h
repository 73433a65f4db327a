#ifndef TOPWINDOWS_H
#define TOPWINDOWS_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DOZE {
class Window;
}

// The game's top-level screens, one of each, in the order in which start-up creates them.
enum class TopWindow {
    LogoScreens,
    MainMenu,
    GameWindow,
    ModeSelect,
    LevelSelect,
    LevelLoadingWindow,
    GamePaused,
    SplashAdWindow,
    ComicWindow,
    CreditsWindow,
    VictoryWindow,
    FailureWindow,
    EntityGallery,
    OptionsWindow,
    DisplayWindow,
    SoundWindow,
    ControlsWindow,
    DisplayConfirmWindow,
    EnterNameWindow,
    ChangePlayerWindow,
    DeletePlayerWindow,
    ConfirmExitWindow,
};
constexpr int NUM_TOP_WINDOWS = 22;

// Builds one screen; the screen names itself in its constructor.
using ScreenMaker = std::function<std::unique_ptr<DOZE::Window>()>;

// Where the screens come from. Each screen has a built-in maker; a test may set another
// before start-up (a fake, or a ScreenStandIn of the screen's name).
namespace TopWindows {

// The name in the debug log's lines ("Create MainMenu", "Delete MainMenu").
const char* logName(TopWindow screen);
// The window name under which DOZE::Manager::getChild finds the screen.
const char* windowName(TopWindow screen);

// Replaces the screen's maker; an empty maker gives the built-in one back.
void setMaker(TopWindow screen, ScreenMaker maker);
// A new screen from the maker set, else the built-in one.
std::unique_ptr<DOZE::Window> make(TopWindow screen);

// Singletons of the online layer that shutdown deletes in its order; their owners set the
// deleters. Without one, the line is still logged.
enum class LateSingleton { HighScoreLimits, HighScoreLevels };
void setDeleter(LateSingleton singleton, std::function<void()> deleter);
void deleteSingleton(LateSingleton singleton);

// The editors, which the game itself never opens: the program sets their maker when it is
// asked for them ("-editors"). Start-up then makes them after the screens, hidden, each
// named after itself, registers them and shows the main menu's buttons for them; shutdown
// deletes them before the screens. Without a maker (the default) there are none.
using EditorsMaker = std::function<std::vector<std::unique_ptr<DOZE::Window>>()>;
void setEditorsMaker(EditorsMaker maker);
std::vector<std::unique_ptr<DOZE::Window>> makeEditors();

// The last step of shutdown, after the GUI manager is gone: the advertisement window's
// owner sets it to open the page the player asked for. Without one, nothing.
void setAfterShutdown(std::function<void()> step);
void runAfterShutdown();

} // namespace TopWindows

#endif

#ifndef SCREENWALK_H
#define SCREENWALK_H

#include <functional>
#include <string>

class TextFitCheck;

namespace DOZE {
class Window;
}

// A headless walk through the whole front end, so that every name its screens look up
// reaches the name-lookup listener: start-up as the program does it, every top-level
// screen made by its maker and shown for a few frames with the dialogs it owns, the
// dialogs no screen owns yet, the level selection in each of its modes with the play-level
// window, the first level of each list of the catalogue played in the game window with its
// HUD (its comics read through and its tip closed on the way), the pause, victory (each
// medal) and failure (each message) dialogs, and shutdown.
// Each frame runs the manager's update and draw as the program's loop does, at the
// longest step the timer allows. Where a screen or dialog shows sliders, their thumbs are
// shown at each end of their tracks too.
// The play-level window is shown with every level of the catalogue as well. Then the front
// end is started anew in a window of 800 x 600, 1024 x 768 and 1280 x 1024, and at each size
// every screen, the level selection's pages with the play-level window's medals, its notice of
// a level that cannot start with each cause's text, and every message of the score table's
// error dialog are shown. Each start adds a player of the
// longest name the name entry takes, in the widest letter, whom the player list and the
// delete question show.
//
// Needs SDL's video driver (the offscreen one will do) and no registry built; leaves none.
// The levels are read from levelsFolder (ending with a separator), which holds the
// multilevel files in "multilevels/" as the game's own levels folder does.
// With a text-fit check, every drawn frame is checked by it.
namespace screenwalk {

// The game's size, in a window or at full screen, where it lies letterboxed on the desktop.
struct WindowSize {
    int width;
    int height;
    bool fullScreen = false;
};
// The small screen's layout, the usual one and a large one.
inline constexpr WindowSize WINDOW_SIZES[] = {{800, 600}, {1024, 768}, {1280, 1024}};

void walkFrontEnd(const std::string& levelsFolder, TextFitCheck* textFit = nullptr);
// The parts of walkFrontEnd: the walk in the options' window size with play, and the front
// end started anew in a window of the size: every screen, the dialogs whose layout depends on
// their texts, and the level selection.
void walkScreensAndPlay(const std::string& levelsFolder, TextFitCheck* textFit);
// The pages of the level selection a walk shows, each with the play-level window: every page
// (time mode, players, main or bonus levels), or the first of main and of bonus levels.
enum class LevelPages { EVERY_PAGE, MAIN_AND_BONUS };
void walkWindowSize(const WindowSize& size, TextFitCheck* textFit,
                    LevelPages pages = LevelPages::EVERY_PAGE);
// The front end started anew in a window of the size: the title screens, which lie in a frame
// where the window is larger than they are: the main menu, the comic window, the entity
// gallery with its scroll view and the level selection's pages of main and of bonus levels
// with the play-level window.
void walkTitleScreens(const WindowSize& size, TextFitCheck* textFit);
// The front end started anew in a window of the size, and the first level of the catalogue
// played there as walkScreensAndPlay plays it: its comics, its tip, the pause, victory and
// failure dialogs.
void walkFirstLevel(const WindowSize& size, const std::string& levelsFolder, TextFitCheck* textFit);

// The start-up as a player sees it: each logo page once it has faded fully in ("logo page 1"...),
// then the main menu once it has come in, each told to the shown listener. Needs the same as
// walkFrontEnd.
void walkStartUp();

// count frames of the program started by the caller, each run and drawn as the walk's own
// and checked by the text-fit check when one is given; the last one told to the shown listener
// as showing shown, unless that is empty.
void walkFrames(int count, TextFitCheck* textFit, const std::string& shown = std::string());

// Told, from now until set again (an empty one stops it), of each screen and dialog of the
// walks once it has come in: what it shows ("mainmenu", "displaywindow: notifyokwindow",
// "victorywindow in 35000 ms"...), while its frame is drawn on the renderer and not yet
// presented, so that the listener may read it back.
using ShownListener = std::function<void(const std::string& shown)>;
void setShownListener(ShownListener listener);
// A window as the listener is told of it: its name (a dialog without one by its title), after
// the windows it lies in ("displaywindow: notifyokwindow").
std::string shownName(const DOZE::Window& window);

} // namespace screenwalk

#endif

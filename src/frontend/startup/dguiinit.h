#ifndef DGUIINIT_H
#define DGUIINIT_H

namespace DOZE {
class DEvent;
class Window;
}
enum class TopWindow;

// Start-up of the game, once, before the first frame: the class-wide values of the GUI
// manager, the singletons in their order (display modes, options, cheats, advertisements,
// the GUI manager, the entity definitions, the menu music), the active player profile and
// its files, every top-level screen (hidden, then registered with the manager) and the
// logo screens fading in. Each step is announced in the debug log before it runs. From here
// until DGUIfini deletes the manager, the first use of each empty slot's stand-in is logged.
void DGUIinit();
// Shutdown, once, after the last frame: saves the options, the profile's files and the
// profile list, deletes the screens and then the singletons, the GUI manager last.
void DGUIfini();
// The game's event hook: every GUI event ends here, after the console or the window tree.
void DOZECallback(DOZE::DEvent& e);
// DGUIinit, the manager's own frame loop until the engine window quits, DGUIfini.
void DGUImain();

// The screen made by DGUIinit; null before it and after DGUIfini.
DOZE::Window* getTopWindow(TopWindow screen);

#endif

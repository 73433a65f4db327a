#ifndef DGUIINIT_H
#define DGUIINIT_H

namespace DOZE {
class DEvent;
}

// Start-up of the game: the class-wide values of the GUI manager, the singletons in their
// order (display modes and options, cheats, advertisements, the GUI manager), every
// screen, hidden and registered with the manager, and the end of loading.
void DGUIinit();
// Saves the options, deletes every screen and singleton, the GUI manager last.
void DGUIfini();
// The game's event hook: every GUI event ends here, after the console or the window tree.
void DOZECallback(DOZE::DEvent& e);

#endif

#ifndef FRONTENDSERVICES_H
#define FRONTENDSERVICES_H

// The GUI manager's services as the game provides them: the options store and display
// modes, the frame hook (the game's event hook, the controller), the menu music and music
// system, the advertisements, cheats, console, particles, eaten totals, the loading bar and
// the loading picture. The adapters reach their singletons when called, so installing them
// creates nothing. They own the manager's particle pool and console.
//
// Installed by DGUIinit before the manager exists; removed by DGUIfini after it is gone.
void installFrontEndServices();
void removeFrontEndServices();

#endif

#ifndef SCRIPTWAITDISPLAY_H
#define SCRIPTWAITDISPLAY_H

// The window kept alive while a script waits for a score or web request on the main
// thread: no update of the game runs, but the desktop sees its events taken and the player
// sees frames.
namespace ScriptWaitDisplay {

// Once the wait has lasted a second, the system's events taken without the game hearing of
// them (what is typed or clicked then is dropped; a request to close stays for the main
// loop; what was typed before stays for the game), the screen
// drawn as the GUI manager draws it with a "contacting" line in its lower left corner (the
// three texts of the contacting dialog, by the time waited), and presented. Nothing without
// the GUI manager's window.
void presentFrame(double secondsWaited);

// Whether the player asked the program to close: the window manager's close is taken at once
// (as the main loop takes it), every other event stays queued. False without the GUI
// manager's window.
bool quitRequested();

} // namespace ScriptWaitDisplay

#endif

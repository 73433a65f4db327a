#ifndef KGAMEENTRY_H
#define KGAMEENTRY_H

class KWindow;

// The game's four entry functions, defined by the game and called only by the engine's
// process entry: init once with the joined command line (it returns the created game
// window with its main-loop settings and event callback set), update once per update,
// draw once per frame before it is presented, finish once after the loop ends.
KWindow* vazizInit(const char* commandLine);
void vazizUpdate();
void vazizDraw();
void vazizFinish();

// The same four functions as the main loop calls them, so that tests can supply their own.
struct KGameEntry {
    KWindow* (*init)(const char* commandLine);
    void (*update)();
    void (*draw)();
    void (*finish)();
};

#endif

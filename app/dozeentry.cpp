// The game's entry functions, called by the engine's process entry and main loop. They start
// and end the whole game through the front end, so they live with the program.
#include "KGameEntry.h"

#include "dguiinit.h"
#include "dozemanager.h"
#include "dozeslowdevicetracker.h"

KWindow* vazizInit(const char* commandLine)
{
    DOZE::Manager::applyCommandLine(commandLine != nullptr ? commandLine : "");
    DGUIinit();
    return DOZE::Manager::instance()->getWindow();
}

void vazizUpdate()
{
    DOZE::SlowDeviceTracker::instance()->update();
    DOZE::Manager::instance()->update();
}

void vazizDraw() { DOZE::Manager::instance()->draw(); }

void vazizFinish() { DGUIfini(); }

// The game's entry functions, called by the engine's process entry and main loop. They start
// and end the whole game through the front end, so they live with the program.
#include "KGameEntry.h"

#include "dguiinit.h"
#include "dozemanager.h"
#include "dozeslowdevicetracker.h"
#include "dozewindow.h"
#include "editorwindows.h"
#include "processsettings.h"
#include "topwindows.h"

#include <string>

KWindow* vazizInit(const char* commandLine)
{
    const std::string line = commandLine != nullptr ? commandLine : "";
    DOZE::Manager::applyCommandLine(line);
    // The editors only when asked for; the game itself never opens them.
    const bool editors = DOZE::Manager::hasSwitch(line, "-editors");
    if (editors) {
        processsettings::keepFreedMemoryForEdits();
    }
    TopWindows::setEditorsMaker(editors ? makeEditorWindows : TopWindows::EditorsMaker());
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

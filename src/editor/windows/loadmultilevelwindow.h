#ifndef LOADMULTILEVELWINDOW_H
#define LOADMULTILEVELWINDOW_H

#include "loadlevelwindow.h"

// "Load Multi Level" ("loadmultilevel"): the multilevels there are; Load opens the named
// one with its first stage current.
class LoadMultiLevelWindow : public LoadLevelWindow {
public:
    LoadMultiLevelWindow();
    ~LoadMultiLevelWindow() override;
};

#endif

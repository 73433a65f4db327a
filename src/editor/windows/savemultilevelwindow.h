#ifndef SAVEMULTILEVELWINDOW_H
#define SAVEMULTILEVELWINDOW_H

#include "savelevelwindow.h"

// "Save Multi Level As" ("savemultilevel"): saves the edited multilevel under the typed
// name, and every stage under its own.
class SaveMultiLevelWindow : public SaveLevelWindow {
public:
    SaveMultiLevelWindow();
    ~SaveMultiLevelWindow() override;
};

#endif

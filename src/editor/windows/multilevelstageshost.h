#ifndef MULTILEVELSTAGESHOST_H
#define MULTILEVELSTAGESHOST_H

#include "levelfilehost.h"

// What the multilevel levels window reaches of the level editor: besides the file host (for
// its add-level dialog), the edited stage, which it changes, the multilevel's changed mark
// and where the menu bar ends. The level editor implements it. Main thread only.
class MultiLevelStagesHost : public LevelFileHost {
public:
    // The edited stage; -1 for none.
    virtual int getCurrentLevelIndex() const = 0;
    virtual void setCurrentLevelIndex(int index) = 0;
    virtual void setMultiLevelChanged(bool changed) = 0;
    // The first screen row below the menu bar, which is drawn over the editor's windows.
    virtual int getMenuBarBottom() const = 0;
};

#endif

#ifndef SAVELEVELWINDOW_H
#define SAVELEVELWINDOW_H

#include "levelfilewindow.h"

// "Save Level As" ("savelevel"): saves the edited stand-alone level under the typed name.
// An empty name saves nothing and closes; a name that is not plain is refused and the
// dialog stays open.
class SaveLevelWindow : public LevelFileWindow {
public:
    SaveLevelWindow();
    ~SaveLevelWindow() override;

    void buttonReleased(DOZE::Button* button) override;

protected:
    SaveLevelWindow(const Layout& layout, Files files);
};

#endif

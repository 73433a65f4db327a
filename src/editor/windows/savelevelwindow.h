#ifndef SAVELEVELWINDOW_H
#define SAVELEVELWINDOW_H

#include "levelfilewindow.h"

// "Save Level As" ("savelevel"): saves the edited stand-alone level under the typed name.
// An empty name saves nothing and closes; a name that is not plain is refused and the
// dialog stays open.
class SaveLevelWindow : public LevelFileWindow {
public:
    explicit SaveLevelWindow(Kind kind = SAVE_LEVEL);
    ~SaveLevelWindow() override;

protected:
    void useName(const std::string& name) override;
};

#endif

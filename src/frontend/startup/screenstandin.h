#ifndef SCREENSTANDIN_H
#define SCREENSTANDIN_H

#include "dozewindow.h"

#include <string>

// An empty full-screen window that holds a screen's place and name until the screen
// itself is built. While shown it clears the screen to the default background each frame.
class ScreenStandIn : public DOZE::Window {
public:
    explicit ScreenStandIn(const std::string& name);

    void updateSelf() override;
};

#endif

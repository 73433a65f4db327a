#ifndef SCREENSTANDIN_H
#define SCREENSTANDIN_H

#include "dozewindow.h"

#include <string>

// An empty full-screen window that holds a screen's place and name until the screen
// itself is built. It draws nothing and takes no mouse positions.
class ScreenStandIn : public DOZE::Window {
public:
    explicit ScreenStandIn(const std::string& name);
};

#endif

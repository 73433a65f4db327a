#ifndef PROPERTYWINDOWHOST_H
#define PROPERTYWINDOWHOST_H

#include <boost/shared_ptr.hpp>

class CommandHistory;
class CommandTarget;
class SpriteToScreen;

namespace DOZE {
class Window;
}

// What the element property windows, and the editor's grid, layer, level and multilevel
// dialogs, reach of the level editor: its command target and history, through which Ok
// commits, the view through which previews draw, and the window that holds the property
// windows' sub-dialogs. The level editor provides it.
class PropertyWindowHost {
public:
    PropertyWindowHost() = default;
    PropertyWindowHost(const PropertyWindowHost&) = delete;
    PropertyWindowHost& operator=(const PropertyWindowHost&) = delete;
    virtual ~PropertyWindowHost() = default;

    virtual CommandTarget* getCommandTarget() = 0;
    virtual CommandHistory* getCommandHistory() const = 0;
    // The editor camera's view over the whole screen, made anew for each call.
    virtual boost::shared_ptr<SpriteToScreen> getSpriteToScreen() const = 0;
    virtual DOZE::Window* getHostWindow() = 0;
};

#endif

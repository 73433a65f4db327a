#ifndef PROPERTYWINDOWHOST_H
#define PROPERTYWINDOWHOST_H

class CommandHistory;
class CommandTarget;
class SpriteToScreen;

namespace DOZE {
class Window;
}

// What the element property windows reach of the level editor: its command target and
// history, through which Ok commits, the view through which previews draw, and the window
// that holds the property windows' sub-dialogs. The level editor provides it.
class PropertyWindowHost {
public:
    PropertyWindowHost() = default;
    PropertyWindowHost(const PropertyWindowHost&) = delete;
    PropertyWindowHost& operator=(const PropertyWindowHost&) = delete;
    virtual ~PropertyWindowHost() = default;

    virtual CommandTarget* getCommandTarget() = 0;
    virtual CommandHistory* getCommandHistory() = 0;
    virtual SpriteToScreen* getSpriteToScreen() = 0;
    virtual DOZE::Window* getHostWindow() = 0;
};

#endif

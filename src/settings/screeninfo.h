#ifndef SCREENINFO_H
#define SCREENINFO_H

#include <functional>

// What the display-mode list and the options ask of the screen: the desktop size, whether a
// window of some size fits on it, and the display's modes. The engine window answers unless
// another source is installed (tests install a fixed screen).
class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;

    // Pixels of the desktop mode of the main display.
    virtual int getDesktopWidth() const = 0;
    virtual int getDesktopHeight() const = 0;
    // True when a window of width x height (plus its title bar) fits on the desktop.
    virtual bool checkWindowedMode(int width, int height) const = 0;
    // Calls add(width, height, bits per pixel) once per display mode, in the platform's order.
    virtual void enumerateModes(const std::function<void(int, int, int)>& add) const = 0;

    // The installed source, else the engine window's.
    static const ScreenInfo& current();
    // Installs a source that the caller keeps alive; null returns to the engine window.
    static void install(const ScreenInfo* screen);
};

#endif

#ifndef DOZE_DISPLAYSETTINGS_H
#define DOZE_DISPLAYSETTINGS_H

#include <string>

namespace DOZE {

// The saved settings the GUI reads and writes: display mode, window title, detail level,
// pointer and joystick switches. Installed by the owner of the options store through
// Service<DisplaySettings>; the Null is an 800 x 600 window with everything off.
class DisplaySettings {
public:
    class Null;
    virtual ~DisplaySettings() = default;

    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    virtual int getGameWidth() const = 0;
    virtual int getGameHeight() const = 0;
    // -1 when the saved mode is windowed.
    virtual int getUseDepth() const = 0;
    virtual bool getVSync() const = 0;
    virtual bool getWindowed() const = 0;
    virtual std::string getWindowTitle() const = 0;
    // Whether the display-mode list offers that mode.
    virtual bool isValidResolution(int width, int height, int depth, bool windowed) const = 0;
    virtual void setDefaultResolution() = 0;
    // Saves the settings.
    virtual void writeOptions() = 0;
    // Starts of the program, this one included.
    virtual int getNumRuns() const = 0;
    virtual void setHighDetail(bool high) = 0;
    virtual bool getCustomCursor() const = 0;
    virtual bool isJoystickOn() const = 0;
};

class DisplaySettings::Null : public DisplaySettings {
public:
    int getWidth() const override { return 800; }
    int getHeight() const override { return 600; }
    int getGameWidth() const override { return getWidth(); }
    int getGameHeight() const override { return getHeight(); }
    int getUseDepth() const override { return -1; }
    bool getVSync() const override { return true; }
    bool getWindowed() const override { return true; }
    std::string getWindowTitle() const override { return "goo"; }
    bool isValidResolution(int, int, int, bool) const override { return true; }
    void setDefaultResolution() override {}
    void writeOptions() override {}
    int getNumRuns() const override { return 1; }
    void setHighDetail(bool) override {}
    bool getCustomCursor() const override { return false; }
    bool isJoystickOn() const override { return false; }
};

} // namespace DOZE

#endif

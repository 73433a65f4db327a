#ifndef GOOINPUT_H
#define GOOINPUT_H

#include <string>
#include <vector>

#include "dozevector2d.h"

// What the goo controller reads of the player's devices, once per frame. The default reads
// the GUI's input and the console state; tests and replays install their own. Main thread
// only.
class GooInput {
public:
    virtual ~GooInput() = default;

    // The installed source; the GUI's input when none is installed.
    static GooInput& get();
    // Not owned; null restores the GUI's input.
    static void install(GooInput* source);

    // GUI key ids (DOZE::Input); false while the window has no focus.
    virtual bool isKeyDown(int keyId) const = 0;
    // This frame's mouse motion in pixels.
    virtual int getRelMouseX() const = 0;
    virtual int getRelMouseY() const = 0;
    virtual bool isLeftMouseButtonDown() const = 0;
    // Left stick of pad 0 or 1, -1 to just under 1; 0 without a pad.
    virtual double joyX(int pad) const = 0;
    virtual double joyY(int pad) const = 0;
    virtual bool joyButtonDown(int pad, int button) const = 0;
    // While the developer console's prompt is open, keys do not steer.
    virtual bool consolePromptOpen() const = 0;
    // The options' mouse sensitivity, 0..1.
    virtual double getMouseSensitivity() const = 0;

    // The pointer's position on the game screen, pixels.
    virtual int getMouseX() const = 0;
    virtual int getMouseY() const = 0;
    virtual bool isRightMouseButtonDown() const = 0;
    // The game screen's size, pixels.
    virtual int getGameWidth() const = 0;
    virtual int getGameHeight() const = 0;
    // The options' control method is "touch": the goo goes where the player clicks.
    virtual bool getTouchControl() const = 0;
    // The text of the current language's string table for key; false when it has none.
    virtual bool findText(const std::string& key, std::string& text) const = 0;

    // Touch screens, tilt sensors and trackpads; the desktop has none of them, so by
    // default no finger is down, no tilt is read and no trackpad moves.
    // The fingers down on that player's view, in the view's pixels.
    virtual std::vector<DOZE::Vector2d> getTouches(int player) const { return {}; }
    // The device's tilt in degrees, across (x) and along (y, 0 when held flat); false
    // without a reading.
    virtual bool getTilt(DOZE::Vector2d& degrees) const { return false; }
    // This frame's motion on the trackpad, in pad widths.
    virtual DOZE::Vector2d getTrackpadMotion() const { return DOZE::Vector2d(); }
};

#endif

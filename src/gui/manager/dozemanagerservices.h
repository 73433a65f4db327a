#ifndef DOZE_MANAGERSERVICES_H
#define DOZE_MANAGERSERVICES_H

#include <string>

class ParticleEngine;

namespace DOZE {

class ConsolePrompt;
class DEvent;
class Manager;
class Window;

// The services of higher layers that the GUI manager calls: the options store, display
// modes, advertisements, cheats, particles, console, music, the controller stub, the
// game's event hook, the loading graphic and the eaten totals. The start-up code installs
// one implementation with Manager::setServices before the manager exists; the manager
// calls it at the points of its update, draw and teardown where those services belong.
//
// The defaults are neutral (an 800 x 600 window, no particles, no console, no sound), so
// the GUI runs on its own in tests.
class ManagerServices {
public:
    virtual ~ManagerServices() = default;

    // Options store: saved display mode and settings.
    virtual int getWidth() const { return 800; }
    virtual int getHeight() const { return 600; }
    virtual int getGameWidth() const { return getWidth(); }
    virtual int getGameHeight() const { return getHeight(); }
    // -1 when the saved mode is windowed.
    virtual int getUseDepth() const { return -1; }
    virtual bool getVSync() const { return true; }
    virtual bool getWindowed() const { return true; }
    virtual std::string getWindowTitle() const { return "goo"; }
    virtual void setDefaultResolution() {}
    virtual void writeOptions() {}
    // Starts of the program, this one included.
    virtual int getNumRuns() const { return 1; }
    virtual void setHighDetail(bool high) {}
    virtual bool getCustomCursor() const { return false; }
    virtual bool isJoystickOn() const { return false; }
    // Display-mode list.
    virtual bool isValidResolution(int width, int height, int depth, bool windowed) const
    {
        return true;
    }

    // Once per manager update, in the manager's order.
    virtual void updateSplashAds() {}
    virtual void updateCheats() {}
    virtual void updateIntroLoop(double dt) {}
    virtual void updateMusicSystem(double dt) {}
    virtual void updateControllerLast() {}
    // Safe-area frame of the cheats: 0 none, 1 translucent, 2 opaque.
    virtual int getSafeAreaFrameMode() const { return 0; }

    // The manager's particle pool, made with its root window and destroyed in its teardown.
    virtual void createParticleEngine(Window* root, int count) {}
    virtual ParticleEngine* getParticleEngine() const { return nullptr; }
    virtual void updateParticleEngine() {}
    virtual void drawParticleEngine() {}
    virtual void deleteParticleEngine() {}

    // The developer console, made by the manager and destroyed in its teardown.
    virtual void createConsolePrompt(Manager* manager) {}
    virtual ConsolePrompt* getConsolePrompt() const { return nullptr; }
    virtual bool getConsolePromptOpen() const { return false; }
    virtual void setConsolePromptOpen(bool open) {}
    virtual void consoleMessageCallback(DEvent& e) {}
    virtual void updateConsolePrompt() {}
    virtual void drawConsolePrompt() {}
    virtual void deleteConsolePrompt() {}

    // The game's event hook; sees every GUI event last.
    virtual void gameEventHook(DEvent& e) {}
    // Loading screen text under the start-up loading bar, and its release.
    virtual void drawLoadingGraphic(float r, float g, float b) {}
    virtual void deleteLoadingGraphic() {}
    // Pauses the game shown in the given game window.
    virtual void pauseGameWindow(Window* gameWindow) {}
    // How many entities of that definition the active profile has eaten.
    virtual int getNumEatenSpecificType(const std::string& name) const { return 0; }
};

} // namespace DOZE

#endif

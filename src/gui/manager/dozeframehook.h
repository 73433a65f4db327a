#ifndef DOZE_FRAMEHOOK_H
#define DOZE_FRAMEHOOK_H

namespace DOZE {

class DEvent;
class Window;

// The game's hooks into the manager's frame: it sees every GUI event last, pauses the game
// shown in the game window, and runs the controller's end-of-frame step. Installed by the
// game's start-up through Service<FrameHook>; the Null does nothing.
class FrameHook {
public:
    class Null;
    virtual ~FrameHook() = default;

    virtual void gameEventHook(DEvent& e) = 0;
    virtual void pauseGameWindow(Window* gameWindow) = 0;
    // Last step of each manager update.
    virtual void updateControllerLast() = 0;
};

class FrameHook::Null : public FrameHook {
public:
    void gameEventHook(DEvent&) override {}
    void pauseGameWindow(Window*) override {}
    void updateControllerLast() override {}
};

} // namespace DOZE

#endif

#ifndef CHEATS_H
#define CHEATS_H

namespace DOZE {
class DEvent;
}

// The developer cheats, fed by typed characters and keys through the game's event hook.
// Singleton.
class Cheats {
public:
    // Safe-area frame around a centred 800 x 600 area: none, translucent, opaque.
    enum FrameMode { FRAME_NONE = 0, FRAME_TRANSLUCENT = 1, FRAME_OPAQUE = 2 };

    static Cheats* instance();
    static void deleteInstance();

    Cheats(const Cheats&) = delete;
    Cheats& operator=(const Cheats&) = delete;

    // Once per GUI manager update.
    void update() {}
    // Sees every GUI event, after the console or the window tree.
    void messageCallback(DOZE::DEvent& e) {}

    int getSafeAreaFrameMode() const { return safeAreaFrameMode; }
    // Steps the frame mode 0, 1, 2, 0, ...
    void cycleSafeAreaFrameMode();

private:
    Cheats() = default;
    ~Cheats() = default;

    static Cheats* pinstance;

    int safeAreaFrameMode = FRAME_NONE;
};

#endif

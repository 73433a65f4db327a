#ifndef DISPLAYMODES_H
#define DISPLAYMODES_H

#include <vector>

// One screen size and the colour depths at which the display offers it.
struct BrambleDisplayMode {
    int width = 0;
    int height = 0;
    bool has16Bit = false;
    bool has32Bit = false;
};

// The screen modes the program may use: one list for full screen, one for windows, each
// in the order the display first reported a size. Filled once when the singleton is made
// (from ScreenInfo::current()) and never changed afterwards. Each list holds a size at most
// once and at most MAX_MODES sizes; the full-screen list is never empty.
class DisplayModes {
public:
    static constexpr int MAX_MODES = 100;

    static DisplayModes* instance();
    static void deleteInstance();

    DisplayModes(const DisplayModes&) = delete;
    DisplayModes& operator=(const DisplayModes&) = delete;

    // 800..4096 x 600..2160, and for a window the size must fit on the desktop. The desktop
    // size is accepted but not consulted.
    static bool validDisplayResolution(int width, int height, bool windowed, int desktopWidth,
                                       int desktopHeight);

    // depth 32 or 16 asks for that depth, -1 for either (a window's depth); other depths are
    // never valid. A window: a listed mode, or any size that validDisplayResolution admits
    // as a window (it fits the desktop). Full screen: a listed size at a listed depth, or a
    // size the list lacks that a window could take (the engine scales it to fit the desktop,
    // with black bars).
    bool isValidResolution(int width, int height, int depth, bool windowed) const;
    // The lookup in one list alone.
    static bool isValidResolution(int width, int height, int depth,
                                  const std::vector<BrambleDisplayMode>& modes);

    // A size already listed only gains the depth (16 or 32). A new size is listed when the
    // depth is 16 or 32, validDisplayResolution admits it and the list has room.
    void addDisplay(bool windowed, int width, int height, int depth);

    // Lists 1024 x 768 (or 800 x 600 on a smaller desktop) at 32 bits when the full-screen
    // list is empty.
    void makeSureADisplayModeExists();
    // Lists the size the program runs in for full screen and, where it fits, for a window,
    // in each list that lacks it: the engine shows a size that the display has no mode for
    // scaled to fit the desktop, so the display settings can switch it between the two.
    void addRunningSize(int width, int height, int depth);

    const std::vector<BrambleDisplayMode>& getFullScreenModes() const { return fullScreenModes; }
    const std::vector<BrambleDisplayMode>& getWindowedModes() const { return windowedModes; }
    int getDesktopWidth() const { return desktopWidth; }
    int getDesktopHeight() const { return desktopHeight; }

private:
    DisplayModes();
    ~DisplayModes() = default;

    void addDisplay(bool windowed, int width, int height, int depth,
                    std::vector<BrambleDisplayMode>& modes);
    static bool isListed(int width, int height, const std::vector<BrambleDisplayMode>& modes);

    static DisplayModes* pinstance;

    int desktopWidth = 0;
    int desktopHeight = 0;
    std::vector<BrambleDisplayMode> fullScreenModes;
    std::vector<BrambleDisplayMode> windowedModes;
};

#endif

/*
 * Builds and queries the lists of screen sizes the program may use. The constructor records the
 * desktop size and offers each enumerated mode to both lists through addDisplay. addDisplay merges
 * the depths of a size already listed and filters new ones. A full-screen fallback is then added
 * if that list is empty. isValidResolution answers for a size, depth and window flag from the
 * lists and from validDisplayResolution. addRunningSize lets the size in use join the lists.
 */
#include "displaymodes.h"

#include "dozesingleton.h"
#include "screeninfo.h"

#include <algorithm>

DOZE_DEFINE_SINGLETON(DisplayModes)

DisplayModes::DisplayModes()
{
    const ScreenInfo& screen = ScreenInfo::current();
    desktopWidth = screen.getDesktopWidth();
    desktopHeight = screen.getDesktopHeight();
    // Each reported mode may serve a window as well as the full screen.
    screen.enumerateModes([this](int width, int height, int depth) {
        addDisplay(true, width, height, depth);
        addDisplay(false, width, height, depth);
    });
    makeSureADisplayModeExists();
}

bool DisplayModes::validDisplayResolution(int width, int height, bool windowed, int, int)
{
    if (windowed && !ScreenInfo::current().checkWindowedMode(width, height)) {
        return false;
    }
    // Fixed bounds: 1280 x 720 passes, while 640 x 480 fails on both sides and 3840 x 2400 fails
    // on its height.
    return width >= 800 && width <= 4096 && height >= 600 && height <= 2160;
}

bool DisplayModes::isValidResolution(int width, int height, int depth, bool windowed) const
{
    // A window needs no mode of the display: any size that fits the desktop will do.
    const bool knownDepth = depth == 32 || depth == 16 || depth == -1;
    const bool fitsAWindow =
        knownDepth && validDisplayResolution(width, height, true, desktopWidth, desktopHeight);
    if (windowed)
        return isValidResolution(width, height, depth, windowedModes) || fitsAWindow;
    // A listed size only at a depth the display offers it at. The display settings offer a
    // window's size for full screen too (addRunningSize), which the engine shows scaled to fit
    // the desktop: such a size stays valid at the next start.
    if (isListed(width, height, fullScreenModes))
        return isValidResolution(width, height, depth, fullScreenModes);
    // Reached only for a size missing from the full-screen list. For example, 1000 x 700 at depth
    // 32 is accepted exactly when a window of that size would be.
    return fitsAWindow;
}

bool DisplayModes::isListed(int width, int height, const std::vector<BrambleDisplayMode>& modes)
{
    return std::any_of(modes.begin(), modes.end(), [&](const BrambleDisplayMode& mode) {
        return mode.width == width && mode.height == height;
    });
}

bool DisplayModes::isValidResolution(int width, int height, int depth,
                                     const std::vector<BrambleDisplayMode>& modes)
{
    for (const BrambleDisplayMode& mode : modes) {
        if (mode.width != width || mode.height != height) {
            continue;
        }
        // -1 matches a size offered at either depth. A mode with only has16Bit answers true for 16
        // and -1, and false for 32.
        const bool valid = (depth == 32 && mode.has32Bit) || (depth == 16 && mode.has16Bit) ||
                           (depth == -1 && (mode.has32Bit || mode.has16Bit));
        if (valid) {
            return true;
        }
    }
    return false;
}

void DisplayModes::addDisplay(bool windowed, int width, int height, int depth)
{
    addDisplay(windowed, width, height, depth, windowed ? windowedModes : fullScreenModes);
}

void DisplayModes::addDisplay(bool windowed, int width, int height, int depth,
                              std::vector<BrambleDisplayMode>& modes)
{
    // A repeated size only merges its depth, before any filter below, so the depth of a listed
    // size is never refused. A depth other than 16 or 32 adds nothing.
    for (BrambleDisplayMode& mode : modes) {
        if (mode.width == width && mode.height == height) {
            mode.has32Bit = mode.has32Bit || depth == 32;
            mode.has16Bit = mode.has16Bit || depth == 16;
            return;
        }
    }
    if (depth != 32 && depth != 16) {
        return;
    }
    if (!validDisplayResolution(width, height, windowed, desktopWidth, desktopHeight)) {
        return;
    }
    // Sizes past MAX_MODES are dropped without notice, which keeps the earliest reported ones.
    if (static_cast<int>(modes.size()) >= MAX_MODES) {
        return;
    }
    // The fields are width, height, has16Bit, has32Bit, so exactly one depth flag is set for a new
    // size.
    modes.push_back({width, height, depth == 16, depth == 32});
}

void DisplayModes::makeSureADisplayModeExists()
{
    if (!fullScreenModes.empty()) {
        return;
    }
    // Both sides must reach 1024 x 768, so a 1280 x 720 desktop gets 800 x 600.
    const bool fitsLarge = desktopWidth >= 1024 && desktopHeight >= 768;
    fullScreenModes.push_back({fitsLarge ? 1024 : 800, fitsLarge ? 768 : 600, false, true});
}

void DisplayModes::addRunningSize(int width, int height, int depth)
{
    // Full screen comes first. A list that already holds the size is left as it is, depths
    // included. Any depth other than 16 is stored as 32, so 24 becomes 32. The window list takes
    // the size only if validDisplayResolution admits it as a window.
    for (const bool windowed : {false, true}) {
        std::vector<BrambleDisplayMode>& modes = windowed ? windowedModes : fullScreenModes;
        if (!isListed(width, height, modes))
            addDisplay(windowed, width, height, depth == 16 ? 16 : 32, modes);
    }
}

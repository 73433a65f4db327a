#ifndef SETTINGSTESTSUPPORT_H
#define SETTINGSTESTSUPPORT_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <SDL.h>

#include "screeninfo.h"

class KWindow;

// A screen with a fixed desktop and mode list.
class FakeScreen : public ScreenInfo {
public:
    struct Mode {
        int width;
        int height;
        int bitsPerPixel;
    };

    FakeScreen(int desktopWidth, int desktopHeight, std::vector<Mode> modes)
        : desktopWidth(desktopWidth), desktopHeight(desktopHeight), modes(std::move(modes))
    {
    }

    int getDesktopWidth() const override { return desktopWidth; }
    int getDesktopHeight() const override { return desktopHeight; }
    // As the engine window: the desktop holds the width and the height plus a title bar.
    bool checkWindowedMode(int width, int height) const override
    {
        return desktopWidth >= width && desktopHeight >= height + 30;
    }
    void enumerateModes(const std::function<void(int, int, int)>& add) const override
    {
        for (const Mode& mode : modes) {
            add(mode.width, mode.height, mode.bitsPerPixel);
        }
    }

private:
    int desktopWidth;
    int desktopHeight;
    std::vector<Mode> modes;
};

namespace settingstest {

std::string preferences();
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);
bool fileExists(const std::string& path);
// Removes every file of the preferences folder (the debug log stays).
void clearPreferences();
// Names of the preferences folder's files, sorted, the debug log left out.
std::vector<std::string> preferenceFiles();
// Deletes the settings singletons, stores first, so the next use starts afresh.
void resetSettingsSingletons();
// Installs the screen and rebuilds the display modes and the options from the files.
void restartOptions(const ScreenInfo& screen);
// The start of a test on files: no settings singletons, an empty preferences folder and the
// screen installed.
void beginSettingsTest(const ScreenInfo& screen);
// The end of such a test: the singletons deleted, no screen installed, the folder emptied.
void endSettingsTest();

// A test on files (as beginSettingsTest) on a 1920 x 1080 screen, with the profile "Al" made
// and active.
class ActiveProfileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const FakeScreen screen{1920, 1080, {{1920, 1080, 32}}};
};

// A 32-bit integer as its four bytes in memory order.
std::string int32Bytes(std::int32_t value);
// A string as the binary files store it: its length with the terminating zero, the
// characters and the zero.
std::string stringBytes(const std::string& text);

// The install hash worked out from its definition: djb2 over the seed as signed bytes with
// 32-bit wrap, absolute value modulo 10^digits, zero-padded.
std::string referenceHashDigits(const std::string& text, int digits);

// How a key answers a question: pressed once, twice, or held (its key-down, the repeats the
// system sends while it is held, its key-up).
enum class KeyPresses { ONCE, TWICE, HELD };
const char* keyPressesName(KeyPresses presses);
// The key's events for the program's window, pressed so, in order: one to push each frame.
std::vector<SDL_Event> keyEvents(KWindow* window, SDL_Scancode key, KeyPresses presses);

} // namespace settingstest

#endif

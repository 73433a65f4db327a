/*
 * Backs the settings tests: file helpers that read, write, list and empty the preferences folder,
 * the reset and install steps that frame each test, byte encodings matching the binary files, a
 * reference for the install hash, and synthetic key events. beginSettingsTest and endSettingsTest
 * pair up around a test; ActiveProfileTest::SetUp runs the first, then makes and activates the
 * profile.
 */
#include "settingstestsupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "displaymodes.h"
#include "dozepathnames.h"
#include "KWindowSDL.h"
#include "levelprogress.h"
#include "midlevelprogress.h"
#include "options.h"
#include "profiles.h"

namespace settingstest {

namespace {
const char* const DEBUG_LOG = "debugfile.txt";
}

std::string preferences()
{
    return DOZE::Pathnames::instance()->getPreferences();
}

std::string readFile(const std::string& path)
{
    // A missing file fails to open and reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void writeFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

bool fileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

std::vector<std::string> preferenceFiles()
{
    std::vector<std::string> names;
    // directory_iterator throws std::filesystem::filesystem_error if the preferences folder does
    // not exist.
    for (const auto& entry : std::filesystem::directory_iterator(preferences())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != DEBUG_LOG) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

void clearPreferences()
{
    for (const std::string& name : preferenceFiles()) {
        // Names are joined to the folder by plain concatenation, so the folder path must end with
        // a separator.
        std::filesystem::remove(preferences() + name);
    }
}

void resetSettingsSingletons()
{
    LevelProgress::deleteInstance();
    MidLevelProgress::deleteInstance();
    Profiles::deleteInstance();
    Options::deleteInstance();
    DisplayModes::deleteInstance();
}

void restartOptions(const ScreenInfo& screen)
{
    resetSettingsSingletons();
    ScreenInfo::install(&screen);
    // Called after the screen is installed, so the fresh options are built against that screen.
    Options::instance();
}

void beginSettingsTest(const ScreenInfo& screen)
{
    resetSettingsSingletons();
    clearPreferences();
    ScreenInfo::install(&screen);
}

void endSettingsTest()
{
    resetSettingsSingletons();
    ScreenInfo::install(nullptr);
    clearPreferences();
}

std::string int32Bytes(std::int32_t value)
{
    std::string bytes(4, '\0');
    // On a little-endian machine 1 becomes the bytes 01 00 00 00.
    std::memcpy(&bytes[0], &value, 4);
    return bytes;
}

std::string stringBytes(const std::string& text)
{
    // "Al" gives the length 3 (two characters plus the zero), then 'A', 'l' and the zero: seven
    // bytes in all.
    return int32Bytes(static_cast<std::int32_t>(text.size() + 1)) + text + std::string(1, '\0');
}

std::string referenceHashDigits(const std::string& text, int digits)
{
    std::uint32_t hash = 5381;
    for (const char c : text) {
        // Going through signed char makes a byte above 127 add a negative value, wrapped into the
        // unsigned hash.
        hash = hash * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    }
    // The 64-bit absolute value cannot overflow even for the most negative 32-bit hash.
    const std::int64_t signedHash = static_cast<std::int32_t>(hash);
    std::int64_t modulus = 1;
    for (int i = 0; i < digits; ++i) {
        modulus *= 10;
    }
    std::string result = std::to_string(std::llabs(signedHash) % modulus);
    // "a" with three digits: 5381 * 33 + 97 = 177670, modulo 1000 gives "670"; a remainder of 5
    // would be padded to "005".
    result.insert(0, static_cast<std::size_t>(std::max(0, digits - static_cast<int>(result.size()))), '0');
    return result;
}

void ActiveProfileTest::SetUp()
{
    beginSettingsTest(screen);
    Profiles::instance()->addProfile("Al");
    Profiles::instance()->setActiveProfile("Al");
}

void ActiveProfileTest::TearDown() { endSettingsTest(); }

const char* keyPressesName(KeyPresses presses)
{
    switch (presses) {
    case KeyPresses::ONCE:
        return "once";
    case KeyPresses::TWICE:
        return "twice";
    case KeyPresses::HELD:
        return "held";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

std::vector<SDL_Event> keyEvents(KWindow* window, SDL_Scancode key, KeyPresses presses)
{
    // About a second of the system's repeats.
    constexpr int REPEATS = 30;
    const auto event = [window, key](Uint32 type, bool repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        // The window must be a KWindowSDL; the ID routes the events to its SDL window.
        e.key.windowID = SDL_GetWindowID(static_cast<KWindowSDL*>(window)->getSDLWindow());
        return e;
    };
    // ONCE gives down, up; TWICE gives down, up, down, up; HELD gives the down, 30 repeats flagged
    // as such, then the up, 32 events.
    std::vector<SDL_Event> events{event(SDL_KEYDOWN, false)};
    if (presses == KeyPresses::TWICE) {
        events.push_back(event(SDL_KEYUP, false));
        events.push_back(event(SDL_KEYDOWN, false));
    } else if (presses == KeyPresses::HELD) {
        for (int i = 0; i < REPEATS; ++i)
            events.push_back(event(SDL_KEYDOWN, true));
    }
    events.push_back(event(SDL_KEYUP, false));
    return events;
}

} // namespace settingstest

#pragma once
// What the fuzzers of the player's files share: a fixed screen (the options read against its
// modes) and a check that what a reader kept saves as a file that reads back whole.
#include "dozexmldocument.h"
#include "screeninfo.h"
#include "settingsfile.h"

#include <cstdlib>
#include <string>

namespace fuzz {

class FixedScreen : public ScreenInfo {
public:
    int getDesktopWidth() const override { return 1920; }
    int getDesktopHeight() const override { return 1080; }
    bool checkWindowedMode(int width, int height) const override { return width <= 1920 && height + 30 <= 1080; }
    void enumerateModes(const std::function<void(int, int, int)>& add) const override
    {
        add(1024, 768, 32);
        add(1280, 720, 32);
        add(1920, 1080, 32);
    }
};

inline void installFixedScreen()
{
    static const FixedScreen screen;
    ScreenInfo::install(&screen);
}

// A rewritten file that does not read back whole is a finding.
inline void requireWholeFile(const std::string& path)
{
    DOZE::XmlDocument document;
    if (loadSettingsFile(document, path) != SettingsFileState::WHOLE)
        std::abort();
}

} // namespace fuzz

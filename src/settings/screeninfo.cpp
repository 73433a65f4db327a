#include "screeninfo.h"

#include "KWindow.h"
#include "dozemanager.h"

namespace {

// Where the engine window has not been made yet, the answers are the engine's own
// fallbacks for a desktop it cannot read: 1920 x 1080, every window fits, no modes listed.
constexpr int FALLBACK_DESKTOP_WIDTH = 1920;
constexpr int FALLBACK_DESKTOP_HEIGHT = 1080;

// KWindow::enumerateDisplays takes a plain function; it reaches the adder through here
// while the enumeration runs.
const std::function<void(int, int, int)>* g_modeAdder = nullptr;

bool addEngineDisplay(KDisplay* display)
{
    if (g_modeAdder && display) {
        (*g_modeAdder)(static_cast<int>(display->width), static_cast<int>(display->height),
                       static_cast<int>(display->bitsPerPixel));
    }
    return true;
}

class EngineScreenInfo : public ScreenInfo {
public:
    int getDesktopWidth() const override
    {
        KWindow* const window = DOZE::Manager::classWindow;
        return window ? static_cast<int>(window->getDesktopWidth()) : FALLBACK_DESKTOP_WIDTH;
    }

    int getDesktopHeight() const override
    {
        KWindow* const window = DOZE::Manager::classWindow;
        return window ? static_cast<int>(window->getDesktopHeight()) : FALLBACK_DESKTOP_HEIGHT;
    }

    bool checkWindowedMode(int width, int height) const override
    {
        KWindow* const window = DOZE::Manager::classWindow;
        return window ? window->checkWindowedMode(width, height) : true;
    }

    void enumerateModes(const std::function<void(int, int, int)>& add) const override
    {
        KWindow* const window = DOZE::Manager::classWindow;
        if (!window) {
            return;
        }
        g_modeAdder = &add;
        window->enumerateDisplays(addEngineDisplay);
        g_modeAdder = nullptr;
    }
};

const EngineScreenInfo g_engineScreen;
const ScreenInfo* g_installedScreen = nullptr;

} // namespace

const ScreenInfo& ScreenInfo::current()
{
    return g_installedScreen ? *g_installedScreen : g_engineScreen;
}

void ScreenInfo::install(const ScreenInfo* screen)
{
    g_installedScreen = screen;
}

#include "scriptwaitdisplay.h"

#include "KWindow.h"

#include "contactingtexts.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozestringtable.h"

#include <algorithm>
#include <string>

namespace ScriptWaitDisplay {

namespace {

constexpr int FONT_SLOT = 2;
constexpr int MARGIN = 10;
constexpr int PADDING = 6;
// The system's events are taken once a wait has lasted this long.
constexpr double PUMP_AFTER_SECONDS = 1.0;

bool dropEvent(KEvent*) { return true; }

void drawIndicator(double secondsWaited)
{
    DOZE::Font* font = DOZE::Fonts::instance()->getFont(FONT_SLOT);
    if (font == nullptr)
        return;
    const int index = static_cast<int>(secondsWaited / ContactingTexts::SECONDS_EACH) % ContactingTexts::COUNT;
    const std::string text = DOZE::StringTable::instance()->getString(ContactingTexts::KEYS[index]);
    const DOZE::Manager* manager = DOZE::Manager::instance();
    const int bottom = manager->getHeight() - MARGIN;
    const int top = bottom - font->getHeightPix() - 2 * PADDING;
    // As wide as the longest text, so that the band stays still while the texts change.
    int width = 0;
    for (const char* key : ContactingTexts::KEYS)
        width = std::max(width, font->getStringWidth(DOZE::StringTable::instance()->getString(key)));
    DOZE::Shapes::instance()->drawFillRect(nullptr, MARGIN, top, MARGIN + width + 2 * PADDING,
                                           bottom, 0.0, 0.0, 0.0, 0.75);
    font->setColour(1.0, 1.0, 1.0, 1.0);
    font->drawStringFromLeft(text, MARGIN + PADDING, top + PADDING);
}

} // namespace

void presentFrame(double secondsWaited)
{
    if (!DOZE::Manager::instanceExists())
        return;
    DOZE::Manager* manager = DOZE::Manager::instance();
    KWindow* window = manager->getWindow();
    if (window == nullptr)
        return;
    // A short wait keeps what was typed ahead for the game; a long one answers the desktop.
    if (secondsWaited >= PUMP_AFTER_SECONDS) {
        window->setPTKCallBack(dropEvent);
        window->processEvents();
        window->setPTKCallBack(DOZE::managerCallbackFuncPTK);
    }
    manager->draw();
    drawIndicator(secondsWaited);
    window->flipBackBuffer(false);
}

bool quitRequested()
{
    if (!DOZE::Manager::instanceExists())
        return false;
    KWindow* window = DOZE::Manager::instance()->getWindow();
    if (window == nullptr)
        return false;
    window->processQuitEvents();
    return window->isQuit();
}

} // namespace ScriptWaitDisplay

/*
 * Creates the single LoadingDisplay on first use and, each time it is asked, draws the in-game
 * loading message from the string table: first the shadow, then the text.
 */
#include "loadingdisplay.h"

#include "dozefont.h"
#include "dozefonts.h"
#include "dozestringtable.h"

LoadingDisplay* LoadingDisplay::pinstance = nullptr;

namespace {

constexpr int FONT_SLOT = 2;
constexpr int TEXT_X = 20;
constexpr int TEXT_Y = 20;

} // namespace

LoadingDisplay* LoadingDisplay::instance()
{
    // Created on first use; after deleteInstance, the next call creates a fresh one.
    if (pinstance == nullptr)
        pinstance = new LoadingDisplay();
    return pinstance;
}

void LoadingDisplay::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

void LoadingDisplay::drawLoadingMessage()
{
    DOZE::Font* font = DOZE::Fonts::instance()->getFont(FONT_SLOT);
    if (font == nullptr)
        return;
    const std::string text = DOZE::StringTable::instance()->getString("ingameloading");
    font->setColour(0.0, 0.0, 0.2, 1.0);
    // The shadow sits one pixel right and one pixel down and is drawn first, so the white text
    // covers it.
    font->drawStringFromLeft(text, TEXT_X + 1, TEXT_Y + 1);
    font->setColour(1.0, 1.0, 1.0, 1.0);
    font->drawStringFromLeft(text, TEXT_X, TEXT_Y);
}

/*
 * Draws one comic text box, word-wrapped in the chosen font slot, in black at the page opacity.
 * The font centres each line across the box, and the vertical centring is computed here. Nothing
 * is drawn when the slot has no font.
 */
#include "comictext.h"

#include "debugoutline.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "options.h"

namespace {

constexpr int FONT_SLOT = 3;
constexpr int SMALL_SCREEN_FONT_SLOT = 4;
constexpr int CENTRED = 2;

} // namespace

ComicText::ComicText(std::string text, int x1, int y1, int x2, int y2)
    : text(std::move(text))
    , x1(x1)
    , y1(y1)
    , x2(x2)
    , y2(y2)
{
}

void ComicText::draw(int x, int y, double opacity) const
{
    const int left = x + x1;
    const int top = y + y1;
    const int right = x + x2;
    const int bottom = y + y2;
    drawDebugOutline(left, top, right, bottom, 1, 1, 0);
    const int slot = Options::instance()->useSmallScreen() ? SMALL_SCREEN_FONT_SLOT : FONT_SLOT;
    DOZE::Font* font = DOZE::Fonts::instance()->getFont(slot);
    if (font == nullptr)
        return;
    const float lineHeight = static_cast<float>(font->getHeightPix());
    // Measured before drawing, so the top can be lowered by half the spare height. Example: a
    // 100-pixel box with 40-pixel text starts 30 pixels down. Text taller than the box starts
    // above the box top.
    const int height = font->getMultilineHeight(text, left, right, top, CENTRED, 0.0f, lineHeight);
    font->setColour(0.0, 0.0, 0.0, opacity);
    font->drawMultiline(text, left, right, top + (bottom - top - height) / 2, CENTRED, 0.0f, lineHeight);
}

/*
 * Draws the button as usual. Then, only while the pointer is over it or it is held down, and a
 * caption is set, it writes the caption in the row just above the button, shadow first.
 */
#include "graphicbuttonhovertext.h"

#include "dozefont.h"
#include "dozefonts.h"

namespace {

constexpr int FONT_SLOT = 2;

} // namespace

void GraphicButtonHoverText::draw()
{
    DOZE::GraphicButton::draw();
    const int state = getState();
    if (hoverText.empty() || (state != STATE_DOWN && state != STATE_OVER))
        return;
    DOZE::Font* font = DOZE::Fonts::instance()->getFont(FONT_SLOT);
    if (font == nullptr)
        return;
    // One font height above the button's top, so the caption sits directly on the button.
    const int top = getTop() - font->getHeightPix();
    font->setColour(0.0, 0.0, 0.0, 1.0);
    font->drawStringCentered(hoverText, getLeft() + 1, getRight() + 1, top + 1);
    font->setColour(1.0, 1.0, 1.0, 1.0);
    font->drawStringCentered(hoverText, getLeft(), getRight(), top);
}

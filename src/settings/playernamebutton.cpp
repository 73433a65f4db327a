/*
 * Draws a PlayerNameButton in its pixel rectangle. A pressed button gets a white fill, and a
 * pressed or hovered one gets a two-pixel dark-blue edge. The name is then drawn centred in black,
 * and the base button draws last, on top.
 */
#include "playernamebutton.h"

#include "dozefont.h"
#include "dozeshapes.h"

namespace {

const double EDGE_BLUE = 0.3;

} // namespace

void PlayerNameButton::draw()
{
    const double opacity = getOpacity();
    const int left = getLeft();
    const int top = getTop();
    const int right = getRight();
    const int bottom = getBottom();
    DOZE::Shapes* const shapes = DOZE::Shapes::instance();
    const int state = getState();
    if (state == STATE_DOWN) {
        shapes->drawFillRect(nullptr, left, top, right, bottom, 1, 1, 1, opacity);
    }
    if (state == STATE_DOWN || state == STATE_OVER) {
        shapes->drawRectEdge(nullptr, left, top, right, bottom, 0, 0, EDGE_BLUE, opacity);
        shapes->drawRectEdge(nullptr, left + 1, top + 1, right - 1, bottom - 1, 0, 0, EDGE_BLUE,
                             opacity);
    }
    DOZE::Font* const font = getFont();
    if (font) {
        const double textOpacity = state == STATE_DISABLED ? opacity * 0.5 : opacity;
        font->setColour(0, 0, 0, textOpacity);
        // Centres the name, e.g. a 100-pixel button and a 60-pixel name give x = left + 20.
        const int x = left + (getPixWidth() - font->getStringWidth(text)) / 2;
        const int y = top + (getPixHeight() - font->getHeightPix()) / 2;
        font->drawStringFromLeft(text, x, y);
    }
    DOZE::Button::draw();
}

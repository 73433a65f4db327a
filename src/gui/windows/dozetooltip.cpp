#include "dozetooltip.h"

#include "dozefont.h"
#include "dozefonts.h"
#include "dozemanager.h"
#include "dozeshapes.h"

namespace DOZE {

Tooltip::Tooltip() : font(Fonts::instance()->getFont(TOOLTIP_FONT)) {}

void Tooltip::setShow(int newX, int newY, std::string newText)
{
    show = true;
    text = std::move(newText);
    setDesiredPos(newX, newY);
}

void Tooltip::setDesiredPos(int desiredX, int desiredY)
{
    const int textWidth = font != nullptr ? font->getStringWidth(text) : 1;
    const int textHeight = font != nullptr ? font->getHeightPix() : 1;
    width = textWidth + 2 * paddingX;
    height = textHeight + 2 * paddingY;

    int px = desiredX < SCREEN_MARGIN + 1 ? SCREEN_MARGIN : desiredX;
    if (px + width > Manager::currentScreenWidth() - SCREEN_MARGIN)
        px = Manager::currentScreenWidth() - width - SCREEN_MARGIN;
    int py = desiredY + BELOW_POINTER;
    if (py + height > Manager::currentScreenHeight() - SCREEN_MARGIN)
        py = desiredY - height - ABOVE_POINTER;
    x = px;
    y = py;
}

void Tooltip::draw()
{
    if (!show)
        return;
    Shapes* shapes = Shapes::instance();
    shapes->drawFillRect(nullptr, x - 1, y - 1, x + width + 1, y + height + 1, 1.0, 0.96, 0.9,
                         1.0);
    if (font != nullptr) {
        font->setColour(0.0, 0.0, 0.0, 1.0);
        font->drawStringCentered(text, x, x + width, y + paddingY);
    }
    shapes->drawRectEdge(nullptr, x - 1, y - 1, x + width + 1, y + height + 1, 0.0, 0.0, 0.2,
                         1.0);
}

} // namespace DOZE

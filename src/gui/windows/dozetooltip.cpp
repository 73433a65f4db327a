/*
 * Lays out and draws the manager's tooltip box. setShow stores the text and calls setDesiredPos,
 * which measures it with the tooltip font, wraps it when it is wider than the screen allows, sizes
 * the box with padding and places it near the pointer within the screen margin. draw then fills
 * the box, writes the text centred on one line or as wrapped lines, and outlines it.
 */
#include "dozetooltip.h"

#include "dozefont.h"
#include "dozefonts.h"
#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozetextfit.h"

#include <algorithm>

namespace DOZE {

// Every later use of font checks for null; without a font the text is measured as 1 by 1 pixels
// and no text is drawn.
Tooltip::Tooltip() : font(Fonts::instance()->getFont(TOOLTIP_FONT)) {}

void Tooltip::setShow(int newX, int newY, std::string newText)
{
    show = true;
    text = std::move(newText);
    setDesiredPos(newX, newY);
}

void Tooltip::setDesiredPos(int desiredX, int desiredY)
{
    const int screenWidth = Manager::currentScreenWidth();
    const int screenHeight = Manager::currentScreenHeight();
    // A text wider than the screen holds wraps to lines that it does hold.
    wrapWidth = screenWidth - 2 * SCREEN_MARGIN - 2 * paddingX;
    lines = text;
    wrapped = false;
    int textWidth = font != nullptr ? font->getStringWidth(text) : 1;
    int textHeight = font != nullptr ? font->getHeightPix() : 1;
    if (font != nullptr && textWidth > wrapWidth) {
        lines = TextFit::withLongWordsBroken(*font, text, wrapWidth);
        wrapped = true;
        // Measured again after wrapping, so the box fits the widest wrapped line and the height of
        // all lines.
        textWidth = font->getMultilineWidth(lines, 0, wrapWidth, 0, 0, 0.0f, textHeight);
        textHeight = font->getMultilineHeight(lines, 0, wrapWidth, 0, 0, 0.0f, textHeight);
    }
    width = textWidth + 2 * paddingX;
    height = textHeight + 2 * paddingY;

    // A pointer at x 5 or less pins the box to the margin; a box that would cross the right margin
    // is shifted left to end at it.
    int px = desiredX < SCREEN_MARGIN + 1 ? SCREEN_MARGIN : desiredX;
    if (px + width > screenWidth - SCREEN_MARGIN)
        px = screenWidth - width - SCREEN_MARGIN;
    int py = desiredY + BELOW_POINTER;
    // The box flips above the pointer, 6 pixels clear, when below it would pass the bottom margin.
    if (py + height > screenHeight - SCREEN_MARGIN)
        py = desiredY - height - ABOVE_POINTER;
    // The last clamp keeps the top-left inside the margin even when the box is wider than the
    // screen or flipping it above pushed it past the top.
    x = std::max(SCREEN_MARGIN, px);
    y = std::max(SCREEN_MARGIN, py);
}

void Tooltip::draw()
{
    if (!show)
        return;
    Shapes* shapes = Shapes::instance();
    // The fill and the edge extend one pixel beyond the computed box on every side.
    shapes->drawFillRect(nullptr, x - 1, y - 1, x + width + 1, y + height + 1, 1.0, 0.96, 0.9,
                         1.0);
    if (font != nullptr) {
        font->setColour(0.0, 0.0, 0.0, 1.0);
        if (!wrapped)
            font->drawStringCentered(text, x, x + width, y + paddingY);
        else {
            // The width the lines were wrapped at, centred on the box: they wrap alike.
            const int left = x + width / 2 - wrapWidth / 2;
            font->drawMultiline(lines, left, left + wrapWidth, y + paddingY, CENTRED_LINES, 0.0f,
                                static_cast<float>(font->getHeightPix()));
        }
    }
    shapes->drawRectEdge(nullptr, x - 1, y - 1, x + width + 1, y + height + 1, 0.0, 0.0, 0.2,
                         1.0);
}

} // namespace DOZE

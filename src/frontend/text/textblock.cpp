/*
 * Keeps a wrapped text block's measurement lazy. The text, font and alignment setters mark it
 * dirty, and recalc, which draw calls first, measures the text and derives the vertical offset
 * once, then reuses both until the next such change.
 */
#include "textblock.h"

#include "dozefont.h"

namespace {

// The font's multiline styles.
constexpr int STYLE_LEFT = 0;
constexpr int STYLE_RIGHT = 1;
constexpr int STYLE_CENTRED = 2;
constexpr int STYLE_JUSTIFIED = 3;

} // namespace

void TextBlock::setText(const std::string& newText)
{
    text = newText;
    needsRecalc = true;
}

void TextBlock::setFont(DOZE::Font* newFont)
{
    font = newFont;
    needsRecalc = true;
}

void TextBlock::setHAlign(int align)
{
    hAlign = align;
    needsRecalc = true;
}

void TextBlock::setVAlign(int align)
{
    vAlign = align;
    needsRecalc = true;
}

void TextBlock::setColor(float r, float g, float b, float a)
{
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
}

// Maps TextBlock's alignment numbers to the font's styles, which order centred and right the other
// way round. For example, CENTRED (1) becomes style 2 and RIGHT (2) becomes style 1.
int TextBlock::textBlockHAlignToFontStyle(int align)
{
    switch (align) {
    case CENTRED:
        return STYLE_CENTRED;
    case RIGHT:
        return STYLE_RIGHT;
    case JUSTIFIED:
        return STYLE_JUSTIFIED;
    default:
        return STYLE_LEFT;
    }
}

void TextBlock::recalc()
{
    if (!needsRecalc)
        return;
    // Without a font the previous height is kept, so the offset is worked out from it (0 before
    // any measurement).
    if (font != nullptr)
        textHeight = font->getMultilineHeight(text, 0, width, 0, textBlockHAlignToFontStyle(hAlign), 0.0f, -1.0f);
    switch (vAlign) {
    case TOP:
        verticalOffset = 0;
        break;
    case MIDDLE:
        // For example, a 100-pixel box holding 60 pixels of text gives an offset of 20.
        verticalOffset = (height - textHeight) / 2;
        break;
    case BOTTOM:
        verticalOffset = height - textHeight;
        break;
    default:
        break;
    }
    needsRecalc = false;
}

void TextBlock::draw(int x, int y)
{
    recalc();
    if (font == nullptr)
        return;
    // The block's opacity scales only the alpha, so fading leaves the colour itself unchanged.
    font->setColour(colour[0], colour[1], colour[2], colour[3] * opacity);
    font->drawMultiline(text, x, x + width, y + verticalOffset, textBlockHAlignToFontStyle(hAlign), 0.0f,
                        static_cast<float>(font->getHeightPix()) + EXTRA_LINE_SPACING);
}

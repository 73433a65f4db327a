/*
 * Draws a label's text in the window's font, putting the label's kerning on the shared font only
 * for each measuring or drawing call and restoring the font's own kerning afterwards. The size
 * follows the shown text at every update. Drawing puts the optional shadow first, then the outline
 * and the text, all scaled by the window's opacity.
 */
#include "dozelabel.h"

#include "dozefont.h"
#include "dozemanager.h"
#include "dozetextfit.h"

namespace DOZE {

Label::Label()
    : colourR(Manager::textColourR), colourG(Manager::textColourG),
      colourB(Manager::textColourB),
      shadowColour(Manager::textShadowColourR, Manager::textShadowColourG,
                   Manager::textShadowColourB, Manager::textShadowColourA)
{
    // The text's alpha is kept as the window's own opacity, so getOpacity scales every colour
    // drawn in draw.
    setOpacitySelf(Manager::textColourA);
    Window::setUseVirtCoordDim(false, false);
}

Label::~Label() = default;

template <class F>
void Label::withKerning(F f) const
{
    Font* font = getFont();
    if (!customKerning || !font) {
        f();
        return;
    }
    // The font is shared by every widget: put its own kerning back afterwards.
    const float fontKerning = font->getKerning();
    font->setKerning(kerning);
    f();
    font->setKerning(fontKerning);
}

void Label::setUseVirtCoordDim(bool, bool)
{
    // Any requested virtual size is ignored, because updateSelf sets the size in pixels from the
    // text.
    Window::setUseVirtCoordDim(false, false);
}

void Label::setColour(double r, double g, double b, double a)
{
    colourR = r;
    colourG = g;
    colourB = b;
    setOpacitySelf(a);
}

void Label::setShadow(bool on, int x, int y)
{
    shadow = on;
    shadowX = x;
    shadowY = y;
}

void Label::setShadowColour(double r, double g, double b, double a)
{
    shadowColour.setColour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                           static_cast<float>(a));
}

void Label::setCustomKerning(bool on, float newKerning)
{
    customKerning = on;
    kerning = newKerning;
}

std::string Label::getShownText() const
{
    // A largest width of 0 or less means no limit, and the text is shown whole.
    if (maxWidth <= 0)
        return text;
    std::string shown;
    withKerning([&] { shown = TextFit::shortened(*getFont(), text, maxWidth); });
    return shown;
}

int Label::getTextWidth() const
{
    const std::string shown = getShownText();
    int width = 0;
    withKerning([&] { width = getFont()->getStringWidth(shown); });
    return width;
}

void Label::updateSelf()
{
    // The label is sized to the shown text, which may be shortened, before the base update uses
    // that size.
    setPixWidth(getTextWidth());
    setPixHeight(getFont()->getHeightPix());
    Window::updateSelf();
}

void Label::draw()
{
    Manager::endBatchDraws();
    Font* font = getFont();
    const double opacity = getOpacity();
    const std::string shown = getShownText();
    withKerning([&] {
        if (shadow) {
            font->setColour(shadowColour.r, shadowColour.g, shadowColour.b,
                            shadowColour.a * opacity);
            font->drawStringFromLeft(shown, getLeft() + shadowX, getTop() + shadowY);
        }
        // Full alpha in the colour; the window's opacity is passed to the outline separately.
        const Colour colour(static_cast<float>(colourR), static_cast<float>(colourG),
                            static_cast<float>(colourB), 1.0f);
        // The outline chooses the offsets; each callback draws the shown text moved by (dx, dy).
        outline.draw(*font, colour, opacity, [&](int dx, int dy) {
            font->drawStringFromLeft(shown, getLeft() + dx, getTop() + dy);
        });
    });
    Window::draw();
}

} // namespace DOZE

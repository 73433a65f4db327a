#include "dozetextbox.h"

#include "dozefont.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozetextfit.h"

namespace DOZE {

namespace {
// Alignment codes of the font's multiline layout.
constexpr int LAYOUT_LEFT = 0;
constexpr int LAYOUT_RIGHT = 1;
constexpr int LAYOUT_CENTRE = 2;
} // namespace

TextBox::TextBox(int halign, int valign)
    : halign(halign), valign(valign),
      textColour(Manager::textColourR, Manager::textColourG, Manager::textColourB,
                 Manager::textColourA)
{
    const int fontHeight = getFont()->getHeightPix();
    setHorizontalStep(fontHeight);
    setArrowStep(fontHeight);
}

TextBox::~TextBox() = default;

void TextBox::setFont(Font* newFont)
{
    Scrollable::setFont(newFont);
}

void TextBox::setFont(int fontNumber)
{
    Scrollable::setFont(fontNumber);
}

void TextBox::messageMousePressed(int x, int y, int button)
{
    Scrollable::messageMousePressed(x, y, button);
}

void TextBox::messageCallback(DEvent& e)
{
    Scrollable::messageCallback(e);
}

void TextBox::setContentX(int x)
{
    Scrollable::setContentX(x);
}

void TextBox::setContentY(int y)
{
    const int lineHeight = getFontHeight();
    if (lineHeight <= 0) {
        Scrollable::setContentY(y);
        return;
    }
    Scrollable::setContentY(lineHeight * roundToInt(static_cast<double>(y) / lineHeight));
}

void TextBox::setText(const std::string& newText)
{
    text = newText;
    textChanged = true;
}

void TextBox::setTextAlign(int newHalign, int newValign)
{
    halign = newHalign;
    valign = newValign;
}

void TextBox::setVerticalSpacing(int pixels)
{
    verticalSpacing = pixels;
}

void TextBox::setKerning(float newKerning)
{
    kerning = newKerning;
}

void TextBox::setTextColour(float r, float g, float b, float a)
{
    textColour.setColour(r, g, b, a);
}

void TextBox::setTextShadow(bool on, int x, int y, float r, float g, float b, float a)
{
    textShadow = on;
    shadowX = x;
    shadowY = y;
    shadowColour.setColour(r, g, b, a);
}

int TextBox::getFontHeight() const
{
    return getFont()->getHeightPix() + verticalSpacing;
}

int TextBox::alignmentCode() const
{
    if (halign == ALIGN_CENTRE_TEXT)
        return LAYOUT_CENTRE;
    return halign == ALIGN_RIGHT_TEXT ? LAYOUT_RIGHT : LAYOUT_LEFT;
}

std::string TextBox::brokenWords(const std::string& shown) const
{
    const Font* font = getFont();
    return font != nullptr
               ? TextFit::withLongWordsBroken(*font, shown, getPixWidth(), maxLinesOfAWord)
               : shown;
}

const std::string& TextBox::wrappedText() const
{
    if (text != wrapped.from || getPixWidth() != wrapped.width || getFont() != wrapped.font ||
        maxLinesOfAWord != wrapped.maxLines)
        wrapped = {text, getPixWidth(), getFont(), maxLinesOfAWord, brokenWords(text)};
    return wrapped.lines;
}

int TextBox::heightOf(const std::string& lines) const
{
    return getFont()->getMultilineHeight(lines, getLeft(), getRight(), getTop(), alignmentCode(),
                                         kerning, static_cast<float>(getFontHeight()));
}

int TextBox::getWrappedHeight(const std::string& shown) const
{
    return heightOf(brokenWords(shown));
}

void TextBox::calcContentHeight() { setContentHeight(heightOf(wrappedText())); }

void TextBox::updateSelf()
{
    Window::updateSelf();
    textChanged = false;
    setContentWidth(0);
    calcContentHeight();
    updateScrollable();
}

void TextBox::drawText(int xOffset, int y, const Colour& colour) const
{
    Font* font = getFont();
    font->setColour(colour.r, colour.g, colour.b, colour.a * getOpacity());
    font->drawMultiline(wrappedText(), getLeft() + xOffset, getRight() + xOffset, y,
                        alignmentCode(), kerning, static_cast<float>(getFontHeight()));
}

int TextBox::getTextTop() const
{
    if (valign == ALIGN_CENTRE_TEXT)
        return getTop() + (getPixHeight() - getContentHeight()) / 2;
    return getTop();
}

void TextBox::draw()
{
    Scrollable::draw();
    Manager::endBatchDraws();
    const int y = getTextTop();
    if (textShadow)
        drawText(shadowX, y + shadowY, shadowColour);
    drawText(0, y, textColour);
}

} // namespace DOZE

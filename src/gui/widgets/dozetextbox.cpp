/*
 * Implements the word-wrapped, scrollable text box. setText only stores the text; each updateSelf
 * measures it, breaking long words through TextFit and caching the wrap per width, to set the
 * content height and decide whether the text is tall. A tall text wraps at the box width less the
 * scroll bar and is drawn cut to the view and offset by the scroll position; a short one is drawn
 * whole, at the top or centred. Drawing reads the tall flag left by the last calcContentHeight, so
 * that must run, through updateSelf or fitHeight, after the text, font or size change and before
 * draw.
 */
#include "dozetextbox.h"

#include <algorithm>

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

// Horizontal and arrow scroll steps are one font height, so each step moves one line of the font
// as set now (without vertical spacing); the text colour starts from the manager's text colour.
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

// With a 20-pixel line, 29 becomes 20 and 31 becomes 40; a zero or negative line height cannot be
// divided by, so y then passes unchanged.
void TextBox::setContentY(int y)
{
    const int lineHeight = getFontHeight();
    if (lineHeight <= 0) {
        Scrollable::setContentY(y);
        return;
    }
    Scrollable::setContentY(lineHeight * roundToInt(static_cast<double>(y) / lineHeight));
}

// The wrap and content height follow at the next updateSelf, which also clears textChanged.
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

// Without a font the text is returned as it stands, with no words broken.
std::string TextBox::brokenWords(const std::string& shown, int width) const
{
    const Font* font = getFont();
    return font != nullptr ? TextFit::withLongWordsBroken(*font, shown, width, maxLinesOfAWord)
                           : shown;
}

// Reads the tall flag from the last calcContentHeight.
int TextBox::lineWidth() const { return getPixWidth() - (tall ? getBarWidth() : 0); }

const std::string& TextBox::wrappedText(int width) const
{
    // One wrap at the box's width and one beside the scroll bar, so that a tall text, measured
    // at both every update, is not wrapped again.
    Wrapped& kept = wrapped[width < getPixWidth() ? 1 : 0];
    // A slot is rebuilt when any of text, width, font or word-line limit differs from what it was
    // made for; otherwise its stored wrap is returned by reference, valid until that slot is
    // rebuilt.
    if (text != kept.from || width != kept.width || getFont() != kept.font ||
        maxLinesOfAWord != kept.maxLines)
        kept = {text, width, getFont(), maxLinesOfAWord, brokenWords(text, width)};
    return kept.lines;
}

// Measured with the line height including vertical spacing as the line step, the same as drawText
// uses, so the height matches what draws.
int TextBox::heightOf(const std::string& lines, int width) const
{
    return getFont()->getMultilineHeight(lines, getLeft(), getLeft() + width, getTop(),
                                         alignmentCode(), kerning,
                                         static_cast<float>(getFontHeight()));
}

// Bypasses the cache, so any text can be measured without disturbing the box's own wraps.
int TextBox::getWrappedHeight(const std::string& shown) const
{
    return heightOf(brokenWords(shown, getPixWidth()), getPixWidth());
}

// With a 768-pixel screen and around at 200, the room is 768 - 32 - 200 = 536.
int TextBox::screenRoom(int around)
{
    return Manager::currentScreenHeight() - 2 * SCREEN_MARGIN - around;
}

bool TextBox::fitHeight(int wanted, int room, int inset)
{
    const int line = std::max(1, getFontHeight());
    const bool scrolls = wanted > room;
    setPixHeight(scrolls ? std::max(line, (room - inset) / line * line) : wanted);
    setContentY(0);
    calcContentHeight();
    return scrolls;
}

// Measures at the full width first; only when that overflows the box is it measured again at the
// narrower width beside the bar, where it may grow taller still.
void TextBox::calcContentHeight()
{
    const int width = getPixWidth();
    const int whole = heightOf(wrappedText(width), width);
    // A text taller than the box wraps beside the scroll bar it gets.
    tall = whole > getPixHeight();
    setContentHeight(tall ? heightOf(wrappedText(lineWidth()), lineWidth()) : whole);
}

// From setText until this update getTextChanged reports true. Content width 0 leaves nothing to
// scroll sideways, and the height is recalculated before updateScrollable runs.
void TextBox::updateSelf()
{
    Window::updateSelf();
    textChanged = false;
    setContentWidth(0);
    calcContentHeight();
    updateScrollable();
}

// Alpha is the colour's times the window's opacity. A tall text is cut to the rows from the box
// top to top plus view height, getTop() - y giving how far it has scrolled; otherwise the lines
// simply start at row y.
void TextBox::drawText(int xOffset, int y, const Colour& colour) const
{
    Font* font = getFont();
    font->setColour(colour.r, colour.g, colour.b, colour.a * getOpacity());
    const int left = getLeft() + xOffset;
    const int right = left + lineWidth();
    const auto lineHeight = static_cast<float>(getFontHeight());
    if (tall)
        font->drawMultilineClipped(wrappedText(lineWidth()), left, getTop(), right,
                                   getTop() + getViewHeight(), alignmentCode(), getTop() - y,
                                   kerning, lineHeight);
    else
        font->drawMultiline(wrappedText(lineWidth()), left, right, y, alignmentCode(), kerning,
                            lineHeight);
}

// A box 100 high with 60 pixels of content, centred, starts its text at top + 20.
int TextBox::getTextTop() const
{
    if (tall)
        return getTop() - getContentY();
    if (valign == ALIGN_CENTRE_TEXT)
        return getTop() + (getPixHeight() - getContentHeight()) / 2;
    return getTop();
}

// The frame's batched draws are flushed first so the text lands over them; the shadow goes first,
// shifted by its offsets, so the text covers it.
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

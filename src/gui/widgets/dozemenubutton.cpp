/*
 * Sizes a menu button to its text and check mark and draws it with one of four colour sets (back,
 * edge, text), chosen by the button's state. Changing the text or the check state resizes the
 * button when auto size is on. Drawing fills the back, draws a two-pixel edge as two nested
 * rectangles, and writes the text either inset from the left or centred, with the check mark
 * hanging before it.
 */
#include "dozemenubutton.h"

#include "dozefont.h"
#include "dozeshapes.h"

namespace DOZE {

namespace {
const Colour WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Colour BLACK(0.0f, 0.0f, 0.0f, 1.0f);
const Colour NAVY(0.0f, 0.0f, 0.3f, 1.0f);
const Colour GREY(0.5f, 0.5f, 0.5f, 1.0f);
} // namespace

// Entries are indexed by the STATE_ constants, so their order must be up, down, over, disabled.
MenuButton::MenuButton()
    : looks{{
          {WHITE, WHITE, BLACK}, // up
          {NAVY, NAVY, WHITE},   // down
          {NAVY, NAVY, WHITE},   // over
          {WHITE, WHITE, GREY},  // disabled
      }}
{
}

MenuButton::~MenuButton() = default;

void MenuButton::setText(const std::string& newText)
{
    text = newText;
    calcAutoSize();
}

void MenuButton::setChecked(bool on)
{
    checked = on;
    calcAutoSize();
}

void MenuButton::setUpBackColour(float r, float g, float b, float a)
{
    looks[STATE_UP].back.setColour(r, g, b, a);
}

void MenuButton::setUpEdgeColour(float r, float g, float b, float a)
{
    looks[STATE_UP].edge.setColour(r, g, b, a);
}

void MenuButton::setUpTextColour(float r, float g, float b, float a)
{
    looks[STATE_UP].text.setColour(r, g, b, a);
}

void MenuButton::setDownBackColour(float r, float g, float b, float a)
{
    looks[STATE_DOWN].back.setColour(r, g, b, a);
}

void MenuButton::setDownEdgeColour(float r, float g, float b, float a)
{
    looks[STATE_DOWN].edge.setColour(r, g, b, a);
}

void MenuButton::setDownTextColour(float r, float g, float b, float a)
{
    looks[STATE_DOWN].text.setColour(r, g, b, a);
}

void MenuButton::setOverBackColour(float r, float g, float b, float a)
{
    looks[STATE_OVER].back.setColour(r, g, b, a);
}

void MenuButton::setOverEdgeColour(float r, float g, float b, float a)
{
    looks[STATE_OVER].edge.setColour(r, g, b, a);
}

void MenuButton::setOverTextColour(float r, float g, float b, float a)
{
    looks[STATE_OVER].text.setColour(r, g, b, a);
}

void MenuButton::setDisabledBackColour(float r, float g, float b, float a)
{
    looks[STATE_DISABLED].back.setColour(r, g, b, a);
}

void MenuButton::setDisabledEdgeColour(float r, float g, float b, float a)
{
    looks[STATE_DISABLED].edge.setColour(r, g, b, a);
}

void MenuButton::setDisabledTextColour(float r, float g, float b, float a)
{
    looks[STATE_DISABLED].text.setColour(r, g, b, a);
}

int MenuButton::getNaturalButtonWidth() const
{
    // The width always allows for the check mark, checked or not, so checking never changes the
    // button's width.
    return getFont()->getStringWidth(text + checkMark) + WIDTH_MARGIN;
}

void MenuButton::calcAutoSize()
{
    // Without auto size, the width and height set by the caller are kept.
    if (!autoSize)
        return;
    setPixWidth(getNaturalButtonWidth());
    setPixHeight(getFont()->getHeightPix());
}

void MenuButton::draw()
{
    const int state = getState();
    // Any other state draws no button, only the children.
    if (state >= STATE_UP && state <= STATE_DISABLED) {
        const Look& look = looks[state];
        const double opacity = getOpacity();
        const int L = getLeft(), R = getRight(), T = getTop(), B = getBottom();
        Shapes* shapes = Shapes::instance();
        shapes->drawFillRect(nullptr, L, T, R, B, look.back.r, look.back.g, look.back.b,
                             look.back.a * opacity);
        for (int inset = 0; inset < 2; ++inset)
            shapes->drawRectEdge(nullptr, L + inset, T + inset, R - inset, B - inset,
                                 look.edge.r, look.edge.g, look.edge.b, look.edge.a * opacity);

        Font* font = getFont();
        // Centring uses the text without the mark. Example: width 60 and text 40 wide give x = L +
        // 10; a checked mark 8 wide then starts at L + 2, leaving the text at L + 10.
        int x = leftAlign ? L + TEXT_INSET : L + (getPixWidth() - font->getStringWidth(text)) / 2;
        std::string shown = text;
        if (checked) {
            // The mark hangs before the text, which stays where it is.
            shown = checkMark + text;
            x -= font->getStringWidth(checkMark);
        }
        font->setColour(look.text.r, look.text.g, look.text.b, look.text.a * opacity);
        // Vertically centred; with auto size the height equals the font height, so the offset is
        // 0.
        font->drawStringFromLeft(shown, x, T + (getPixHeight() - font->getHeightPix()) / 2);
    }
    Window::draw();
}

} // namespace DOZE

/*
 * Implements the labelled push button. The constructor takes each state's cells, tint, the font
 * and the height from one of two fixed skins, finding cells by name in the image-map registry.
 * draw paints the current state's picture, three-part while threePartDrawing holds and nine-part
 * otherwise, then the label and icon placed by layoutLabel, whose offsets change when the button
 * is down, then the children. The three-part path sets the side insets from the caps' widths as it
 * draws. getTextWidth, getTextHeight and getLabelArea measure by the same layout, so callers can
 * place things against the label as drawn.
 */
#include "dozetextbutton.h"

#include "dozecelltiles.h"
#include "dozefont.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"

#include <algorithm>

namespace DOZE {

// The Parts array goes straight to CellTiles::frame, so its frame parts must have CellTiles'
// indices, with the centre right after them.
static_assert(static_cast<int>(TextButton::LEFT_EDGE) == CellTiles::LEFT_EDGE &&
                  static_cast<int>(TextButton::CENTRE) == CellTiles::NUM_FRAME_PARTS,
              "a button's parts begin with the frame parts");

namespace {

struct StateCells {
    const char* left;
    const char* fill;
    const char* right;
};

// What one button type fixes: cells and tint per state, font number, height, and the label's pixel
// offsets up and down.
struct Skin {
    // Up, down, over and disabled state.
    StateCells cells[4];
    Colour colours[4];
    int font;
    int height;
    int textOffsetX, textOffsetY;
    int downTextOffsetX, downTextOffsetY;
    bool textShadow;
};

const StateCells NORMAL_CELLS = {"gui_button_left", "gui_button_fill", "gui_button_right"};
const StateCells SMALL_UP_CELLS = {"gui_small_button_up_left", "gui_small_button_up_fill",
                                   "gui_small_button_up_right"};

// NORMAL uses the same cells in every state and tells states apart by tint alone (grey when down,
// 0.7 alpha when disabled); SMALL has its own down and over cells and reuses the up cells when
// disabled.
const Skin SKINS[] = {
    // NORMAL
    {{NORMAL_CELLS, NORMAL_CELLS, NORMAL_CELLS, NORMAL_CELLS},
     {Colour(1.0f, 1.0f, 1.0f, 1.0f), Colour(0.8f, 0.8f, 0.8f, 1.0f),
      Colour(1.0f, 1.0f, 1.0f, 1.0f), Colour(1.0f, 1.0f, 1.0f, 0.7f)},
     10, 100, -5, -6, -5, -6, false},
    // SMALL
    {{SMALL_UP_CELLS,
      {"gui_small_button_down_left", "gui_small_button_down_fill",
       "gui_small_button_down_right"},
      {"gui_small_button_over_left", "gui_small_button_over_fill",
       "gui_small_button_over_right"},
      SMALL_UP_CELLS},
     {Colour(1.0f, 1.0f, 1.0f, 1.0f), Colour(1.0f, 1.0f, 1.0f, 1.0f),
      Colour(1.0f, 1.0f, 1.0f, 1.0f), Colour(1.0f, 1.0f, 1.0f, 0.7f)},
     9, 36, 0, 1, 1, 2, true},
};

// Any type other than SMALL gets the NORMAL skin, so an unknown type still reads inside the table.
const Skin& skinOf(int buttonType)
{
    return SKINS[buttonType == TextButton::SMALL ? 1 : 0];
}

// Alignment code and spacing of the wrapped label.
constexpr int LAYOUT_CENTRE = 2;
constexpr float MULTILINE_SPACING = 1.0f;
constexpr float FONT_LINE_HEIGHT = -1.0f;
// Pixels between the icon and the label text.
constexpr int ICON_GAP = 5;
// The fill is cut at the caps only, never above or below.
constexpr int NO_CLIP_MARGIN = 100;


} // namespace

// The loop indexes the four-entry skin arrays by state value, which needs STATE_UP to
// STATE_DISABLED to be exactly those four indices. The setPixHeight call resolves to this class's
// own override.
TextButton::TextButton(int buttonType) : buttonType(buttonType)
{
    const Skin& skin = skinOf(buttonType);
    for (int state = STATE_UP; state <= STATE_DISABLED; ++state) {
        const StateCells& cells = skin.cells[state];
        setStateGraphics(state, cells.left, cells.fill, cells.right);
        colours[state] = skin.colours[state];
    }
    setFont(skin.font);
    setPixHeight(skin.height);
}

TextButton::~TextButton() = default;

// Any height asked for, by layout code or otherwise, becomes the skin's: 100 for NORMAL, 36 for
// SMALL.
void TextButton::setPixHeight(int)
{
    Button::setPixHeight(skinOf(buttonType).height);
}

// Fills only the left edge, centre and right edge slots; the corner and top and bottom edge slots
// keep what they hold, null as parts is value-initialised. The pointers are the registry's and are
// not owned here.
void TextButton::setStateGraphics(int state, const std::string& left, const std::string& fill,
                                  const std::string& right)
{
    const ImageMaps* maps = ImageMaps::instance();
    Parts& stateParts = parts[state];
    stateParts[LEFT_EDGE] = maps->getPair(left);
    stateParts[CENTRE] = maps->getPair(fill);
    stateParts[RIGHT_EDGE] = maps->getPair(right);
}

void TextButton::setUpGraphics(const std::string& left, const std::string& fill,
                               const std::string& right)
{
    setStateGraphics(STATE_UP, left, fill, right);
}

void TextButton::setDownGraphics(const std::string& left, const std::string& fill,
                                 const std::string& right)
{
    setStateGraphics(STATE_DOWN, left, fill, right);
}

void TextButton::setOverGraphics(const std::string& left, const std::string& fill,
                                 const std::string& right)
{
    setStateGraphics(STATE_OVER, left, fill, right);
}

void TextButton::setDisabledGraphics(const std::string& left, const std::string& fill,
                                     const std::string& right)
{
    setStateGraphics(STATE_DISABLED, left, fill, right);
}

void TextButton::setDrawUsingMultiline(bool multiline)
{
    drawUsingMultiline = multiline;
}

// Keeps the pair's image map and cell, not the pair, so the pair itself need not outlive the call;
// null clears the map and sets the cell to -1.
void TextButton::setIconCellPair(const ImageMapCellPair* pair)
{
    iconImageMap = pair ? pair->imageMap : nullptr;
    iconCell = pair ? pair->cell : -1;
}

void TextButton::setIconImageMap(ImageMap* imageMap)
{
    iconImageMap = imageMap;
}

void TextButton::setIconImageMapCell(int cell)
{
    iconCell = cell;
}

// Sets insetLeft and insetRight as it draws, which the nine-part path then reads. Colour is opaque
// and alpha is applied apart, as opacity times a. A 200-wide button with 11- and 12-pixel caps
// tiles 177 pixels of fill between them.
void TextButton::drawButtonFromParts(const ImageMapCellPair* leftCap,
                                     const ImageMapCellPair* fill,
                                     const ImageMapCellPair* rightCap, int left, int top,
                                     int right, int bottom, double r, double g, double b,
                                     double a)
{
    using namespace CellTiles;
    insetLeft = width(leftCap);
    insetRight = width(rightCap);
    const Colour opaqueTint = CellTiles::tint(r, g, b, 1.0);
    const float alpha = static_cast<float>(getOpacity() * a);
    const int fillLeft = left + insetLeft;
    const int fillRight = right - insetRight;
    tile(fill, fillLeft, top, ACROSS, fillRight - fillLeft,
         {fillLeft, top - NO_CLIP_MARGIN, fillRight, bottom + NO_CLIP_MARGIN}, opaqueTint, alpha);
    blit(leftCap, left, top, opaqueTint, alpha);
    blit(rightCap, right - insetRight, top, opaqueTint, alpha);
}

// Here a goes into the tint itself and the alpha is the window's opacity alone. The centre fills
// the rectangle inside the four insets, then the frame is drawn around the whole rectangle over
// it.
void TextButton::drawButtonFromParts(const Parts& p, int left, int top, int right, int bottom,
                                     double r, double g, double b, double a)
{
    using namespace CellTiles;
    const Colour tint = CellTiles::tint(r, g, b, a);
    const float alpha = static_cast<float>(getOpacity());
    fill(p[CENTRE], {left + insetLeft, top + insetTop, right - insetRight, bottom - insetBottom},
         tint, alpha);

    frame(p.data(), {left, top, right, bottom}, tint, alpha);
}

// Only a pressed button tints its label, with the skin's down colour; every other state passes a
// default Colour.
void TextButton::draw()
{
    drawPicture();
    drawLabel(getState() == STATE_DOWN ? colours[STATE_DOWN] : Colour());
    Window::draw();
}

// A state outside up to disabled draws nothing, keeping the indices of colours and parts in range.
void TextButton::drawPicture()
{
    const int state = getState();
    if (state < STATE_UP || state > STATE_DISABLED)
        return;
    const Colour& c = colours[state];
    const Parts& p = parts[state];
    if (threePartDrawing)
        drawButtonFromParts(p[LEFT_EDGE], p[CENTRE], p[RIGHT_EDGE], getLeft(), getTop(),
                            getRight(), getBottom(), c.r, c.g, c.b, c.a);
    else
        drawButtonFromParts(p, getLeft(), getTop(), getRight(), getBottom(), c.r, c.g, c.b, c.a);
}

// Multiline: the wrapped text's width between the button's edges, with no icon. One line: the text
// width plus the icon's cell width and the gap. The image map's cell is set first because its size
// is that of its current cell.
int TextButton::getTextWidth() const
{
    Font* font = getFont();
    if (drawUsingMultiline)
        return font->getMultilineWidth(text, getLeft(), getRight(), getTop(), LAYOUT_CENTRE,
                                       MULTILINE_SPACING, FONT_LINE_HEIGHT);
    int iconWidth = 0;
    if (iconImageMap) {
        iconImageMap->setCell(iconCell);
        iconWidth = iconImageMap->getCellWidth() + ICON_GAP;
    }
    return font->getStringWidth(text) + iconWidth;
}

// One font line unless multiline, where it is the wrapped text's height.
int TextButton::getTextHeight() const
{
    Font* font = getFont();
    return drawUsingMultiline
               ? font->getMultilineHeight(text, getLeft(), getRight(), getTop(), LAYOUT_CENTRE,
                                          MULTILINE_SPACING, FONT_LINE_HEIGHT)
               : font->getHeightPix();
}

// Text and icon are centred as a pair; both shift by twice the skin offset across, the text alone
// by once. NORMAL, 300 wide, text 100, icon 40: half is (300 - 140 - 5) / 2 = 77, icon at left +
// 67, text at left + 112; without the icon the text is at left + 95. With a 30-pixel font the text
// row is top + 35 - 1 - 6 = top + 28.
TextButton::LabelLayout TextButton::layoutLabel() const
{
    const Skin& skin = skinOf(buttonType);
    const bool down = getState() == STATE_DOWN;
    const int ox = down ? skin.downTextOffsetX : skin.textOffsetX;
    const int oy = down ? skin.downTextOffsetY : skin.textOffsetY;
    const int left = getLeft();
    const int top = getTop();
    const int width = getPixWidth();
    const int height = getPixHeight();

    Font* font = getFont();
    const int textWidth = font->getStringWidth(text);
    LabelLayout layout;
    int baseX = left + (width - textWidth) / 2;
    if (iconImageMap) {
        iconImageMap->setCell(iconCell);
        layout.iconWidth = iconImageMap->getCellWidth();
        layout.iconHeight = iconImageMap->getCellHeight();
        const int half = (width - (textWidth + layout.iconWidth) - ICON_GAP) / 2;
        layout.iconX = left + 2 * ox + half;
        layout.iconY = top + 2 * oy + (height - layout.iconHeight) / 2;
        baseX = left + ox + half + layout.iconWidth + ICON_GAP;
    }
    layout.textX = baseX + ox;
    layout.textY = top + (height - font->getHeightPix()) / 2 - 1 + oy;
    return layout;
}

// Multiline: the wrapped block centred both ways. One line: the text's box from layoutLabel, its
// left, top and bottom widened to take in the icon while the right stays the text's, then one
// pixel up and left for the SMALL skin, whose shadow draws at -1, -1.
CellTiles::Clip TextButton::getLabelArea() const
{
    Font* font = getFont();
    if (drawUsingMultiline) {
        const int width = getTextWidth();
        const int height = getTextHeight();
        const int left = getLeft() + (getPixWidth() - width) / 2;
        const int top = (getTop() + getBottom()) / 2 - height / 2;
        return {left, top, left + width, top + height};
    }
    const LabelLayout layout = layoutLabel();
    CellTiles::Clip area{layout.textX, layout.textY, layout.textX + font->getStringWidth(text),
                         layout.textY + font->getHeightPix()};
    if (iconImageMap) {
        area.x1 = std::min(area.x1, layout.iconX);
        area.y1 = std::min(area.y1, layout.iconY);
        area.y2 = std::max(area.y2, layout.iconY + layout.iconHeight);
    }
    if (skinOf(buttonType).textShadow) {
        --area.x1;
        --area.y1;
    }
    return area;
}

// The icon is drawn white with the window's opacity, and batched draws are flushed so the text
// lands over picture and icon. Colours are the manager's button text colours times the tint; alpha
// is also times opacity, and halved when disabled. The shadow uses the one-line position;
// multiline text starts at the label area's top and wraps between the button's edges.
void TextButton::drawLabel(const Colour& tint) const
{
    const Skin& skin = skinOf(buttonType);
    const float opacity = static_cast<float>(getOpacity());
    const LabelLayout layout = layoutLabel();
    if (iconImageMap) {
        iconImageMap->setCell(iconCell);
        iconImageMap->setBlitColourWhite();
        iconImageMap->blitAlphaRectFx(layout.iconX, layout.iconY, 0.0f, 1.0f, opacity, false,
                                      false);
    }
    Manager::endBatchDraws();
    const float disabledFactor = getState() == STATE_DISABLED ? 0.5f : 1.0f;

    Font* font = getFont();
    if (skin.textShadow) {
        font->setColour(Manager::buttonTextShadowColourR * tint.r,
                        Manager::buttonTextShadowColourG * tint.g,
                        Manager::buttonTextShadowColourB * tint.b,
                        Manager::buttonTextShadowColourA * opacity * tint.a * disabledFactor);
        font->drawStringFromLeft(text, layout.textX - 1, layout.textY - 1);
    }
    font->setColour(Manager::buttonTextColourR * tint.r, Manager::buttonTextColourG * tint.g,
                    Manager::buttonTextColourB * tint.b,
                    Manager::buttonTextColourA * opacity * tint.a * disabledFactor);
    if (drawUsingMultiline) {
        const CellTiles::Clip area = getLabelArea();
        font->drawMultiline(text, getLeft(), getRight(), area.y1, LAYOUT_CENTRE,
                            MULTILINE_SPACING, FONT_LINE_HEIGHT);
    } else {
        font->drawStringFromLeft(text, layout.textX, layout.textY);
    }
}

} // namespace DOZE

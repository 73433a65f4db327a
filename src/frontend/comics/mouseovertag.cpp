/*
 * Draws a text tag framed by eight image-map pieces: corners placed once, edges tiled between
 * them, and a tinted fill inside. setText sizes the content, and the position setters decide
 * whether target() returns a screen point or converts a world point through the view window. draw
 * then shifts that target so the frame stays on screen, lays out and draws frame, fill and text,
 * and records the frame's left and right extent.
 */
#include "mouseovertag.h"

#include "dozefont.h"
#include "dozefonts.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemath.h"
#include "dozeshapes.h"
#include "dozewindow.h"
#include "options.h"

#include <algorithm>

namespace {

const char* const PIECE_NAMES[MouseOverTag::NUM_PIECES] = {
    "mouseovertag_topleft",     "mouseovertag_top",    "mouseovertag_topright",  "mouseovertag_right",
    "mouseovertag_bottomright", "mouseovertag_bottom", "mouseovertag_bottomleft", "mouseovertag_left",
};
constexpr int TEXT_FONT = 3;
// Beyond any screen: the clip edge that leaves the other direction free.
constexpr int FAR_EDGE = 2000;

DOZE::Font* textFont() { return DOZE::Fonts::instance()->getFont(TEXT_FONT); }

} // namespace

MouseOverTag::MouseOverTag(DOZE::Window* worldView)
    : worldView(worldView)
{
    for (int i = 0; i < NUM_PIECES; ++i)
        pieces[i] = DOZE::ImageMaps::instance()->getPair(PIECE_NAMES[i]);
}

void MouseOverTag::setText(const std::string& newText)
{
    text = newText;
    // Reset first, so a shorter text shrinks the box back; empty text or a missing font leaves 50
    // x 20.
    contentWidth = DEFAULT_CONTENT_WIDTH;
    contentHeight = DEFAULT_CONTENT_HEIGHT;
    DOZE::Font* font = textFont();
    if (font != nullptr && !text.empty()) {
        // Never below the defaults: a 30-pixel text keeps width 50, and an 80-pixel one gives 80.
        contentWidth = std::max(contentWidth, font->getStringWidth(text));
        contentHeight = std::max(contentHeight, font->getHeightPix());
    }
}

void MouseOverTag::setDesiredWorldPos(const DOZE::Vector2d& pos)
{
    desiredWorldPos = pos;
    useScreenPos = false;
}

void MouseOverTag::setDesiredScreenPos(const DOZE::Vector2d& pos)
{
    desiredScreenPos = pos;
    useScreenPos = true;
}

void MouseOverTag::setColour(float r, float g, float b, float a)
{
    tint[0] = r;
    tint[1] = g;
    tint[2] = b;
    tint[3] = a;
}

bool MouseOverTag::hasFramePieces() const
{
    return std::all_of(std::begin(pieces), std::end(pieces),
                       [](const DOZE::ImageMapCellPair* pair) { return pair != nullptr && pair->imageMap != nullptr; });
}

int MouseOverTag::getWidth() const { return margins.left + contentWidth + margins.right; }

int MouseOverTag::getHeight() const { return margins.top + contentHeight + margins.bottom; }

DOZE::Vector2d MouseOverTag::target() const
{
    // The screen target is used when it was set last, or when no view can convert world units.
    if (useScreenPos || worldView == nullptr)
        return desiredScreenPos;
    return DOZE::Vector2d(worldView->spriteToScreenXDouble(desiredWorldPos.x),
                          worldView->spriteToScreenYDouble(desiredWorldPos.y));
}

void MouseOverTag::drawPiece(Piece piece, int x, int y, float alpha)
{
    DOZE::ImageMap* map = pieces[piece]->imageMap;
    pieces[piece]->setCell();
    map->setBlitColour(tint[0], tint[1], tint[2], tint[3]);
    map->blitAlphaRectFx(x, y, 0.0f, 1.0f, alpha, false, false);
}

// n + 1 tiles from `from` in steps of the tile's size, clipped at `to`; across: along x at
// y = fixed, else along y at x = fixed.
void MouseOverTag::drawTiles(Piece piece, int from, int to, int fixed, bool across, float alpha)
{
    DOZE::ImageMap* map = pieces[piece]->imageMap;
    pieces[piece]->setCell();
    // At least 1, so a zero-sized cell cannot divide by zero.
    const int step = std::max(1, across ? map->getCellWidth() : map->getCellHeight());
    // E.g. from 10 to 45 with 16-pixel cells: n = 2, tiles at 10, 26 and 42, and the clip cuts the
    // last one at 45.
    const int n = (to - from) / step;
    map->setClip(true, 0, 0, across ? to : FAR_EDGE, across ? FAR_EDGE : to);
    for (int i = 0; i <= n; ++i) {
        const int at = from + i * step;
        drawPiece(piece, across ? at : fixed, across ? fixed : at, alpha);
    }
    // The clip is turned off again so later blits of this map are not cut.
    map->setClip(false, 0, 0, 0, 0);
}

void MouseOverTag::draw(float opacity)
{
    if (!isShown || !hasFramePieces())
        return;
    const float alpha = backOpacityMult * opacity;
    pieces[TOP_LEFT]->setCell();
    const int wTL = pieces[TOP_LEFT]->imageMap->getCellWidth();
    const int hTL = pieces[TOP_LEFT]->imageMap->getCellHeight();
    pieces[BOTTOM_RIGHT]->setCell();
    const int wBR = pieces[BOTTOM_RIGHT]->imageMap->getCellWidth();
    const int hBR = pieces[BOTTOM_RIGHT]->imageMap->getCellHeight();
    const int cw = contentWidth;
    const int ch = contentHeight;
    const Options* options = Options::instance();

    // Kept on the screen.
    DOZE::Vector2d t = target();
    const int rx0 = DOZE::roundToInt(t.x);
    const int ry0 = DOZE::roundToInt(t.y);
    const int left0 = rx0 - cw / 2;
    // This is the same value as xL below, taken from the unshifted target; a negative edge moves
    // the target right by that much. E.g. target x 20, content 50, 10-pixel corner: left0 = -5,
    // edge = -5 - (10 - 7 + 3) = -11, so x becomes 31.
    const int leftEdge = left0 - (wTL - insets.left + margins.left);
    if (leftEdge < 0)
        t.x -= leftEdge;
    const int rightEdge = left0 + cw + (margins.right - insets.right) + wBR;
    if (rightEdge > options->getWidth())
        t.x -= rightEdge - options->getWidth();
    const int topEdge = ry0 - (insets.bottom - margins.bottom) + (insets.top - margins.top - hTL) - ch;
    if (topEdge < 0)
        t.y -= topEdge;
    // The bottom of the bottom row, which is yB plus its cell height.
    const int bottomEdge = ry0 - 2 * (insets.bottom - margins.bottom) + hBR;
    if (bottomEdge > options->getHeight())
        t.y -= bottomEdge - options->getHeight();

    const int rx = DOZE::roundToInt(t.x);
    const int ry = DOZE::roundToInt(t.y);
    const int left = rx - cw / 2;
    const int xL = left - wTL + insets.left - margins.left;
    const int xI = xL + wTL;
    const int xR = left + cw + margins.right - insets.right;
    const int yT = ry - (insets.bottom - margins.bottom) + (insets.top - margins.top - hTL) - ch;
    const int yI = yT + hTL;
    // With the default insets and margins, the bottom row starts 8 pixels above the target, so the
    // box sits above the point.
    const int yB = ry - 2 * (insets.bottom - margins.bottom);
    drawnLeft = xL;
    drawnRight = xR + wBR;

    // Corners are drawn once; the edge tiles run from the end of the top-left cell to the start of
    // the right column or bottom row.
    drawPiece(TOP_LEFT, xL, yT, alpha);
    drawTiles(TOP, xI, xR, yT, true, alpha);
    drawPiece(TOP_RIGHT, xR, yT, alpha);
    drawTiles(RIGHT, yI, yB, xR, false, alpha);
    drawPiece(BOTTOM_RIGHT, xR, yB, alpha);
    drawTiles(BOTTOM, xI, xR, yB, true, alpha);
    drawPiece(BOTTOM_LEFT, xL, yB, alpha);
    drawTiles(LEFT, yI, yB, xL, false, alpha);
    // The tint is reset to white on every piece's map afterwards, so it does not carry into other
    // draws of those maps.
    for (DOZE::ImageMapCellPair* pair : pieces)
        pair->imageMap->setBlitColourWhite();
    // The fill covers the inner rectangle between the corner cells, with its colour scaled by the
    // tint and faded like the frame.
    DOZE::Shapes::instance()->drawFillRect(nullptr, xI, yI, xR, yB, backColour[0] * tint[0], backColour[1] * tint[1],
                                           backColour[2] * tint[2], alpha * backColour[3] * tint[3]);

    DOZE::Font* font = textFont();
    if (font == nullptr || text.empty())
        return;
    // Text is black at the caller's opacity alone, not scaled by backOpacityMult or the tint.
    font->setColour(0.0, 0.0, 0.0, opacity);
    font->drawStringFromLeft(text, left, ry - (insets.bottom - margins.bottom) - ch);
}

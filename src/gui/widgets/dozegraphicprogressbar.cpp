/*
 * Draws a progress bar from two three-piece images, a background across the whole window and a bar
 * getBarWidth pixels long starting at an offset, each with its own colour. The pieces are looked
 * up by name once, when the bar is built; a name the registry lacks leaves that piece null, and
 * drawGraphicBar then skips that whole image. Each image puts its left and right end cells at the
 * two ends and tiles the middle cell between them under a clip; when the span is shorter than both
 * ends together, the ends are cropped to meet instead.
 */
#include "dozegraphicprogressbar.h"

#include <algorithm>

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"

namespace DOZE {

namespace {

// Clip rectangles cut rows only along them.
constexpr int CLIP_BOTTOM = 10000;
constexpr int MAX_END_WIDTH = 1000;

const ImageMapCellPair* lookUp(const std::string& name)
{
    const ImageMaps* maps = ImageMaps::instance();
    // The check comes first, so an unknown name gives null, which drawGraphicBar treats as no
    // image.
    return maps->pairExists(name) ? maps->getPair(name) : nullptr;
}

// Selects the piece's cell, tints it and returns its map.
ImageMap* prepare(const ImageMapCellPair* piece, float r, float g, float b, float a)
{
    piece->setCell();
    piece->imageMap->setBlitColour(r, g, b, a);
    return piece->imageMap;
}

} // namespace

// Each name is resolved here, once; pairs added to the registry later are not seen.
GraphicProgressBar::GraphicProgressBar(const std::string& barLeftName,
                                       const std::string& barMiddleName,
                                       const std::string& barRightName,
                                       const std::string& backLeftName,
                                       const std::string& backMiddleName,
                                       const std::string& backRightName, int barOffsetX,
                                       int barOffsetY, int barWidthAdjustment)
    : barLeft(lookUp(barLeftName)), barMiddle(lookUp(barMiddleName)),
      barRight(lookUp(barRightName)), backLeft(lookUp(backLeftName)),
      backMiddle(lookUp(backMiddleName)), backRight(lookUp(backRightName)),
      barOffsetX(barOffsetX), barOffsetY(barOffsetY), barWidthAdjustment(barWidthAdjustment)
{
}

GraphicProgressBar::~GraphicProgressBar() = default;

int GraphicProgressBar::getMaxBarWidth() const
{
    // The full bar width: window width less the offset, plus the adjustment. E.g. width 200,
    // offset 6 and adjustment −12 give 182.
    return getPixWidth() - barOffsetX + barWidthAdjustment;
}

void GraphicProgressBar::setBarColour(float r, float g, float b, float a)
{
    barColour.setColour(r, g, b, a);
}

void GraphicProgressBar::setBackColour(float r, float g, float b, float a)
{
    backColour.setColour(r, g, b, a);
}

void GraphicProgressBar::drawGraphicBar(int x1, int x2, int y, const ImageMapCellPair* left,
                                        const ImageMapCellPair* middle,
                                        const ImageMapCellPair* right, float r, float g,
                                        float b, float a)
{
    // A missing piece or map skips the whole image, so none of its three parts is drawn.
    for (const ImageMapCellPair* piece : {left, middle, right})
        if (!piece || !piece->imageMap)
            return;
    // The colour's alpha is scaled by the window's opacity.
    const float alpha = a * static_cast<float>(getOpacity());
    ImageMap* leftMap = prepare(left, r, g, b, alpha);
    const int leftWidth = leftMap->getCellWidth();
    const int rightWidth = prepare(right, r, g, b, alpha)->getCellWidth();
    const int length = x2 - x1;

    // Both ends fit: e.g. ends of 8 and 8 pixels over a span of 100 leave 84 for the middle.
    if (leftWidth + rightWidth <= length) {
        ImageMap* middleMap = prepare(middle, r, g, b, alpha);
        const int middleWidth = middleMap->getCellWidth();
        const int middleLeft = x1 + leftWidth;
        const int middleRight = x2 - rightWidth;
        if (middleWidth > 0) {
            middleMap->setClip(true, middleLeft, 0, middleRight, CLIP_BOTTOM);
            // One copy beyond the whole count covers the remainder, and the clip cuts off whatever
            // runs past middleRight. E.g. 84 pixels of a 10-wide cell: 9 copies, with the last
            // clipped to 4 pixels.
            const int copies = (middleRight - middleLeft) / middleWidth + 1;
            for (int i = 0; i < copies; ++i)
                middleMap->blitAlphaRect(middleLeft + i * middleWidth, y, false, false);
            middleMap->setClip(false, 0, 0, 0, 0);
        }
        // Each end is prepared again because preparing the middle may have selected another cell
        // on a map the pieces share.
        prepare(left, r, g, b, alpha)->blitAlphaRect(x1, y, false, false);
        // The right end starts where the middle ends, so its right edge lies at x2.
        prepare(right, r, g, b, alpha)->blitAlphaRect(middleRight, y, false, false);
        return;
    }

    // Too short for both ends: each end gives up half of the shortfall.
    const int over = leftWidth + rightWidth - length;
    // The shortfall is split between the ends: e.g. ends of 8 and 8 over 11 pixels give over 5, so
    // the left end shows 8 − 2 = 6 and the right end 8 − 3 = 5, meeting at x1 + 6.
    const int leftShown = std::clamp(leftWidth - over / 2, 0, MAX_END_WIDTH);
    const int rightShown = std::clamp(rightWidth - over + over / 2, 0, MAX_END_WIDTH);
    const int meet = x1 + leftShown;
    ImageMap* map = prepare(left, r, g, b, alpha);
    map->setClip(true, x1, y, meet, CLIP_BOTTOM);
    map->blitAlphaRect(x1, y, false, false);
    map->setClip(false, 0, 0, 0, 0);
    map = prepare(right, r, g, b, alpha);
    map->setClip(true, meet, y, meet + rightShown, CLIP_BOTTOM);
    // The right end is placed so that its right edge lands at meet + rightShown, and the clip
    // keeps only its rightmost rightShown pixels.
    map->blitAlphaRect(meet + rightShown - rightWidth, y, false, false);
    map->setClip(false, 0, 0, 0, 0);
}

void GraphicProgressBar::draw()
{
    const int left = getLeft();
    const int top = getTop();
    drawGraphicBar(left, getRight(), top, backLeft, backMiddle, backRight, backColour.r,
                   backColour.g, backColour.b, backColour.a);
    const int barX = left + barOffsetX;
    // The bar is drawn after the background, so it lies on top, and its top edge sits barOffsetY
    // pixels below the window's top.
    drawGraphicBar(barX, barX + getBarWidth(), top + barOffsetY, barLeft, barMiddle, barRight,
                   barColour.r, barColour.g, barColour.b, barColour.a);
    // Children draw last, over both images.
    Window::draw();
}

} // namespace DOZE

/*
 * Draws image-map cells singly, as clipped runs, as filled areas and as eight-part frames. Every
 * helper goes through select, which picks the pair's cell on its shared map before any size is
 * read or any cell is drawn. blit turns the map's clip off, and tile turns it on for its run and
 * off again, so a clip does not carry from one call to the next. fill stacks tile runs row by row,
 * and frame combines four blits with four tile runs.
 */
#include "dozecelltiles.h"

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"

namespace DOZE {
namespace CellTiles {

Colour tint(double r, double g, double b, double a)
{
    return Colour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                  static_cast<float>(a));
}

ImageMap* select(const ImageMapCellPair* pair)
{
    if (!pair || !pair->imageMap)
        return nullptr;
    // The cell is chosen on the map itself, so sizes read from the returned map belong to this
    // pair only until another pair of the same map is selected.
    pair->setCell();
    return pair->imageMap;
}

int width(const ImageMapCellPair* pair)
{
    const ImageMap* map = select(pair);
    return map ? map->getCellWidth() : 0;
}

int height(const ImageMapCellPair* pair)
{
    const ImageMap* map = select(pair);
    return map ? map->getCellHeight() : 0;
}

void blit(const ImageMapCellPair* pair, int x, int y, const Colour& tint, float alpha,
          bool flipX, bool flipY)
{
    ImageMap* map = select(pair);
    if (!map)
        return;
    // Turning the clip off keeps a clip left by an earlier run from cutting this cell.
    map->setClip(false, 0, 0, 0, 0);
    map->setBlitColour(tint.r, tint.g, tint.b, tint.a);
    map->blitAlphaRectFx(x, y, 0.0f, 1.0f, alpha, flipX, flipY);
}

void tile(const ImageMapCellPair* pair, int x, int y, Direction direction, int span,
          const Clip& clip, const Colour& tint, float alpha, bool flipX, bool flipY)
{
    ImageMap* map = select(pair);
    if (!map)
        return;
    const bool across = direction == ACROSS;
    const int size = across ? map->getCellWidth() : map->getCellHeight();
    if (size <= 0)
        return;
    // Example: a span of 100 with 32-pixel cells gives 100 / 32 + 1 = 4 copies covering 128
    // pixels, and the clip cuts off the extra 28.
    const int count = span / size + 1;
    if (count <= 0)
        return;
    map->setClip(true, clip.x1, clip.y1, clip.x2, clip.y2);
    map->setBlitColour(tint.r, tint.g, tint.b, tint.a);
    for (int i = 0; i < count; ++i) {
        const int offset = i * size;
        map->blitAlphaRectFx(across ? x + offset : x, across ? y : y + offset, 0.0f, 1.0f,
                             alpha, flipX, flipY);
    }
    map->setClip(false, 0, 0, 0, 0);
}

void fill(const ImageMapCellPair* pair, const Clip& area, const Colour& tint, float alpha)
{
    const int rowHeight = height(pair);
    if (rowHeight <= 0)
        return;
    // Example: an area 100 high with 40-pixel rows gets 100 / 40 + 1 = 3 rows. Each row is cut to
    // the same area, so the last row's overflow is hidden.
    const int rows = (area.y2 - area.y1) / rowHeight + 1;
    for (int row = 0; row < rows; ++row)
        tile(pair, area.x1, area.y1 + row * rowHeight, ACROSS, area.x2 - area.x1, area, tint,
             alpha);
}

void frame(const ImageMapCellPair* const* parts, const Clip& rect, const Colour& tint,
           float alpha)
{
    const int left = rect.x1, top = rect.y1, right = rect.x2, bottom = rect.y2;
    const ImageMapCellPair* topLeft = parts[TOP_LEFT];
    const ImageMapCellPair* topRight = parts[TOP_RIGHT];
    const ImageMapCellPair* bottomRight = parts[BOTTOM_RIGHT];
    const ImageMapCellPair* bottomLeft = parts[BOTTOM_LEFT];
    blit(topLeft, left, top, tint, alpha);
    blit(topRight, right - width(topRight), top, tint, alpha);
    blit(bottomRight, right - width(bottomRight), bottom - height(bottomRight), tint, alpha);
    blit(bottomLeft, left, bottom - height(bottomLeft), tint, alpha);

    // Each edge's clip limits only the run's own direction; on the other axis it spans the whole
    // rectangle, so a cell thicker than the frame is not cut across.
    const int topL = left + width(topLeft), topR = right - width(topRight);
    tile(parts[TOP_EDGE], topL, top, ACROSS, topR - topL, {topL, top, topR, bottom}, tint,
         alpha);
    const int rightT = top + height(topRight), rightB = bottom - height(bottomRight);
    // The right and bottom edges sit flush against the outer side, measured by their own cell
    // size.
    tile(parts[RIGHT_EDGE], right - width(parts[RIGHT_EDGE]), rightT, DOWN, rightB - rightT,
         {left, rightT, right, rightB}, tint, alpha);
    const int bottomL = left + width(bottomLeft), bottomR = right - width(bottomRight);
    tile(parts[BOTTOM_EDGE], bottomL, bottom - height(parts[BOTTOM_EDGE]), ACROSS,
         bottomR - bottomL, {bottomL, top, bottomR, bottom}, tint, alpha);
    const int leftT = top + height(topLeft), leftB = bottom - height(bottomLeft);
    tile(parts[LEFT_EDGE], left, leftT, DOWN, leftB - leftT, {left, leftT, right, leftB}, tint,
         alpha);
}

} // namespace CellTiles
} // namespace DOZE

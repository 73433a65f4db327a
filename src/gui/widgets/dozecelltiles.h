#ifndef DOZE_CELLTILES_H
#define DOZE_CELLTILES_H

#include "dozecolour.h"

namespace DOZE {

class ImageMap;
class ImageMapCellPair;

// Drawing helpers of the widgets whose pictures are built from image-map cells: frames,
// buttons, bars and tracks. Cells are drawn unscaled, placed by their uncropped frame. A
// null pair, or a pair without a map, draws nothing and measures 0.
namespace CellTiles {

// A tint from the double channels in which widgets take their colours.
Colour tint(double r, double g, double b, double a);

// The pair's map with the pair's cell selected, or null.
ImageMap* select(const ImageMapCellPair* pair);
// Uncropped size of the pair's cell.
int width(const ImageMapCellPair* pair);
int height(const ImageMapCellPair* pair);

// Rectangle that a tiled run is cut to, screen pixels.
struct Clip {
    int x1, y1, x2, y2;
};

// Whether a run of tiles goes across (left to right) or down (top to bottom).
enum Direction { ACROSS, DOWN };

// One cell with its top-left at (x, y), tinted, with the map's clip off.
void blit(const ImageMapCellPair* pair, int x, int y, const Colour& tint, float alpha,
          bool flipX = false, bool flipY = false);
// (span / cell size) + 1 copies side by side from (x, y) in the direction, cut by the
// clip; nothing when that count is negative. The map's clip is off afterwards.
void tile(const ImageMapCellPair* pair, int x, int y, Direction direction, int span,
          const Clip& clip, const Colour& tint, float alpha, bool flipX = false,
          bool flipY = false);
// Rows of tiles covering the clip rectangle from its top-left corner:
// width / cell width + 1 columns and height / cell height + 1 rows.
void fill(const ImageMapCellPair* pair, const Clip& area, const Colour& tint, float alpha);

// The parts of a frame, in this order.
enum FramePart {
    TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT, TOP_EDGE, RIGHT_EDGE, BOTTOM_EDGE, LEFT_EDGE,
    NUM_FRAME_PARTS
};
// A frame around the rectangle: the four corners inside its corners, then each edge tiled
// along its side between the corners of that side, clipped to that span.
void frame(const ImageMapCellPair* const* parts, const Clip& rect, const Colour& tint,
           float alpha);

} // namespace CellTiles

} // namespace DOZE

#endif

#ifndef DOZE_CELL_H
#define DOZE_CELL_H

namespace DOZE
{

// One cell of an image map: a rectangle of the texture that may be a cropped piece of a
// larger uncropped frame. All values are pixels. The derived fields are read directly by
// the drawing code of cells, decorations and particles.
class Cell
{
public:
    // An uncropped size below 1 means the rectangle's own size.
    Cell(int x1, int y1, int x2, int y2, int cropOffsetX, int cropOffsetY, int origWidth,
         int origHeight);

    // Whether the rectangle from (x1, y1) to (x2, y2), exclusive, lies inside a picture of
    // that size; a side below 1 is not known and stands for the largest side a picture has.
    // Readers refuse cells and chunks that do not: their sizes would overflow.
    static bool rectangleFits(long long x1, long long y1, long long x2, long long y2,
                              int pictureWidth, int pictureHeight);
    // Whether a crop offset and an uncropped size lie within the largest side a picture has.
    static bool frameFits(int cropOffsetX, int cropOffsetY, int origWidth, int origHeight);

    // Texture rectangle; x2 and y2 are exclusive.
    int x1, y1, x2, y2;
    // Where the rectangle lies inside its uncropped frame, and that frame's size.
    int cropOffsetX, cropOffsetY;
    int origWidth, origHeight;
    // origWidth / 2 and origHeight / 2 in integer division.
    double halfIntOrigWidth, halfIntOrigHeight;
    // The rectangle's top-left corner relative to the integer centre of the frame.
    float topLeftX, topLeftY;
    // From the centre of the rectangle to the exact centre of the frame.
    float centreShiftX, centreShiftY;
    // x2 - x1, y2 - y1.
    int width, height;
};

} // namespace DOZE

#endif

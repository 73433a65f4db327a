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

#ifndef EDITORGRID_H
#define EDITORGRID_H

// The level editor's editing grid: a cell size and an offset per axis (sprite units of the
// selected layer), whether its lines are shown and whether tools snap to it. Sizes are kept
// non-negative, and 0 switches an axis off. With a size s > 0 the offset of that axis lies
// in [-(s / 2), s / 2] (integer halves).
class EditorGrid {
public:
    void getProperties(int& sizeX, int& sizeY, int& offsetX, int& offsetY) const;
    // Sizes become their absolute values (INT_MIN saturates); each offset is moved by whole
    // sizes into its range.
    void setProperties(int sizeX, int sizeY, int offsetX, int offsetY);
    int getSizeX() const { return sizeX; }
    int getSizeY() const { return sizeY; }
    int getOffsetX() const { return offsetX; }
    int getOffsetY() const { return offsetY; }
    bool getShow() const { return show; }
    void setShow(bool on) { show = on; }
    bool getSnap() const { return snap; }
    void setSnap(bool on) { snap = on; }

    // The offset brought by whole sizes into [-(size / 2), size / 2]; size <= 0 keeps it.
    static int normaliseOffset(int offset, int size);

private:
    int sizeX = 0;
    int sizeY = 0;
    int offsetX = 0;
    int offsetY = 0;
    bool show = false;
    bool snap = false;
};

#endif

#ifndef DOZE_IMAGEMAP_H
#define DOZE_IMAGEMAP_H

#include <deque>
#include <functional>
#include <string>

#include "dozecell.h"

class KGraphic;

namespace DOZE
{

// One texture file cut into numbered cells. Cells exist from the catalogue on, so sizes can
// be asked of a map whose texture is not loaded; the texture is loaded and released in bulk
// through the needed flags (see ImageMaps). The catalogue may hand out a map whose cells are
// still unread (setPendingRead): the first call that touches its cells or its declared size
// reads them.
//
// The image file is the graphics folder + name, or folder + name for a map made with an
// explicit folder, with ".png", or ".jpg" plus a mask picture ("mask.bmp", "mask.png" or
// "mask.jpg" after the base name) whose first channel becomes the alpha.
//
// Drawing: select a cell with setCell, set the colour, then call a draw operation; each draws
// the current cell placed by its uncropped frame. Screen positions are pixels, angles degrees
// counter-clockwise. A map that is the null piece, has no texture or has no valid current
// cell draws nothing.
class ImageMap
{
public:
    explicit ImageMap(std::string name);
    ImageMap(std::string folder, std::string name);
    ~ImageMap();
    ImageMap(const ImageMap&) = delete;
    ImageMap& operator=(const ImageMap&) = delete;

    // Loads the texture when it is not loaded; either way the current cell becomes -1 and
    // the clip is cleared. A missing or undecodable picture is logged and the map stays
    // without a drawable texture.
    void loadAllGraphics();
    // base + ".png" when it exists, else base + ".jpg" with its mask; null when neither.
    KGraphic* loadBestGraphicType(const std::string& base);
    void unloadAllGraphics();
    // unloadAllGraphics with a debug-file note.
    void clearAllGraphics();
    bool getLoaded() const { return texture != nullptr; }
    const std::string& getFilename() const { return name; }

    // An always-needed map is needed too, whatever setNeeded says.
    void setAlwaysNeeded(bool b);
    bool getAlwaysNeeded() const { return alwaysNeeded; }
    void setNeeded(bool b) { needed = alwaysNeeded || b; }
    bool getNeeded() const { return needed; }

    // Declared size of the image; -1 until set. Grids are cut by it.
    void setDim(int newWidth, int newHeight);
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // The loaded texture's size becomes the declared size.
    void calcWidthHeight();

    // Load settings, read by the next load.
    void setUse32BitImage(bool b) { use32BitImage = b; }
    // Never turns mipmaps on when the program has them off ("-nomipmaps").
    void setUseMipMaps(bool b);
    void setUseHalfResolution(bool b) { useHalfResolution = b; }
    // The placeholder map: every draw does nothing.
    void setNullPiece(bool b) { nullPiece = b; }
    bool getNullPiece() const { return nullPiece; }
    // The loaded picture; null while it is not loaded.
    KGraphic* getTexture() const { return texture; }
    void setTextureQuality(bool) {}

    // Cells, appended in order and numbered from 0.
    // Row by row, left to right, as many whole cells as the declared size holds; number -1
    // means all of them, other negative numbers none.
    void cellGrid(int cellWidth, int cellHeight, int number);
    // The same with every cell inside a 1 pixel border: slots of (w + 2) x (h + 2).
    void cellGridPadded(int cellWidth, int cellHeight, int number);
    // How many cells cellGrid (padded false) or cellGridPadded would add now.
    int gridCellCount(int cellWidth, int cellHeight, int number, bool padded) const;
    void addCell(int x1, int y1, int x2, int y2, int cropOffsetX, int cropOffsetY, int origWidth,
                 int origHeight);
    // One cell over the whole loaded texture, or over the declared size when not loaded.
    void addFullImageCell();
    int getNumCells() const
    {
        readPending();
        return static_cast<int>(cells.size());
    }
    // Null for an index out of range.
    Cell* getCell(int index);
    const Cell* getCell(int index) const;

    // The current cell, used by the getters below and every draw operation.
    void setCell(int index) { currentCell = index; }
    int getCurrentCellIndex() const { return currentCell; }
    // Uncropped size of the current cell (0 without one).
    int getCellWidth() const;
    int getCellHeight() const;
    double getCellOrigWidth() const { return getCellWidth(); }
    double getCellOrigHeight() const { return getCellHeight(); }
    double getCellHalfIntOrigWidth() const;
    double getCellHalfIntOrigHeight() const;

    // Screen rectangle that the integer draw operations are cut to while on.
    void setClip(bool on, int x1, int y1, int x2, int y2);

    double getAreaCoverage() const { return 1.0; }
    bool isOpaque(int) const { return false; }

    // --- Colour and blending: state of the texture, kept for later draws of any cell ---
    void setBlitColour(float r, float g, float b, float a);
    void setBlitColourWhite();
    void setNormalBlending();
    void setAdditiveBlending();

    // --- Integer placement: (x, y) is the screen position of the uncropped frame's
    // top-left corner; the cropped rectangle lands inside it, mirrored when flipped. ---
    // Source and destination rectangles of the current cell, after the clip. False (and the
    // outputs untouched) without a current cell.
    bool getCoords(int x, int y, int& sx1, int& sy1, int& sx2, int& sy2, int& dx1, int& dy1,
                   int& dx2, int& dy2, bool flipX, bool flipY) const;
    void blitAlphaRect(int x, int y, bool flipX, bool flipY);
    void blitRect(int x, int y, bool flipX, bool flipY) { blitAlphaRect(x, y, flipX, flipY); }
    // Rotated and zoomed about the drawn rectangle's centre.
    void blitAlphaRectFx(int x, int y, float angle, float zoom, float alpha, bool flipX,
                         bool flipY);

    // --- Free-form ---
    // The whole cell onto the quad (x1, y1)..(x4, y4), corners in order around it.
    void blitAlphaQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                       float y4);
    // The cell's rectangle stretched over the screen rectangle.
    void stretchAlphaRect(float x1, float y1, float x2, float y2, float angle, float alpha,
                          bool flipX, bool flipY);

    // --- Float placement about a point (cx, cy) of the uncropped frame, measured from its
    // top-left as drawn (after mirroring): that point lands on (x, y) and the picture turns
    // and scales about it. ---
    void blitAlphaFxFCustomCenterStretch(float x, float y, float cx, float cy, float angle,
                                         float zoomX, float zoomY, float alpha, bool flipX,
                                         bool flipY);
    // About the frame's integer centre.
    void blitAlphaFxFCenter(float x, float y, float angle, float zoom, float alpha, bool flipX,
                            bool flipY);
    void blitAlphaFxFCenterStretch(float x, float y, float angle, float zoomX, float zoomY,
                                   float alpha, bool flipX, bool flipY);
    void blitAlphaFxFTopLeft(float x, float y, float angle, float zoom, float alpha, bool flipX,
                             bool flipY);
    void blitAlphaFxFCustomCenter(float x, float y, float cx, float cy, float angle, float zoom,
                                  float alpha, bool flipX, bool flipY);
    // The cell trimmed by the four amounts (pixels of the unmirrored cell); what stays is
    // drawn exactly where it lies in the untrimmed picture.
    void blitAlphaFxFCustomCenterClipSource(float x, float y, float cx, float cy, float angle,
                                            float zoom, float alpha, bool flipX, bool flipY,
                                            int clipLeft, int clipTop, int clipRight,
                                            int clipBottom);
    void blitAlphaFxFCenterClipSource(float x, float y, float angle, float zoom, float alpha,
                                      bool flipX, bool flipY, int clipLeft, int clipTop,
                                      int clipRight, int clipBottom);
    // Two placements this map does not offer: they draw nothing.
    void blitAlphaPlain(int, int, float, bool, bool) {}
    void blitAlphaFloatWithCenter(double, double, double, double, float, float, float) {}

    // The reader that appends this map's cells, run once, before the first use of its cells
    // or its declared size; its cells come before any added later.
    void setPendingRead(std::function<void(ImageMap&)> reader) { pendingRead = std::move(reader); }

private:
    void readPending() const
    {
        if (pendingRead)
            readNow();
    }
    void readNow() const;
    // The cells of a grid, row by row, as the declared size holds them, before the cap on
    // grids; with border 1 the padded grid's.
    long long gridCellsWanted(int cellWidth, int cellHeight, int number, int border) const;
    // The current cell when the map can draw it, else null.
    const Cell* drawableCell() const;
    // A new texture object with this map's load settings applied.
    KGraphic* createTexture() const;
    KGraphic* loadBestPNG(const std::string& base);
    KGraphic* loadBestJPG(const std::string& base);
    void addGrid(int cellWidth, int cellHeight, int number, int border);
    void resetDrawState();

    mutable std::function<void(ImageMap&)> pendingRead;
    std::string name;
    bool hasFolder = false;
    std::string folder;
    KGraphic* texture = nullptr;
    bool use32BitImage = true;
    bool secondLoadFlag = true;
    bool textureQuality = true;
    bool useMipmaps;
    bool useHalfResolution;
    bool textureWrap = false;
    bool nullPiece = false;
    int width = -1, height = -1;
    bool alwaysNeeded = false;
    bool needed = false;
    int currentCell = -1;
    // A deque keeps cells where they are while more are added.
    std::deque<Cell> cells;
    bool clipOn = false;
    int clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
};

} // namespace DOZE

#endif

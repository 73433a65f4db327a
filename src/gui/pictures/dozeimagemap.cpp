/*
 * Holds one image map's texture and cell list, and draws its current cell through the engine's
 * KGraphic. Loading builds a base path from the map's own folder or the global graphics folder,
 * tries a PNG first and then a JPG with an optional mask, and applies the map's load settings to
 * the new texture. Cells are appended as explicit rectangles or cut as grids from the declared
 * size, and a pending catalogue reader runs before the first access to cells or size. All draw
 * calls share the current cell, the clip rectangle and the texture's colour state: integer
 * placements go through getCoords, and float placements go through blitAlphaFxFCustomCenterStretch
 * or its clip-source variant.
 */
#include "dozeimagemap.h"

#include <algorithm>

#include "KGraphic.h"
#include "KPTK.h"
#include "debugfile.h"
#include "dozefilenames.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozepathnames.h"

namespace DOZE
{

namespace
{

// More than a grid of 64-pixel cells on the largest texture: a damaged size would otherwise
// make billions of cells.
constexpr int MAX_GRID_CELLS = 16384;

void writeDebugLine(const std::string& text)
{
    DebugFile::instance()->writeLine(text);
}

} // namespace

// Mipmaps and half resolution start from the program-wide Manager settings; the setters can change
// them before the first load.
ImageMap::ImageMap(std::string name)
    : name(std::move(name))
    , useMipmaps(Manager::useMipmaps)
    , useHalfResolution(Manager::is0_5DeviceByWindowSize)
{
}

// Delegates to the single-name constructor, then records the folder, which loadAllGraphics uses in
// place of the graphics path.
ImageMap::ImageMap(std::string folder, std::string name)
    : ImageMap(std::move(name))
{
    hasFolder = true;
    this->folder = std::move(folder);
}

ImageMap::~ImageMap()
{
    writeDebugLine("Delete ImageMap: " + name);
    // The map owns its texture, so a KGraphic taken from getTexture is freed together with the
    // map.
    clearAllGraphics();
}

void ImageMap::resetDrawState()
{
    // Runs after every load, so a freshly loaded map has no selected cell and draws nothing until
    // setCell picks one.
    currentCell = -1;
    clipOn = false;
    clipX1 = clipY1 = clipX2 = clipY2 = 0;
}

void ImageMap::loadAllGraphics()
{
    // The placeholder draws nothing, so it has no picture to look for.
    if (!texture && !nullPiece) {
        // Example: with no folder, graphics path G and name hero, the base is G + hero, and the
        // files looked for are G + hero.png, then G + hero.jpg.
        const std::string base = (hasFolder ? folder : Pathnames::instance()->getGraphics()) + name;
        texture = loadBestGraphicType(base);
        // Drawing a map without its picture draws nothing; say why once, here.
        if (!texture)
            writeDebugLine("*** ERROR *** No picture for image map " + name + ": " + base + ".png");
    }
    // Runs even when the texture was already loaded, so a repeated call still clears the current
    // cell and the clip.
    resetDrawState();
}

KGraphic* ImageMap::loadBestGraphicType(const std::string& base)
{
    // The JPG is tried only when loadBestPNG returns null. A PNG that exists but fails to decode
    // still returns its graphic, so no JPG is tried in that case.
    KGraphic* graphic = loadBestPNG(base);
    return graphic ? graphic : loadBestJPG(base);
}

KGraphic* ImageMap::createTexture() const
{
    KGraphic* graphic = KPTK::createKGraphic();
    if (!graphic)
        return nullptr;
    // The settings are applied before loadPicture is called, so later changes to them affect only
    // textures created afterwards.
    graphic->generateMipMaps(useMipmaps);
    graphic->setHalfResolution(useHalfResolution);
    graphic->allowTextureWrap(textureWrap ? 1 : 0);
    return graphic;
}

KGraphic* ImageMap::loadBestPNG(const std::string& base)
{
    const std::string file = base + ".png";
    // A missing PNG returns null without a log line, which lets loadBestGraphicType fall through
    // to the JPG.
    if (!fileExists(file))
        return nullptr;
    writeDebugLine("Loading " + file);
    KGraphic* graphic = createTexture();
    if (!graphic)
        return nullptr;
    // The graphic is returned whether or not the decode succeeded. Only the log records a failure,
    // and getLoaded then reports true.
    if (!graphic->loadPicture(file.c_str(), use32BitImage, secondLoadFlag, false, 0, nullptr))
        writeDebugLine("*** ERROR ***");
    graphic->setTextureQuality(textureQuality);
    return graphic;
}

KGraphic* ImageMap::loadBestJPG(const std::string& base)
{
    const std::string file = base + ".jpg";
    if (!fileExists(file))
        return nullptr;
    std::string mask;
    // The suffix is appended straight to the base (hero becomes heromask.bmp). The first existing
    // file in this order wins, so mask.png is used only when mask.bmp is absent.
    for (const char* suffix : {"mask.bmp", "mask.png", "mask.jpg"})
        if (fileExists(base + suffix)) {
            mask = base + suffix;
            break;
        }
    KGraphic* graphic = createTexture();
    if (!graphic)
        return nullptr;
    bool loaded;
    // With a mask, both files go to loadPictureWithMask, which takes no secondLoadFlag; without
    // one, the JPG loads the same way a PNG does.
    if (mask.empty()) {
        writeDebugLine("Loading " + file);
        loaded =
            graphic->loadPicture(file.c_str(), use32BitImage, secondLoadFlag, false, 0, nullptr);
    } else {
        writeDebugLine("Loading " + file + " and " + mask);
        loaded = graphic->loadPictureWithMask(file.c_str(), mask.c_str(), use32BitImage, false, 0,
                                              nullptr);
    }
    if (!loaded)
        writeDebugLine("*** ERROR ***");
    graphic->setTextureQuality(textureQuality);
    return graphic;
}

void ImageMap::unloadAllGraphics()
{
    // Only the texture is released. The cells, the declared size and the needed flags stay, so
    // sizes can still be asked, and a later loadAllGraphics reloads the same file.
    delete texture;
    texture = nullptr;
}

void ImageMap::clearAllGraphics()
{
    writeDebugLine("Clear All Graphics: " + name);
    writeDebugLine("SAFE_DELETE( graphic )");
    unloadAllGraphics();
}

void ImageMap::setAlwaysNeeded(bool b)
{
    // Clearing alwaysNeeded leaves needed as it is; the next setNeeded call decides its value.
    alwaysNeeded = b;
    if (b)
        needed = true;
}

void ImageMap::readNow() const
{
    // The registry makes its maps, never const ones; the reader appends through addCell, so
    // it is taken out first.
    const std::function<void(ImageMap&)> reader = std::move(pendingRead);
    // A moved-from std::function is left in an unspecified state, so it is reset explicitly.
    // Otherwise readPending could see a reader again and rerun it.
    pendingRead = nullptr;
    reader(const_cast<ImageMap&>(*this));
}

void ImageMap::setDim(int newWidth, int newHeight)
{
    // The pending read runs first, so if the reader sets a size, the size given here overwrites it
    // and wins.
    readPending();
    width = newWidth;
    height = newHeight;
}

void ImageMap::calcWidthHeight()
{
    // Without a texture the declared size is left unchanged, which is -1 if it was never set.
    if (!texture)
        return;
    readPending();
    width = roundToInt(texture->getWidth());
    height = roundToInt(texture->getHeight());
}

void ImageMap::setUseMipMaps(bool b)
{
    // Example: with Manager::useMipmaps false, setUseMipMaps(true) still leaves mipmaps off. The
    // value is applied at the next createTexture.
    useMipmaps = Manager::useMipmaps && b;
}

long long ImageMap::gridCellsWanted(int cellWidth, int cellHeight, int number, int border) const
{
    const int slotWidth = cellWidth + 2 * border, slotHeight = cellHeight + 2 * border;
    // Non-positive slot sizes return 0 before any division, and any negative number other than -1
    // asks for no cells.
    if (slotWidth <= 0 || slotHeight <= 0 || (number < 0 && number != -1))
        return 0;
    // The product is taken in long long, so a huge declared size cannot overflow int before the
    // cap. Negative sizes give zero rows or columns.
    const long long slots =
        static_cast<long long>(std::max(width / slotWidth, 0)) * std::max(height / slotHeight, 0);
    // Example: size 100 x 70, cells 30 x 30, border 1: slots are 32 x 32, giving 3 columns and 2
    // rows, so 6 slots. Number 4 yields 4, and -1 yields 6.
    return number == -1 ? slots : std::min<long long>(slots, number);
}

int ImageMap::gridCellCount(int cellWidth, int cellHeight, int number, bool padded) const
{
    // The cap keeps the result within int; this is the count addGrid actually adds.
    return static_cast<int>(std::min<long long>(
        gridCellsWanted(cellWidth, cellHeight, number, padded ? 1 : 0), MAX_GRID_CELLS));
}

void ImageMap::addGrid(int cellWidth, int cellHeight, int number, int border)
{
    readPending();
    // The warning compares the uncapped count, so it fires only when cells are really dropped.
    if (gridCellsWanted(cellWidth, cellHeight, number, border) > MAX_GRID_CELLS)
        writeDebugLine("*** ERROR *** Image map " + name + ": a grid of more than " +
                       std::to_string(MAX_GRID_CELLS) + " cells is cut there");
    // Any non-zero border counts as padded (border 1); the two callers only pass 0 or 1.
    const int count = gridCellCount(cellWidth, cellHeight, number, border != 0);
    const int slotWidth = cellWidth + 2 * border, slotHeight = cellHeight + 2 * border;
    // Row by row from the top, left to right (no cells, and no division, without a column).
    for (int i = 0; i < count; ++i) {
        const int columns = width / slotWidth;
        // Example: 3 columns, 32-pixel slots, border 1: i = 4 is the slot at (32, 32), so its cell
        // is (33, 33)-(63, 63).
        const int x = (i % columns) * slotWidth, y = (i / columns) * slotHeight;
        addCell(x + border, y + border, x + slotWidth - border, y + slotHeight - border, 0, 0, -1,
                -1);
    }
}

void ImageMap::cellGrid(int cellWidth, int cellHeight, int number)
{
    addGrid(cellWidth, cellHeight, number, 0);
}

void ImageMap::cellGridPadded(int cellWidth, int cellHeight, int number)
{
    addGrid(cellWidth, cellHeight, number, 1);
}

void ImageMap::addCell(int x1, int y1, int x2, int y2, int cropOffsetX, int cropOffsetY,
                       int origWidth, int origHeight)
{
    // Without this, a cell added before first use would take index 0 and shift every catalogue
    // cell up by one.
    readPending();
    cells.emplace_back(x1, y1, x2, y2, cropOffsetX, cropOffsetY, origWidth, origHeight);
}

void ImageMap::addFullImageCell()
{
    // Example: a loaded 512 x 256 texture gives the cell (0, 0)-(512, 256) whatever setDim
    // declared.
    int w = width, h = height;
    if (texture) {
        w = static_cast<int>(texture->getWidth());
        h = static_cast<int>(texture->getHeight());
    }
    addCell(0, 0, w, h, 0, 0, -1, -1);
}

Cell* ImageMap::getCell(int index)
{
    readPending();
    // Index -1 (no current cell) and any index past the end give null, which the getters and draw
    // calls treat as nothing to do.
    return index >= 0 && index < getNumCells() ? &cells[static_cast<size_t>(index)] : nullptr;
}

const Cell* ImageMap::getCell(int index) const
{
    readPending();
    return index >= 0 && index < getNumCells() ? &cells[static_cast<size_t>(index)] : nullptr;
}

int ImageMap::getCellWidth() const
{
    const Cell* cell = getCell(currentCell);
    return cell ? cell->origWidth : 0;
}

int ImageMap::getCellHeight() const
{
    const Cell* cell = getCell(currentCell);
    return cell ? cell->origHeight : 0;
}

double ImageMap::getCellHalfIntOrigWidth() const
{
    const Cell* cell = getCell(currentCell);
    return cell ? cell->halfIntOrigWidth : 0.0;
}

double ImageMap::getCellHalfIntOrigHeight() const
{
    const Cell* cell = getCell(currentCell);
    return cell ? cell->halfIntOrigHeight : 0.0;
}

void ImageMap::setClip(bool on, int x1, int y1, int x2, int y2)
{
    // Only getCoords reads the clip, so blitAlphaRect and blitAlphaRectFx honour it while the
    // quad, stretch and float draws ignore it. loadAllGraphics turns it off.
    clipOn = on;
    clipX1 = x1;
    clipY1 = y1;
    clipX2 = x2;
    clipY2 = y2;
}

// --- Drawing ---------------------------------------------------------------------------

const Cell* ImageMap::drawableCell() const
{
    // Every draw operation returns early on null, so no texture call is made for a null piece, an
    // unloaded map or an out-of-range cell.
    return nullPiece || !texture ? nullptr : getCell(currentCell);
}

void ImageMap::setBlitColour(float r, float g, float b, float a)
{
    // The colour is state of the texture, so a call made before loading has no effect and a reload
    // drops it.
    if (texture)
        texture->setBlitColor(r, g, b, a);
}

void ImageMap::setBlitColourWhite()
{
    if (texture)
        texture->setBlitColorWhite();
}

void ImageMap::setNormalBlending()
{
    if (texture)
        texture->setAlphaMode(1);
}

void ImageMap::setAdditiveBlending()
{
    if (texture)
        texture->setAlphaMode(0);
}

bool ImageMap::getCoords(int x, int y, int& sx1, int& sy1, int& sx2, int& sy2, int& dx1, int& dy1,
                         int& dx2, int& dy2, bool flipX, bool flipY) const
{
    const Cell* cell = getCell(currentCell);
    if (!cell)
        return false;
    sx1 = cell->x1;
    sy1 = cell->y1;
    sx2 = cell->x2;
    sy2 = cell->y2;
    // Integer placement mirrors within the whole uncropped size, not its integer halves.
    dx1 = flipX ? x + cell->origWidth - (cell->cropOffsetX + cell->width) : x + cell->cropOffsetX;
    dy1 = flipY ? y + cell->origHeight - (cell->cropOffsetY + cell->height) : y + cell->cropOffsetY;
    dx2 = dx1 + cell->width;
    dy2 = dy1 + cell->height;
    // Example: dx1 95 with clipX1 100 trims 5 pixels, so sx1 moves right by 5 and dx1 becomes 100.
    // A clip that misses the cell leaves sx1 >= sx2 or sy1 >= sy2, which the callers skip.
    if (clipOn) {
        // The source is trimmed on the same side as the destination, mirrored or not, so
        // the texture spans stay matched to the screen spans.
        if (clipX1 > dx1) {
            sx1 += clipX1 - dx1;
            dx1 = clipX1;
        }
        if (clipX2 < dx2) {
            sx2 -= dx2 - clipX2;
            dx2 = clipX2;
        }
        if (clipY1 > dy1) {
            sy1 += clipY1 - dy1;
            dy1 = clipY1;
        }
        if (clipY2 < dy2) {
            sy2 -= dy2 - clipY2;
            dy2 = clipY2;
        }
    }
    return true;
}

void ImageMap::blitAlphaRect(int x, int y, bool flipX, bool flipY)
{
    int sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2;
    if (!drawableCell() || !getCoords(x, y, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, flipX, flipY))
        return;
    // Skips the engine call when the clip left an empty or inverted source rectangle.
    if (sx1 < sx2 && sy1 < sy2)
        texture->blitAlphaRect(static_cast<float>(sx1), static_cast<float>(sy1),
                               static_cast<float>(sx2), static_cast<float>(sy2),
                               static_cast<short>(dx1), static_cast<short>(dy1), flipX, flipY);
}

void ImageMap::blitAlphaRectFx(int x, int y, float angle, float zoom, float alpha, bool flipX,
                               bool flipY)
{
    int sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2;
    if (!drawableCell() || !getCoords(x, y, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, flipX, flipY))
        return;
    if (sx1 < sx2 && sy1 < sy2)
        texture->blitAlphaRectFx(static_cast<float>(sx1), static_cast<float>(sy1),
                                 static_cast<float>(sx2), static_cast<float>(sy2),
                                 static_cast<short>(dx1), static_cast<short>(dy1), angle, zoom,
                                 alpha, flipX, flipY, 0, 0);
}

void ImageMap::blitAlphaQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                             float y4)
{
    const Cell* cell = drawableCell();
    if (!cell)
        return;
    const float u1 = static_cast<float>(cell->x1), v1 = static_cast<float>(cell->y1);
    const float u2 = static_cast<float>(cell->x2), v2 = static_cast<float>(cell->y2);
    // Texture corners go top-left, top-right, bottom-right, bottom-left, so (x1, y1) gets the
    // cell's top-left and (x3, y3) its bottom-right. Crop offsets and the clip play no part.
    texture->blitArbitraryQuad(u1, v1, u2, v1, u2, v2, u1, v2, x1, y1, x2, y2, x3, y3, x4, y4);
}

void ImageMap::stretchAlphaRect(float x1, float y1, float x2, float y2, float angle, float alpha,
                                bool flipX, bool flipY)
{
    const Cell* cell = drawableCell();
    if (!cell)
        return;
    // The cropped cell rectangle, not the uncropped frame, is mapped onto the screen rectangle.
    // The engine takes alpha before angle.
    texture->stretchAlphaRect(static_cast<float>(cell->x1), static_cast<float>(cell->y1),
                              static_cast<float>(cell->x2), static_cast<float>(cell->y2), x1, y1,
                              x2, y2, alpha, angle, flipX, flipY, 0, 0);
}

namespace
{

// Where the cropped rectangle starts inside the mirrored frame, minus where it starts in the
// unmirrored one.
float flipShift(bool flip, double halfIntOrig, int cropOffset, int size)
{
    // With 2 * halfIntOrig standing for the frame size, the mirrored start is 2h - offset - size
    // and the unmirrored start is offset, which gives the difference. Example: h 20, offset 5,
    // size 20 gives 40 - 10 - 20 = 10.
    return flip ? static_cast<float>(2 * halfIntOrig - 2 * cropOffset - size) : 0.0f;
}

} // namespace

void ImageMap::blitAlphaFxFCustomCenterStretch(float x, float y, float cx, float cy, float angle,
                                               float zoomX, float zoomY, float alpha, bool flipX,
                                               bool flipY)
{
    const Cell* cell = drawableCell();
    if (!cell)
        return;
    // (ax, ay): the chosen point relative to the drawn rectangle's top-left.
    const float ax = cx - cell->cropOffsetX -
                     flipShift(flipX, cell->halfIntOrigWidth, cell->cropOffsetX, cell->width);
    const float ay = cy - cell->cropOffsetY -
                     flipShift(flipY, cell->halfIntOrigHeight, cell->cropOffsetY, cell->height);
    // The engine turns and scales about the rectangle's centre moved by the last two values.
    texture->blitAlphaRectFxFScale2(static_cast<float>(cell->x1), static_cast<float>(cell->y1),
                                    static_cast<float>(cell->x2), static_cast<float>(cell->y2),
                                    x - ax, y - ay, angle, zoomX, zoomY, alpha, flipX, flipY,
                                    ax - cell->width * 0.5f, ay - cell->height * 0.5f);
}

void ImageMap::blitAlphaFxFCenter(float x, float y, float angle, float zoom, float alpha,
                                  bool flipX, bool flipY)
{
    blitAlphaFxFCenterStretch(x, y, angle, zoom, zoom, alpha, flipX, flipY);
}

void ImageMap::blitAlphaFxFCenterStretch(float x, float y, float angle, float zoomX, float zoomY,
                                         float alpha, bool flipX, bool flipY)
{
    const Cell* cell = drawableCell();
    if (!cell)
        return;
    // The pivot is the integer half sizes, so the uncropped frame's centre lands on (x, y) even
    // when the crop is off-centre.
    blitAlphaFxFCustomCenterStretch(x, y, static_cast<float>(cell->halfIntOrigWidth),
                                    static_cast<float>(cell->halfIntOrigHeight), angle, zoomX,
                                    zoomY, alpha, flipX, flipY);
}

void ImageMap::blitAlphaFxFTopLeft(float x, float y, float angle, float zoom, float alpha,
                                   bool flipX, bool flipY)
{
    // Pivot (0, 0) puts the frame's top-left, as drawn, on (x, y).
    blitAlphaFxFCustomCenterStretch(x, y, 0, 0, angle, zoom, zoom, alpha, flipX, flipY);
}

void ImageMap::blitAlphaFxFCustomCenter(float x, float y, float cx, float cy, float angle,
                                        float zoom, float alpha, bool flipX, bool flipY)
{
    blitAlphaFxFCustomCenterStretch(x, y, cx, cy, angle, zoom, zoom, alpha, flipX, flipY);
}

void ImageMap::blitAlphaFxFCustomCenterClipSource(float x, float y, float cx, float cy, float angle,
                                                  float zoom, float alpha, bool flipX, bool flipY,
                                                  int clipLeft, int clipTop, int clipRight,
                                                  int clipBottom)
{
    const Cell* cell = drawableCell();
    if (!cell)
        return;
    // Example: cell x1 10, x2 30 with clipLeft 3 and clipRight 2 draws source columns 13 to 28, 15
    // pixels wide.
    const int sx1 = cell->x1 + clipLeft, sy1 = cell->y1 + clipTop;
    const int sx2 = cell->x2 - clipRight, sy2 = cell->y2 - clipBottom;
    // The trim on the side that is drawn first moves the drawn rectangle's start.
    const int leadX = flipX ? clipRight : clipLeft;
    const int leadY = flipY ? clipBottom : clipTop;
    const float ax = cx - cell->cropOffsetX - leadX -
                     flipShift(flipX, cell->halfIntOrigWidth, cell->cropOffsetX, cell->width);
    const float ay = cy - cell->cropOffsetY - leadY -
                     flipShift(flipY, cell->halfIntOrigHeight, cell->cropOffsetY, cell->height);
    // The centre offset uses the trimmed size (sx2 - sx1), because the engine turns about the
    // centre of the rectangle it is given.
    texture->blitAlphaRectFxFScale2(static_cast<float>(sx1), static_cast<float>(sy1),
                                    static_cast<float>(sx2), static_cast<float>(sy2), x - ax,
                                    y - ay, angle, zoom, zoom, alpha, flipX, flipY,
                                    ax - (sx2 - sx1) * 0.5f, ay - (sy2 - sy1) * 0.5f);
}

void ImageMap::blitAlphaFxFCenterClipSource(float x, float y, float angle, float zoom, float alpha,
                                            bool flipX, bool flipY, int clipLeft, int clipTop,
                                            int clipRight, int clipBottom)
{
    const Cell* cell = drawableCell();
    if (!cell)
        return;
    // The pivot is the same one blitAlphaFxFCenter uses; the trims do not move it within the
    // uncropped frame.
    blitAlphaFxFCustomCenterClipSource(x, y, static_cast<float>(cell->halfIntOrigWidth),
                                       static_cast<float>(cell->halfIntOrigHeight), angle, zoom,
                                       alpha, flipX, flipY, clipLeft, clipTop, clipRight,
                                       clipBottom);
}

} // namespace DOZE

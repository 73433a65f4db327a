/*
 * Lays pictures out in rows on one sheet, renders them with bordered edges and builds the sheet's
 * catalogue element. addCell and addCellSharingPicture first turn a picture into an unplaced
 * Piece, optionally trimmed. share then looks for an identical Piece already placed and adds the
 * new cell names to it. Otherwise addCell places the Piece with the row cursor rowX, rowY and
 * rowHeight. render, catalogueEntry and cellNames only read the placed pieces and height(), and
 * writePng combines them.
 */
#include "imagemapsheet.h"

#include "assetwriter.h"
#include "catalogue.h"

#include <algorithm>
#include <cstdio>

namespace
{

// Border around each packed picture, filled with copies of its edge pixels.
constexpr int BORDER = 2;

// Leading space included so attributes can be chained, e.g. intAttribute("x1", 5) gives ` x1="5"`.
std::string intAttribute(const char* name, int value)
{
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

} // namespace

ImageMapSheet::ImageMapSheet(std::string name, int width)
    : sheetName(std::move(name)), sheetWidth(width)
{
}

ImageMapSheet ImageMapSheet::packed(std::string name, int width)
{
    return ImageMapSheet(std::move(name), width);
}

ImageMapSheet::Piece ImageMapSheet::unplaced(const std::string& cellName, const Canvas& picture,
                                             bool trim)
{
    // Fields follow Piece's order: no names, the whole picture, place 0,0, crop offset 0,0, and
    // the original size equal to the picture's own.
    Piece piece{{}, picture, 0, 0, 0, 0, picture.width(), picture.height()};
    if (!cellName.empty())
        piece.cellNames.push_back(cellName);
    if (trim) {
        int x, y, w, h;
        picture.opaqueBounds(x, y, w, h);
        // When opaqueBounds reports zero width, the picture stays whole and uncropped.
        if (w > 0) {
            piece.picture = picture.region(x, y, w, h);
            piece.cropOffsetX = x;
            piece.cropOffsetY = y;
        }
    }
    return piece;
}

bool ImageMapSheet::share(const Piece& piece)
{
    // Two pieces match only when their crop, original size, sheet width and pixel data all agree,
    // so a trimmed and an untrimmed copy of one picture stay separate.
    const auto same = [&piece](const Piece& placed) {
        return placed.cropOffsetX == piece.cropOffsetX && placed.cropOffsetY == piece.cropOffsetY &&
               placed.origWidth == piece.origWidth && placed.origHeight == piece.origHeight &&
               placed.picture.width() == piece.picture.width() &&
               placed.picture.pixels() == piece.picture.pixels();
    };
    const auto placed = std::find_if(pieces.begin(), pieces.end(), same);
    if (placed == pieces.end())
        return false;
    // The names join the first match, and the new piece's picture is dropped.
    placed->cellNames.insert(placed->cellNames.end(), piece.cellNames.begin(), piece.cellNames.end());
    return true;
}

bool ImageMapSheet::addCellSharingPicture(const std::string& cellName, const Canvas& picture,
                                          bool trim)
{
    return share(unplaced(cellName, picture, trim));
}

void ImageMapSheet::addCell(const std::string& cellName, const Canvas& picture, bool trim)
{
    Piece piece = unplaced(cellName, picture, trim);
    if (share(piece))
        return;
    const int slotWidth = piece.picture.width() + 2 * BORDER;
    // Wraps to a new row when the slot would pass the sheet's right edge. For example, with width
    // 2048, rowX 1990 and a 100-wide picture, the 104-wide slot wraps to x 0.
    if (rowX + slotWidth > sheetWidth) {
        rowY += rowHeight;
        rowX = 0;
        rowHeight = 0;
    }
    // The border sits inside the slot, so the picture starts BORDER pixels in from the cursor.
    piece.x = rowX + BORDER;
    piece.y = rowY + BORDER;
    rowX += slotWidth;
    // Each row is as tall as its tallest slot, so the next row starts below all of it.
    rowHeight = std::max(rowHeight, piece.picture.height() + 2 * BORDER);
    pieces.push_back(std::move(piece));
}

// Rounds up to a multiple of 4, e.g. rows ending at 101 give a height of 104.
int ImageMapSheet::height() const { return (rowY + rowHeight + 3) / 4 * 4; }

Canvas ImageMapSheet::render() const
{
    Canvas sheet(sheetWidth, height());
    for (const Piece& piece : pieces) {
        const int w = piece.picture.width(), h = piece.picture.height();
        // Clamping copies the nearest edge pixel into the border, e.g. x = -2 reads column 0.
        for (int y = -BORDER; y < h + BORDER; ++y)
            for (int x = -BORDER; x < w + BORDER; ++x)
                sheet.setPixel(
                    piece.x + x, piece.y + y,
                    piece.picture.pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)));
    }
    return sheet;
}

std::string ImageMapSheet::catalogueEntry() const
{
    std::string entry = "  <imagemap name=\"" + sheetName + "\"";
    if (alwaysNeeded)
        entry += " alwaysneeded=\"true\"";
    entry += intAttribute("width", sheetWidth) + intAttribute("height", height()) + ">\n";
    for (const Piece& piece : pieces) {
        std::string place = intAttribute("x1", piece.x) + intAttribute("y1", piece.y) +
                            intAttribute("x2", piece.x + piece.picture.width()) +
                            intAttribute("y2", piece.y + piece.picture.height());
        // Crop attributes appear only when trimming changed the size.
        if (piece.picture.width() != piece.origWidth ||
            piece.picture.height() != piece.origHeight) {
            place += intAttribute("cropoffsetx", piece.cropOffsetX) +
                     intAttribute("cropoffsety", piece.cropOffsetY) +
                     intAttribute("origwidth", piece.origWidth) +
                     intAttribute("origheight", piece.origHeight);
        }
        // A piece with no names still gets one nameless cell.
        if (piece.cellNames.empty())
            entry += "    <cell" + place + "/>\n";
        for (const std::string& cellName : piece.cellNames)
            entry += "    <cell name=\"" + cellName + "\"" + place + "/>\n";
    }
    return entry + "  </imagemap>\n";
}

bool ImageMapSheet::writePng(const AssetWriter& writer) const
{
    // The catalogue entry is added before the file is written, so it is recorded even when writing
    // fails.
    Catalogue::instance().addImageMap(catalogueEntry(), cellNames());
    return writer.writePng("graphics/" + sheetName + ".png", render());
}

std::vector<std::string> ImageMapSheet::cellNames() const
{
    std::vector<std::string> names;
    for (const Piece& piece : pieces)
        names.insert(names.end(), piece.cellNames.begin(), piece.cellNames.end());
    return names;
}

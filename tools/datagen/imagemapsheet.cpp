#include "imagemapsheet.h"

#include "assetwriter.h"
#include "catalogue.h"

#include <algorithm>
#include <cstdio>

namespace
{

// Border around each packed picture, filled with copies of its edge pixels.
constexpr int BORDER = 2;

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

void ImageMapSheet::addCell(const std::string& cellName, const Canvas& picture, bool trim)
{
    Piece piece{cellName, picture, 0, 0, 0, 0, picture.width(), picture.height()};
    if (trim) {
        int x, y, w, h;
        picture.opaqueBounds(x, y, w, h);
        if (w > 0) {
            piece.picture = picture.region(x, y, w, h);
            piece.cropOffsetX = x;
            piece.cropOffsetY = y;
        }
    }
    const int slotWidth = piece.picture.width() + 2 * BORDER;
    if (rowX + slotWidth > sheetWidth) {
        rowY += rowHeight;
        rowX = 0;
        rowHeight = 0;
    }
    piece.x = rowX + BORDER;
    piece.y = rowY + BORDER;
    rowX += slotWidth;
    rowHeight = std::max(rowHeight, piece.picture.height() + 2 * BORDER);
    pieces.push_back(std::move(piece));
}

int ImageMapSheet::height() const { return (rowY + rowHeight + 3) / 4 * 4; }

Canvas ImageMapSheet::render() const
{
    Canvas sheet(sheetWidth, height());
    for (const Piece& piece : pieces) {
        const int w = piece.picture.width(), h = piece.picture.height();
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
        entry += "    <cell";
        if (!piece.cellName.empty())
            entry += " name=\"" + piece.cellName + "\"";
        entry += intAttribute("x1", piece.x) + intAttribute("y1", piece.y) +
                 intAttribute("x2", piece.x + piece.picture.width()) +
                 intAttribute("y2", piece.y + piece.picture.height());
        if (piece.picture.width() != piece.origWidth ||
            piece.picture.height() != piece.origHeight) {
            entry += intAttribute("cropoffsetx", piece.cropOffsetX) +
                     intAttribute("cropoffsety", piece.cropOffsetY) +
                     intAttribute("origwidth", piece.origWidth) +
                     intAttribute("origheight", piece.origHeight);
        }
        entry += "/>\n";
    }
    return entry + "  </imagemap>\n";
}

bool ImageMapSheet::writePng(const AssetWriter& writer) const
{
    Catalogue::instance().addImageMap(catalogueEntry(), cellNames());
    return writer.writePng("graphics/" + sheetName + ".png", render());
}

std::vector<std::string> ImageMapSheet::cellNames() const
{
    std::vector<std::string> names;
    for (const Piece& piece : pieces)
        if (!piece.cellName.empty())
            names.push_back(piece.cellName);
    return names;
}

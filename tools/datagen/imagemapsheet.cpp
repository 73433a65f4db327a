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

ImageMapSheet::ImageMapSheet(std::string name, int width, bool isGrid, int cellWidth,
                             int cellHeight)
    : m_name(std::move(name))
    , m_width(width)
    , m_isGrid(isGrid)
    , m_cellWidth(cellWidth)
    , m_cellHeight(cellHeight)
{
}

ImageMapSheet ImageMapSheet::packed(std::string name, int width)
{
    return ImageMapSheet(std::move(name), width, false, 0, 0);
}

ImageMapSheet ImageMapSheet::grid(std::string name, int cellWidth, int cellHeight, int columns)
{
    return ImageMapSheet(std::move(name), cellWidth * columns, true, cellWidth, cellHeight);
}

void ImageMapSheet::addCell(const std::string& cellName, const Canvas& picture, bool trim)
{
    Piece piece{cellName, picture, 0, 0, 0, 0, picture.width(), picture.height()};
    if (m_isGrid) {
        const int columns = m_width / m_cellWidth;
        const int index = static_cast<int>(m_pieces.size());
        piece.x = index % columns * m_cellWidth;
        piece.y = index / columns * m_cellHeight;
        m_pieces.push_back(std::move(piece));
        return;
    }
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
    if (m_rowX + slotWidth > m_width) {
        m_rowY += m_rowHeight;
        m_rowX = 0;
        m_rowHeight = 0;
    }
    piece.x = m_rowX + BORDER;
    piece.y = m_rowY + BORDER;
    m_rowX += slotWidth;
    m_rowHeight = std::max(m_rowHeight, piece.picture.height() + 2 * BORDER);
    m_pieces.push_back(std::move(piece));
}

int ImageMapSheet::height() const
{
    if (m_isGrid) {
        const int columns = m_width / m_cellWidth;
        return (static_cast<int>(m_pieces.size()) + columns - 1) / columns * m_cellHeight;
    }
    return (m_rowY + m_rowHeight + 3) / 4 * 4;
}

Canvas ImageMapSheet::render() const
{
    Canvas sheet(m_width, height());
    const int border = m_isGrid ? 0 : BORDER;
    for (const Piece& piece : m_pieces) {
        const int w = piece.picture.width(), h = piece.picture.height();
        for (int y = -border; y < h + border; ++y)
            for (int x = -border; x < w + border; ++x)
                sheet.setPixel(
                    piece.x + x, piece.y + y,
                    piece.picture.pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)));
    }
    return sheet;
}

std::string ImageMapSheet::catalogueEntry() const
{
    std::string entry = "  <imagemap name=\"" + m_name + "\"";
    if (m_alwaysNeeded)
        entry += " alwaysneeded=\"true\"";
    entry += intAttribute("width", m_width) + intAttribute("height", height()) + ">\n";
    if (m_isGrid) {
        entry += "    <cellgrid" + intAttribute("width", m_cellWidth) +
                 intAttribute("height", m_cellHeight) +
                 intAttribute("number", static_cast<int>(m_pieces.size())) + "/>\n";
    } else {
        for (const Piece& piece : m_pieces) {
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
    }
    return entry + "  </imagemap>\n";
}

bool ImageMapSheet::writePng(const AssetWriter& writer) const
{
    Catalogue::instance().addImageMap(catalogueEntry());
    return writer.writePng("graphics/" + m_name + ".png", render());
}

Canvas jpegColour(const Canvas& picture, Rgba background)
{
    Canvas colour(picture.width(), picture.height(), background);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            Rgba pixel = picture.pixel(x, y);
            if (pixel.a == 0)
                continue;
            pixel.a = 255;
            colour.setPixel(x, y, pixel);
        }
    return colour;
}

bool ImageMapSheet::writeJpgWithMask(const AssetWriter& writer, Rgba background) const
{
    const Canvas sheet = render();
    const Canvas colour = jpegColour(sheet, background);
    Canvas mask(sheet.width(), sheet.height());
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const uint8_t alpha = sheet.pixel(x, y).a;
            mask.setPixel(x, y, {alpha, alpha, alpha, 255});
        }
    Catalogue::instance().addImageMap(catalogueEntry());
    return writer.writeJpg("graphics/" + m_name + ".jpg", colour, 92) &&
           writer.writePng("graphics/" + m_name + "mask.png", mask);
}

/*
 * Splits a picture into tiles of at most CHUNK_TILE pixels a side, writes each as a numbered PNG,
 * and writes an XML file that places every tile back at its offset within the whole picture.
 */
#include "chunkedimagefile.h"

#include "assetwriter.h"
#include "canvas.h"

#include <algorithm>

bool writeChunkedImage(const AssetWriter& writer, const std::string& name, const Canvas& picture)
{
    const size_t slash = name.rfind('/');
    // Everything up to the last slash becomes a subfolder: "menus/title" gives "graphics/menus/"
    // and the base name "title", while a name without a slash uses "graphics/".
    const std::string folder =
        "graphics/" + name.substr(0, slash == std::string::npos ? 0 : slash + 1);
    const std::string baseName = name.substr(slash == std::string::npos ? 0 : slash + 1);
    std::string xml = "<?xml version=\"1.0\" ?>\n<chunkedimage width=\"" +
                      std::to_string(picture.width()) + "\" height=\"" +
                      std::to_string(picture.height()) + "\">\n";
    bool ok = true;
    int tile = 0;
    for (int y = 0; y < picture.height(); y += CHUNK_TILE)
        for (int x = 0; x < picture.width(); x += CHUNK_TILE) {
            // Tiles on the right and bottom edges are cut down to what remains of the picture.
            const int w = std::min(CHUNK_TILE, picture.width() - x),
                      h = std::min(CHUNK_TILE, picture.height() - y);
            const std::string fileName = baseName + "_" + std::to_string(tile++);
            // ok comes after the write, so every tile is attempted even after an earlier one
            // fails.
            ok = writer.writePng(folder + fileName + ".png", picture.region(x, y, w, h)) && ok;
            xml += "    <file name=\"" + fileName +
                   "\">\n        <chunk srcX1=\"0\" srcY1=\"0\" srcX2=\"" + std::to_string(w) +
                   "\" srcY2=\"" + std::to_string(h) + "\" dstX=\"" + std::to_string(x) +
                   "\" dstY=\"" + std::to_string(y) + "\" />\n    </file>\n";
        }
    xml += "</chunkedimage>\n";
    return writer.writeText("graphics/" + name + ".xml", xml) && ok;
}

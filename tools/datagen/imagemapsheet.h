#ifndef IMAGEMAPSHEET_H
#define IMAGEMAPSHEET_H

#include "canvas.h"

#include <string>
#include <vector>

class AssetWriter;

// One image map being assembled: pictures laid out on one sheet, each becoming a cell, and
// the sheet's "imagemap" element of the catalogue.
//
// A packed sheet places its pictures in rows, in the order added, each with a border that
// repeats its edge pixels so that filtering never pulls in a neighbour; its cells are listed
// one by one. A picture the sheet already holds is placed once: its cells share the place.
class ImageMapSheet
{
public:
    static ImageMapSheet packed(std::string name, int width);

    void setAlwaysNeeded(bool needed) { alwaysNeeded = needed; }

    // Appends the next cell, named when cellName is not empty. With trim, the transparent
    // border is left off the sheet and recorded as the crop offset within the uncropped
    // picture, so the cell still places like the whole picture.
    void addCell(const std::string& cellName, const Canvas& picture, bool trim = false);
    // Names one more cell for the place of a picture the sheet already holds; false, and
    // nothing added, when it holds no such picture.
    bool addCellSharingPicture(const std::string& cellName, const Canvas& picture,
                               bool trim = false);

    const std::string& name() const { return sheetName; }
    int placedPictureCount() const { return static_cast<int>(pieces.size()); }
    std::vector<std::string> cellNames() const;
    Canvas render() const;
    std::string catalogueEntry() const;

    // Writes the sheet as name.png and adds its entry to the catalogue. False when the file
    // could not be written.
    bool writePng(const AssetWriter& writer) const;

private:
    struct Piece {
        std::vector<std::string> cellNames;
        Canvas picture;   // the part that goes on the sheet
        int x = 0, y = 0; // where it goes
        int cropOffsetX = 0, cropOffsetY = 0;
        int origWidth = 0, origHeight = 0;
    };

    ImageMapSheet(std::string name, int width);
    int height() const;
    // The picture as it goes on the sheet, not yet placed.
    static Piece unplaced(const std::string& cellName, const Canvas& picture, bool trim);
    // Adds the piece's cell names to the place of the same picture; false when there is none.
    bool share(const Piece& piece);

    std::string sheetName;
    int sheetWidth;
    bool alwaysNeeded = false;
    std::vector<Piece> pieces;
    // Packing cursor.
    int rowX = 0, rowY = 0, rowHeight = 0;
};

#endif

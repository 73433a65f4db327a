#ifndef DOZE_CURSORDEF_H
#define DOZE_CURSORDEF_H

#include <string>

namespace DOZE {

class ImageMapCellPair;

// One shape of the software mouse cursor: a named image-map cell and its hot spot.
class CursorDef {
public:
    CursorDef(const std::string& cellName, int hotX, int hotY);

    // Draws with the hot spot at (x, y), only while the custom cursor option is on (the
    // system pointer is used otherwise). Nothing when the cell is missing.
    void draw(int x, int y, float opacity) const;

    int getHotX() const { return hotX; }
    int getHotY() const { return hotY; }
    const ImageMapCellPair* getPicture() const { return picture; }

private:
    int hotX;
    int hotY;
    ImageMapCellPair* picture;
};

} // namespace DOZE

#endif

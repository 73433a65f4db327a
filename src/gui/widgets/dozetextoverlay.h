#ifndef DOZE_TEXTOVERLAY_H
#define DOZE_TEXTOVERLAY_H

#include <string>
#include <vector>

namespace DOZE {

// One block of an overlay: a rectangle, an angle (degrees) and a text colour.
struct TextOverlayBlock {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double angle = 0.0;
    double r = 0.0, g = 0.0, b = 0.0, a = 1.0;

    TextOverlayBlock() = default;
    // Keeps the rectangle, the colour and the angle; the text, the font name and the
    // first number are not kept (the text is not drawn).
    TextOverlayBlock(const std::string& text, const std::string& fontName, int number, int x1,
                     int y1, int x2, int y2, double r, double g, double b, double a,
                     double angle);

    // Overlay text is not drawn in this program.
    void draw(int, int, double) const {}
};

// Text blocks read from an XML file in the graphics folder: every "block" child of the
// root gives one block. The texts are not drawn in this program.
class TextOverlay {
public:
    // Reads the file at once.
    explicit TextOverlay(const std::string& fileName);

    // Appends the file's blocks, each text looked up in the string table by the block's
    // "id"; a missing or unreadable file adds none (and is logged).
    void readXML(const std::string& fileName);
    const std::vector<TextOverlayBlock>& getBlocks() const { return blocks; }
    void draw(int, int, double) const {}

private:
    std::vector<TextOverlayBlock> blocks;
};

} // namespace DOZE

#endif

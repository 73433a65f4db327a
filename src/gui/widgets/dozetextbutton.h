#ifndef DOZE_TEXTBUTTON_H
#define DOZE_TEXTBUTTON_H

#include <array>
#include <string>

#include "dozecelltiles.h"
#include "dozecolour.h"
#include "dozetintedbutton.h"

namespace DOZE {

class ImageMap;
class ImageMapCellPair;

// The standard labelled push button: a picture built from image-map cells per state (a
// left cap, a tiled fill and a right cap) with a one-line or wrapped label in the window's
// font and an optional icon before the label. Two skins: NORMAL (the game's dialogs, 100
// pixels high) and SMALL (editors and tools, 36 pixels high, label with a shadow). The
// height always stays the skin's. The cells belong to the image-map registry.
class TextButton : public TintedButton {
public:
    enum BUTTON_TYPE { NORMAL = 0, SMALL = 1 };
    // The parts of one state's picture: the frame parts of CellTiles, then the centre.
    enum Part {
        TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT,
        TOP_EDGE, RIGHT_EDGE, BOTTOM_EDGE, LEFT_EDGE, CENTRE, NUM_PARTS
    };
    using Parts = std::array<ImageMapCellPair*, NUM_PARTS>;

    explicit TextButton(int buttonType);
    ~TextButton() override;

    // Ignores the argument: the height is the skin's.
    void setPixHeight(int height) override;
    // The picture, the label over it, then the children.
    void draw() override;
    // The picture of the current state alone, without the label.
    void drawPicture();
    // Where the label (with its icon, or wrapped) is drawn, screen pixels.
    CellTiles::Clip getLabelArea() const;

    void setText(const std::string& newText) { text = newText; }
    const std::string& getText() const { return text; }
    // The size of the label as it draws (with the icon, or wrapped), pixels.
    int getTextWidth() const;
    int getTextHeight() const;
    // Left cap, fill and right cap of one state, by cell name.
    void setUpGraphics(const std::string& left, const std::string& fill,
                       const std::string& right);
    void setDownGraphics(const std::string& left, const std::string& fill,
                         const std::string& right);
    void setOverGraphics(const std::string& left, const std::string& fill,
                         const std::string& right);
    void setDisabledGraphics(const std::string& left, const std::string& fill,
                             const std::string& right);
    // Wrapped text centred over the button instead of one line.
    void setDrawUsingMultiline(bool multiline);
    // Null removes the icon.
    void setIconCellPair(const ImageMapCellPair* pair);
    void setIconImageMap(ImageMap* imageMap);
    void setIconImageMapCell(int cell);

    // Three-part picture: the left cap, the fill tiled between the caps and the right cap,
    // from the top edge at their natural height. The caps' widths become the side insets.
    void drawButtonFromParts(const ImageMapCellPair* leftCap, const ImageMapCellPair* fill,
                             const ImageMapCellPair* rightCap, int left, int top, int right,
                             int bottom, double r, double g, double b, double a);
    // Nine-part picture: corners, tiled edges between them and a tiled centre inside the
    // insets.
    void drawButtonFromParts(const Parts& parts, int left, int top, int right, int bottom,
                             double r, double g, double b, double a);

protected:
    // Draws the label (and the icon) for the current state over the picture.
    void drawLabel(const Colour& tint) const;

private:
    // Where the one-line label's text and icon go in the current state, screen pixels.
    struct LabelLayout {
        int textX = 0, textY = 0;
        int iconX = 0, iconY = 0, iconWidth = 0, iconHeight = 0;
    };
    LabelLayout layoutLabel() const;
    void setStateGraphics(int state, const std::string& left, const std::string& fill,
                          const std::string& right);

    int buttonType;
    std::string text;
    ImageMap* iconImageMap = nullptr;
    int iconCell = 0;
    bool threePartDrawing = true;
    bool drawUsingMultiline = false;
    int insetLeft = 11, insetTop = 0, insetRight = 12, insetBottom = 0;
    // Indexed by state: up, down, over, disabled.
    std::array<Parts, 4> parts{};
};

} // namespace DOZE

#endif

#ifndef DOZE_GRAPHICGROUPBOX_H
#define DOZE_GRAPHICGROUPBOX_H

#include <array>

#include "dozecelltiles.h"
#include "dozegroupbox.h"

namespace DOZE {

class ImageMapCellPair;

// A group box framed with image-map cells: four corners and four tiled edges around a
// fill. Style 0 (every dialog) fills the inset rectangle with a flat colour; other styles
// tile a fill cell there. The cells belong to the image-map registry.
class GraphicGroupBox : public GroupBox {
public:
    explicit GraphicGroupBox(int style);
    ~GraphicGroupBox() override;

    // The framed picture and the children; the plain box's rectangle is not drawn.
    void draw() override;

    int getStyle() const { return style; }
    // The colour style 0 fills its inside with: the panel its widgets lie on.
    static const Colour& getFlatFill();

private:
    int style;
    std::array<const ImageMapCellPair*, CellTiles::NUM_FRAME_PARTS> frameCells{};
    const ImageMapCellPair* fillCell = nullptr;
    // Top, right, bottom and left of the rectangle that the fill covers.
    int insetTop, insetRight, insetBottom, insetLeft;
};

} // namespace DOZE

#endif

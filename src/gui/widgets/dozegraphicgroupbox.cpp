/*
 * Frames a group box with eight image-map cells looked up by name when it is built: four corner
 * cells and four edge cells, each named from the style's prefix. Drawing fills the inset rectangle
 * first, with a flat colour for style 0 or a fill cell for the others, then lays the frame over
 * it, ends the batched draws and draws the children last, so they sit above both.
 */
#include "dozegraphicgroupbox.h"

#include <string>

#include "dozecolour.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozeshapes.h"

namespace DOZE {

namespace {

// Frame cell names after the style's prefix, in the order of CellTiles::FramePart.
const char* const FRAME_NAMES[CellTiles::NUM_FRAME_PARTS] = {
    "topleft", "topright", "bottomright", "bottomleft", "top", "right", "bottom", "left",
};

struct Style {
    const char* prefix;
    const char* fill;
    int inset;
};

// Style 0 has no fill cell and a deeper inset: 14 pixels on every side, against 10.
const Style FLAT_STYLE = {"groupbox_", nullptr, 14};
const Style CELL_STYLE = {"gui_groupbox_", "gui_groupbox_fill", 10};

const Colour FLAT_FILL(0.55f, 0.56f, 0.73f, 1.0f);
const Colour WHITE;

} // namespace

GraphicGroupBox::GraphicGroupBox(int style) : style(style)
{
    // Any style other than 0 takes the cell look.
    const Style& look = style == 0 ? FLAT_STYLE : CELL_STYLE;
    const ImageMaps* maps = ImageMaps::instance();
    // For example style 0 and part 0 ask the registry for "groupbox_topleft".
    for (int part = 0; part < CellTiles::NUM_FRAME_PARTS; ++part)
        frameCells[part] = maps->getPair(std::string(look.prefix) + FRAME_NAMES[part]);
    if (look.fill)
        fillCell = maps->getPair(look.fill);
    insetTop = insetRight = insetBottom = insetLeft = look.inset;
}

GraphicGroupBox::~GraphicGroupBox() = default;

const Colour& GraphicGroupBox::getFlatFill() { return FLAT_FILL; }

void GraphicGroupBox::draw()
{
    const int L = getLeft(), R = getRight(), T = getTop(), B = getBottom();
    const double opacity = getOpacity();
    const float alpha = static_cast<float>(opacity);
    const CellTiles::Clip inner{L + insetLeft, T + insetTop, R - insetRight, B - insetBottom};
    if (style == 0)
        Shapes::instance()->drawFillRect(nullptr, inner.x1, inner.y1, inner.x2, inner.y2,
                                         FLAT_FILL.r, FLAT_FILL.g, FLAT_FILL.b, opacity);
    else
        CellTiles::fill(fillCell, inner, WHITE, alpha);
    CellTiles::frame(frameCells.data(), {L, T, R, B}, WHITE, alpha);
    // Frame and fill are finished before the children draw over them.
    Manager::endBatchDraws();
    Window::draw();
}

} // namespace DOZE

/*
 * Builds one cursor shape per type from a table of cell names and hot-spot offsets, then draws the
 * selected shape at the stored position and opacity. The table rows are indexed by the Type
 * values, so their order must follow the enum.
 */
#include "dozemousecursor.h"

#include "dozecursordef.h"

namespace DOZE {

namespace {

struct ShapeRow {
    const char* cell;
    int hotX, hotY;
};

// The constructor indexes this by type, so row 0 must be the arrow, row 1 the hand and row 2 the
// caret.
const ShapeRow SHAPES[MouseCursor::NUM_TYPES] = {
    // cell                 hot x  hot y
    {"gui_arrow_cursor",    1,     1},
    {"gui_hand_cursor",     15,    3},
    {"gui_carret_cursor",   7,     6},
};

} // namespace

MouseCursor::MouseCursor()
{
    for (int type = 0; type < NUM_TYPES; ++type) {
        const ShapeRow& row = SHAPES[type];
        shapes[type] = std::make_unique<CursorDef>(row.cell, row.hotX, row.hotY);
    }
}

MouseCursor::~MouseCursor() = default;

void MouseCursor::setPos(int newX, int newY)
{
    x = newX;
    y = newY;
}

void MouseCursor::setCursorType(int type)
{
    // An out-of-range type keeps the previous shape, so draw never indexes past the shapes array.
    if (type >= 0 && type < NUM_TYPES)
        cursorType = type;
}

void MouseCursor::draw() const
{
    if (shown)
        shapes[cursorType]->draw(x, y, opacity);
}

} // namespace DOZE

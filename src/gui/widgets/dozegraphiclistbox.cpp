/*
 * Lays its items out row by row in a grid of columns of fixed-size cells and scrolls the grid
 * through the Scrollable base. updateSelf derives the content size from the item count before the
 * base updates. draw clips each visible picture to the view and centres it in its cell, with a
 * filled highlight behind the selected one. The mouse and the arrow keys change the selection
 * through setSelected, which also scrolls it into view.
 */
#include "dozegraphiclistbox.h"

#include <algorithm>

#include "dozedevent.h"
#include "dozefont.h"
#include "dozeimagemap.h"
#include "dozeinput.h"
#include "dozeshapes.h"

namespace DOZE {

namespace {
const double HIGHLIGHT_R = 0.2, HIGHLIGHT_G = 0.2, HIGHLIGHT_B = 1.0;
} // namespace

GraphicListBox::GraphicListBox()
{
    // One arrow step is a line of the font; the base's own arrow scrolling is turned off, and
    // messageCallback uses the arrow keys to move the selection.
    setArrowStep(getFont()->getHeightPix());
    setHorArrowScroll(false);
    setVertArrowScroll(false);
}

GraphicListBox::~GraphicListBox() = default;

void GraphicListBox::addItem(GraphicListBoxItem* item)
{
    if (item)
        items.emplace_back(item);
}

void GraphicListBox::clear()
{
    items.clear();
    // -1 means that nothing is selected.
    selected = -1;
}

void GraphicListBox::setColumns(int count)
{
    // At least one column, as every index is divided by columns.
    columns = std::max(1, count);
}

void GraphicListBox::setItemSize(int width, int height)
{
    // A grid cell of no size would hold every item.
    itemWidth = std::max(1, width);
    itemHeight = std::max(1, height);
}

int GraphicListBox::numRows() const
{
    // Rounds up: 7 items in 3 columns make 3 rows.
    return (getNumItems() + columns - 1) / columns;
}

void GraphicListBox::setSelected(int index)
{
    if (index < 0 || index >= getNumItems()) {
        selected = -1;
        return;
    }
    selected = index;
    const int column = index % columns;
    const int row = index / columns;
    // x is the cell's left edge relative to the view. E.g. 4 columns of width 100, a view 250 wide
    // and content X 0: index 3 is column 3 with x 300, which reaches past the view, so content X
    // becomes 400 − 250 = 150.
    const int x = column * itemWidth - getContentX();
    if (x < 0)
        setContentX(column * itemWidth);
    if (x + itemWidth >= getViewWidth())
        setContentX((column + 1) * itemWidth - getViewWidth());
    // The same rule applied vertically, by row.
    const int y = row * itemHeight - getContentY();
    if (y < 0)
        setContentY(row * itemHeight);
    if (y + itemHeight >= getViewHeight())
        setContentY((row + 1) * itemHeight - getViewHeight());
}

void GraphicListBox::setContentX(int x)
{
    Scrollable::setContentX(x);
}

void GraphicListBox::setContentY(int y)
{
    Scrollable::setContentY(y);
}

void GraphicListBox::updateSelf()
{
    // The content size is set from the items before the base updates, so its scroll ranges match
    // the current grid.
    setContentWidth(columns * itemWidth);
    setContentHeight(numRows() * itemHeight);
    Scrollable::updateSelf();
}

void GraphicListBox::draw()
{
    Scrollable::draw();
    const int left = getLeft();
    const int top = getTop();
    const int viewWidth = getViewWidth();
    const int viewHeight = getViewHeight();
    const double opacity = getOpacity();
    for (int i = 0; i < getNumItems(); ++i) {
        const int x = (i % columns) * itemWidth - getContentX();
        const int y = (i / columns) * itemHeight - getContentY();
        // Cells wholly outside the view are skipped; partly visible ones are cut by the clip
        // below.
        if (y + itemHeight < 0 || y > viewHeight || x + itemWidth < 0 || x > viewWidth)
            continue;
        ImageMap* map = items[i]->imageMap;
        if (!map)
            continue;
        map->setCell(items[i]->cell);
        map->setClip(true, left, top, left + viewWidth, top + viewHeight);
        // The highlight is clamped to the view, so a partly visible selected cell does not spill
        // past it.
        if (i == selected)
            Shapes::instance()->drawFillRect(
                nullptr, left + std::clamp(x, 0, viewWidth), top + std::clamp(y, 0, viewHeight),
                left + std::clamp(x + itemWidth, 0, viewWidth),
                top + std::clamp(y + itemHeight, 0, viewHeight), HIGHLIGHT_R, HIGHLIGHT_G,
                HIGHLIGHT_B, opacity);
        map->setBlitColourWhite();
        // Centred in its cell: a picture 60 pixels wide in an item 100 wide starts 20 pixels in.
        map->blitAlphaRectFx(left + x + (itemWidth - map->getCellWidth()) / 2,
                             top + y + (itemHeight - map->getCellHeight()) / 2, 0.0f, 1.0f,
                             static_cast<float>(opacity), false, false);
        // The clip is cleared, since the map may be drawn elsewhere.
        map->setClip(false, 0, 0, 0, 0);
    }
}

void GraphicListBox::messageMousePressed(int x, int y, int button)
{
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    // Presses outside the view leave the selection unchanged.
    if (localX >= 0 && localX < getViewWidth() && localY >= 0 && localY < getViewHeight()) {
        const int contentX = localX + getContentX();
        // A press right of the last column clears the selection; one below the last item gives an
        // index past the count, which setSelected also clears. E.g. 3 columns of 100 by 100, a
        // press at content (150, 220): row 2, column 1, index 7.
        if (contentX >= columns * itemWidth)
            selected = -1;
        else
            setSelected((localY + getContentY()) / itemHeight * columns + contentX / itemWidth);
    }
    // The base still handles the press after the selection changes.
    Scrollable::messageMousePressed(x, y, button);
}

void GraphicListBox::messageCallback(DEvent& e)
{
    // The base sees every event before the keys move the selection.
    Scrollable::messageCallback(e);
    if (e.type != DEvent::TYPE_KEY_DOWN)
        return;
    const int next = selected + 1;
    // Left stops at a row's first column, and Right stops at its last column or the last item, so
    // the selection never wraps into another row.
    if (horSelectedScroll) {
        if (e.key == Input::KEY_LEFT && selected > 0 && selected % columns != 0)
            setSelected(selected - 1);
        else if (e.key == Input::KEY_RIGHT && next % columns != 0 && next < getNumItems())
            setSelected(next);
    }
    if (vertSelectedScroll) {
        // Up and Down move by a whole row and stop at the first and last rows.
        if (e.key == Input::KEY_UP && selected - columns >= 0)
            setSelected(selected - columns);
        else if (e.key == Input::KEY_DOWN && selected + columns < getNumItems())
            setSelected(selected + columns);
    }
}

} // namespace DOZE

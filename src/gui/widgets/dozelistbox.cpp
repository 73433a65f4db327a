/*
 * Keeps the list's rows, columns and selection and turns them into scroll state: the content
 * height is row height times row count, and vertical scrolling snaps to whole rows. Selecting a
 * row scrolls it into view at once and again at the next update, once the content height has been
 * recalculated. Mouse presses and the Up and Down keys go through setSelected, which reports any
 * change to the listener.
 */
#include "dozelistbox.h"

#include <algorithm>
#include <utility>

#include "dozedevent.h"
#include "dozefont.h"
#include "dozeinput.h"
#include "dozelistener.h"
#include "dozemath.h"
#include "dozeshapes.h"
#include "dozetextfit.h"

namespace DOZE {

namespace {
const double HIGHLIGHT_R = 0.2, HIGHLIGHT_G = 0.2, HIGHLIGHT_B = 1.0;
} // namespace

ListBox::ListBox()
{
    setArrowStep(rowHeight());
    setVertArrowScroll(false);
}

ListBox::~ListBox() = default;

int ListBox::rowHeight() const
{
    return getFont()->getHeightPix();
}

void ListBox::addColumn(int left, int right, int alignment)
{
    columns.push_back({left, right, alignment});
}

void ListBox::addItem(ListBoxItem* item)
{
    // The row is owned at once, so a refused row is deleted on return.
    std::unique_ptr<ListBoxItem> owned(item);
    if (!owned || owned->strings.empty())
        return;
    items.push_back(std::move(owned));
}

void ListBox::addItem(const std::string& first)
{
    addItem(new ListBoxItem{{first}});
}

void ListBox::addItem(const std::string& first, const std::string& second)
{
    addItem(new ListBoxItem{{first, second}});
}

void ListBox::addItem(const std::string& first, const std::string& second,
                      const std::string& third)
{
    addItem(new ListBoxItem{{first, second, third}});
}

void ListBox::changeItem(const std::string& oldKey, const std::string& newKey)
{
    // The key is the first string; addItem refuses rows without strings, so front() always exists.
    for (const auto& item : items)
        if (item->strings.front() == oldKey)
            item->strings.front() = newKey;
}

void ListBox::removeItem(int index)
{
    if (index < 0 || index >= getNumItems())
        return;
    items.erase(items.begin() + index);
    // The selection goes to the row before the removed one, not simply up by one: selection 3 with
    // row 1 removed gives row 0, and removing row 0 gives -1, which clears the selection when it
    // may be empty.
    if (selected >= index)
        setSelected(index - 1);
}

void ListBox::swapItems(int i, int j)
{
    if (i < 0 || j < 0 || i >= getNumItems() || j >= getNumItems())
        return;
    std::swap(items[i], items[j]);
    if (selected == i)
        setSelected(j);
    else if (selected == j)
        setSelected(i);
}

int ListBox::getItem(const std::string& key) const
{
    const auto found = std::find_if(items.begin(), items.end(), [&key](const auto& item) {
        return item->strings.front() == key;
    });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void ListBox::clear()
{
    items.clear();
    // A selection that must stay is left as it is.
    if (mustBeSelected)
        return;
    const int old = selected;
    selected = -1;
    if (old != -1 && listener)
        listener->itemSelected(this, -1);
}

void ListBox::setSelected(int index)
{
    const int old = selected;
    // makeItemVisible sets selected; the pending flag repeats the scroll at the next update, when
    // the content height includes any rows added since.
    if (index >= 0 && index < getNumItems()) {
        makeItemVisible(index);
        makeVisiblePending = true;
    } else if (!mustBeSelected) {
        selected = -1;
    }
    if (listener && selected != old)
        listener->itemSelected(this, selected);
}

void ListBox::setSelected(const std::string& key)
{
    setSelected(getItem(key));
}

void ListBox::makeItemVisible(int index)
{
    if (index < 0 || index >= getNumItems())
        return;
    selected = index;
    const int h = rowHeight();
    const int top = index * h;
    // relative is the row's top within the view. Example: rows 20 high, view 100, contentY 0,
    // index 7: top 140, relative 140, so contentY becomes (7 - 5 + 1) * 20 = 60, and the view
    // shows 60 to 160 with row 7 at the bottom.
    const int relative = top - getContentY();
    if (relative < 0)
        setContentY(top);
    if (h > 0 && relative + h >= getViewHeight())
        setContentY((index - getViewHeight() / h + 1) * h);
}

std::string ListBox::getString(int index) const
{
    if (index < 0 || index >= getNumItems() || columns.empty())
        return std::string();
    return items[index]->strings.front();
}

std::string ListBox::getSelectedString() const
{
    return getString(selected);
}

std::string ListBox::getShownString(int index, int column) const
{
    if (index < 0 || index >= getNumItems() || column < 0 ||
        column >= static_cast<int>(columns.size()))
        return std::string();
    const std::vector<std::string>& strings = items[index]->strings;
    return column < static_cast<int>(strings.size()) ? shownString(strings[column], columns[column])
                                                     : std::string();
}

std::string ListBox::shownString(const std::string& text, const ColumnDescription& column) const
{
    const int right = std::min(column.right, getViewWidth());
    return TextFit::shortened(*getFont(), text, right - column.left);
}

void ListBox::setContentX(int x)
{
    Scrollable::setContentX(x);
}

void ListBox::setContentY(int y)
{
    const int h = rowHeight();
    // Example: rows 20 high and y 35 give 1.75, rounded to 2, so contentY becomes 40.
    Scrollable::setContentY(h > 0 ? h * roundToInt(static_cast<double>(y) / h) : y);
}

void ListBox::updateSelf()
{
    // Content width is 0; columns are clipped to the view width when drawn instead.
    setContentWidth(0);
    setContentHeight(rowHeight() * getNumItems());
    Scrollable::updateSelf();
    // This runs after the base update, so the selection is scrolled into view with this update's
    // sizes.
    if (makeVisiblePending) {
        makeVisiblePending = false;
        makeItemVisible(selected);
    }
}

void ListBox::drawItemText(const ListBoxItem& item, int x, int y) const
{
    Font* font = getFont();
    const size_t count = std::min(columns.size(), item.strings.size());
    for (size_t j = 0; j < count; ++j) {
        const ColumnDescription& column = columns[j];
        const std::string text = shownString(item.strings[j], column);
        const int right = std::min(column.right, getViewWidth());
        switch (column.alignment) {
        case ColumnDescription::ALIGN_LEFT:
            font->drawStringFromLeft(text, x + column.left, y);
            break;
        case ColumnDescription::ALIGN_RIGHT:
            font->drawStringFromRight(text, x + right, y);
            break;
        case ColumnDescription::ALIGN_CENTRE:
            font->drawStringCentered(text, x + column.left, x + right, y);
            break;
        default:
            break;
        }
    }
}

void ListBox::draw()
{
    Scrollable::draw();
    Font* font = getFont();
    const int h = rowHeight();
    const int left = getLeft();
    const int top = getTop();
    const int contentX = getContentX();
    const int contentY = getContentY();
    const double opacity = getOpacity();
    for (int i = 0; i < getNumItems(); ++i) {
        const int rowTop = i * h;
        // Only rows wholly inside the view.
        if (rowTop - contentY < 0 || rowTop + h - contentY > getViewHeight())
            continue;
        const int y = top + rowTop - contentY;
        if (i == selected) {
            // The highlight runs from the scrolled left edge to the view's right edge, and the
            // selected row's text is drawn white on it.
            Shapes::instance()->drawFillRect(nullptr, left - contentX, y, left + getViewWidth(),
                                             y + h, HIGHLIGHT_R, HIGHLIGHT_G, HIGHLIGHT_B,
                                             opacity);
            font->setColour(1.0, 1.0, 1.0, opacity);
        } else {
            font->setColour(0.0, 0.0, 0.0, opacity);
        }
        drawItemText(*items[i], left - contentX, y);
    }
}

void ListBox::messageMousePressed(int x, int y, int button)
{
    // The press position is taken in the list's own coordinates, and presses outside the view area
    // select nothing.
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    const int h = rowHeight();
    if (h > 0 && localX >= 0 && localX < getViewWidth() && localY >= 0 &&
        localY < getViewHeight())
        setSelected((localY + getContentY()) / h);
    Scrollable::messageMousePressed(x, y, button);
}

void ListBox::messageCallback(DEvent& e)
{
    Scrollable::messageCallback(e);
    // Keys move the selection only when selected scroll is on, and only after the base class has
    // handled the event.
    if (e.type != DEvent::TYPE_KEY_DOWN || !selectedScroll)
        return;
    // Up at the first row or Down at the last does nothing; with no selection, Down selects row 0.
    if (e.key == Input::KEY_UP && selected > 0)
        setSelected(selected - 1);
    else if (e.key == Input::KEY_DOWN && selected < getNumItems() - 1)
        setSelected(selected + 1);
}

} // namespace DOZE

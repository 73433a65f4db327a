/*
 * Keeps a hidden, always-on-top window whose children are stacked top to bottom in the order they
 * were added, each at the widest child's width. Adding an item or updating re-fits the sizes, and
 * releasing the mouse over the menu makes it inactive.
 */
#include "dozepopupmenu.h"

#include <algorithm>

#include "dozeshapes.h"

namespace DOZE {

PopupMenu::PopupMenu()
{
    setVisible(false);
    setAlwaysOnTop(true);
}

PopupMenu::~PopupMenu() = default;

void PopupMenu::fitToItems()
{
    int width = 0;
    int height = 0;
    for (const Window* item : getChildren()) {
        width = std::max(width, item->getPixWidth());
        height += item->getPixHeight();
    }
    for (Window* item : getChildren())
        item->setPixWidth(width);
    setPixSize(width, height);
}

void PopupMenu::addWindow(Window* item)
{
    int stackHeight = 0;
    for (const Window* current : getChildren())
        stackHeight += current->getPixHeight();
    // The new item's top is the summed height of the items already present.
    item->setPixAlPos(0, stackHeight);
    Window::addWindow(item);
    fitToItems();
}

void PopupMenu::updateSelf()
{
    // Re-fitting before the base update lets items that changed size since being added reach the
    // common width again.
    fitToItems();
    Window::updateSelf();
}

void PopupMenu::draw()
{
    Shapes* shapes = Shapes::instance();
    shapes->drawFillRect(nullptr, getLeft(), getTop(), getRight(), getBottom(), 1.0, 1.0, 1.0,
                         1.0);
    shapes->drawRectEdge(nullptr, getLeft(), getTop(), getRight(), getBottom(), 0.0, 0.0, 0.0,
                         1.0);
    Window::draw();
}

void PopupMenu::messageMouseReleased(int x, int y, int button)
{
    // The menu goes inactive before the base class passes the release on to the items.
    setActive(false);
    Window::messageMouseReleased(x, y, button);
}

void PopupMenu::messageDeactivate()
{
    setVisible(false);
}

} // namespace DOZE

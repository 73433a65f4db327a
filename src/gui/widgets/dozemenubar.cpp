/*
 * Lays out menu buttons left to right and opens a button's popup menu when the bar, as the
 * buttons' listener, hears it released. Popup menus are added to the bar's parent rather than the
 * bar, both when an item is added and when the bar gets a parent later. At each update the bar
 * stretches to its parent's width.
 */
#include "dozemenubar.h"

#include <algorithm>

#include "dozemenubutton.h"
#include "dozepopupmenu.h"
#include "dozeshapes.h"

namespace DOZE {

namespace {

// Adds the menu to the bar's parent unless it is already there: a bar added again, or a
// menu its owner added, would otherwise be a child twice and hear every message twice.
void addToParent(Window* parent, PopupMenu* menu)
{
    if (parent && menu && menu->getParent() != parent)
        parent->addWindow(menu);
}

} // namespace

MenuBar::MenuBar()
{
    setAlwaysOnTop(true);
}

MenuBar::~MenuBar()
{
    // The buttons are detached before the unique_ptrs in items delete them.
    for (const auto& item : items)
        removeWindow(item.first.get());
}

MenuButton* MenuBar::getItemButton(int index) const
{
    if (index < 0 || index >= getNumItems())
        return nullptr;
    return items[index].first.get();
}

void MenuBar::addItem(const std::string& text, PopupMenu* menu)
{
    // The new button starts where the existing children end; every child counts, not only buttons.
    int x = 0;
    for (const Window* child : getChildren())
        x += child->getPixWidth();
    auto button = std::make_unique<MenuButton>();
    button->setText(text);
    button->setPixAlPos(x, 0);
    button->setListener(this);
    addWindow(button.get());
    items.emplace_back(std::move(button), menu);

    int height = 0;
    for (const Window* child : getChildren())
        height = std::max(height, child->getPixHeight());
    setPixHeight(height);
    addToParent(getParent(), menu);
}

void MenuBar::setParent(Window* newParent)
{
    Window::setParent(newParent);
    for (const auto& item : items)
        addToParent(newParent, item.second);
}

void MenuBar::buttonReleased(Button* button)
{
    for (const auto& item : items) {
        if (item.first.get() != button || !item.second)
            continue;
        PopupMenu* menu = item.second;
        menu->setVisible(true);
        menu->setActive(true);
        // The menu is placed at the button's x, one button height below the button's top.
        menu->setPixAlPos(button->getPixPosX(), button->getPixPosY() + button->getPixHeight());
    }
}

void MenuBar::updateSelf()
{
    // With no parent the width stays as it was.
    if (getParent())
        setPixWidth(getParent()->getPixWidth());
    Window::updateSelf();
}

void MenuBar::draw()
{
    Shapes::instance()->drawFillRect(nullptr, getLeft(), getTop(), getRight(), getBottom(),
                                     backColour.r, backColour.g, backColour.b, backColour.a);
    Window::draw();
}

} // namespace DOZE

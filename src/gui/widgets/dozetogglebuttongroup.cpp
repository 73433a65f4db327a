/*
 * Keeps an owned list of buttons with one selected index, and listens to their releases to move
 * the selection. On a release the chosen button is shown down and the others up. The index is -1
 * when the list is empty or when a button outside the list was released. updateSelf pushes the
 * selected button down on every update, so a selection made by setSelectedIndex shows from the
 * next update.
 */
#include "dozetogglebuttongroup.h"

#include <algorithm>

#include "dozebutton.h"

namespace DOZE {

ToggleButtonGroup::ToggleButtonGroup() = default;

ToggleButtonGroup::~ToggleButtonGroup()
{
    clear();
}

void ToggleButtonGroup::addButton(Button* button)
{
    buttons.emplace_back(button);
    button->setListener(this);
    addWindow(button);
    if (buttons.size() == 1)
        selectedIndex = 0;
}

void ToggleButtonGroup::deleteButton(Button* button)
{
    const int index = getButtonIndex(button);
    if (index < 0)
        return;
    // The button leaves the window tree before erase destroys it. The index itself is kept, so
    // removing a button before the selection moves the selection onto the next one: with three
    // buttons and button 1 selected, deleting button 0 selects the former button 2.
    removeWindow(button);
    buttons.erase(buttons.begin() + index);
    if (buttons.empty())
        selectedIndex = -1;
    else if (selectedIndex >= getNumButtons())
        selectedIndex = getNumButtons() - 1;
}

void ToggleButtonGroup::clear()
{
    for (const auto& button : buttons)
        removeWindow(button.get());
    buttons.clear();
    selectedIndex = -1;
}

void ToggleButtonGroup::setFitSize()
{
    int width = 0;
    int height = 0;
    for (const auto& button : buttons) {
        button->calcAlignCoord();
        // Only right and bottom edges count, measured from the group's origin. Buttons at x 0 and
        // 60, 50 and 40 wide, give a width of 100.
        width = std::max(width, button->getPixPosX() + button->getPixWidth());
        height = std::max(height, button->getPixPosY() + button->getPixHeight());
    }
    setPixSize(width, height);
}

void ToggleButtonGroup::setListener(Listener* newListener)
{
    listener = newListener;
}

Button* ToggleButtonGroup::getSelectedButton() const
{
    return getButton(selectedIndex);
}

Button* ToggleButtonGroup::getButton(int index) const
{
    if (index < 0 || index >= getNumButtons())
        return nullptr;
    return buttons[index].get();
}

int ToggleButtonGroup::getButtonIndex(const Button* button) const
{
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [button](const auto& b) { return b.get() == button; });
    return found == buttons.end() ? -1 : static_cast<int>(found - buttons.begin());
}

void ToggleButtonGroup::setSelectedIndex(int index)
{
    for (const auto& button : buttons)
        button->setState(Button::STATE_UP);
    if (buttons.empty())
        selectedIndex = -1;
    else
        selectedIndex = std::clamp(index, 0, getNumButtons() - 1);
}

void ToggleButtonGroup::setSelectedButton(Button* button)
{
    const int index = getButtonIndex(button);
    if (index >= 0)
        setSelectedIndex(index);
}

void ToggleButtonGroup::buttonReleased(Button* button)
{
    const int previous = selectedIndex;
    if (buttons.empty()) {
        selectedIndex = -1;
    } else {
        // A button not in the group gives -1 and leaves every button up.
        selectedIndex = getButtonIndex(button);
        for (int i = 0; i < getNumButtons(); ++i)
            buttons[i]->setState(i == selectedIndex ? Button::STATE_DOWN : Button::STATE_UP);
    }
    if (listener && selectedIndex != previous)
        listener->itemSelected(this, selectedIndex);
}

void ToggleButtonGroup::updateSelf()
{
    if (Button* selected = getSelectedButton())
        selected->setState(Button::STATE_DOWN);
    Window::updateSelf();
}

void ToggleButtonGroup::draw()
{
    Window::draw();
}

} // namespace DOZE

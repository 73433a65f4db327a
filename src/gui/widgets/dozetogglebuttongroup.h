#ifndef DOZE_TOGGLEBUTTONGROUP_H
#define DOZE_TOGGLEBUTTONGROUP_H

#include <memory>
#include <vector>

#include "dozelistener.h"
#include "dozewindow.h"

namespace DOZE {

class Button;

// A set of buttons of which one is selected, like radio buttons. The group owns its
// buttons (also its children) and listens to them; a release that changes the selection
// is reported through itemSelected(group, index). The selected button shows down from
// the next update on.
class ToggleButtonGroup : public Window, public Listener {
public:
    ToggleButtonGroup();
    ~ToggleButtonGroup() override;

    void updateSelf() override;
    void draw() override;
    void buttonReleased(Button* button) override;

    // Takes ownership; the first button added becomes the selection (without a callback).
    void addButton(Button* button);
    // Deletes the button when it is in the group; the selection stays within the list.
    void deleteButton(Button* button);
    void clear();
    // Sizes the group to enclose all its buttons at their aligned positions.
    void setFitSize();
    void setListener(Listener* newListener);
    // -1 when none.
    int getSelectedIndex() const { return selectedIndex; }
    // Null when nothing is selected.
    Button* getSelectedButton() const;
    // Null when out of range.
    Button* getButton(int index) const;
    // -1 when the button is not in the group.
    int getButtonIndex(const Button* button) const;
    int getNumButtons() const { return static_cast<int>(buttons.size()); }
    // Puts every button up and selects the index, clamped into the list; no callback.
    void setSelectedIndex(int index);
    // A button not in the group changes nothing.
    void setSelectedButton(Button* button);

private:
    std::vector<std::unique_ptr<Button>> buttons;
    int selectedIndex = -1;
    Listener* listener = nullptr;
};

} // namespace DOZE

#endif

#ifndef DOZE_POPUPMENU_H
#define DOZE_POPUPMENU_H

#include "dozewindow.h"

namespace DOZE {

// A menu that stacks its items (usually menu buttons) vertically at one common width, the
// widest item's. It starts hidden and always on top; a release anywhere over it, or any
// loss of activity (a press elsewhere), closes it. The items still receive the release, so
// their own listeners hear buttonReleased as usual. Items stay owned by whoever made them.
class PopupMenu : public Window {
public:
    PopupMenu();
    ~PopupMenu() override;

    void updateSelf() override;
    // Stacks the item below the current items and widens everything to the common width.
    void addWindow(Window* item) override;
    void draw() override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageDeactivate() override;

private:
    // Gives every item and the menu the widest item's width; the menu's height is the sum
    // of the items' heights.
    void fitToItems();
};

} // namespace DOZE

#endif

#ifndef DOZE_MENUBAR_H
#define DOZE_MENUBAR_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dozecolour.h"
#include "dozelistener.h"
#include "dozewindow.h"

namespace DOZE {

class MenuButton;
class PopupMenu;

// The editors' menu bar along the top of its parent, as wide as the parent: one menu
// button per menu, side by side from the left. Releasing a button opens its popup menu
// directly below it. The bar owns its buttons; the popup menus belong to the caller and
// are added to the bar's parent (now, or when the bar gets one), once.
class MenuBar : public Window, public Listener {
public:
    MenuBar();
    ~MenuBar() override;

    void setParent(Window* newParent) override;
    void updateSelf() override;
    void draw() override;
    void buttonReleased(Button* button) override;

    // Appends a button with the text after the current ones; the bar becomes as high as
    // its tallest button.
    virtual void addItem(const std::string& text, PopupMenu* menu);

    void setBackColour(float r, float g, float b, float a) { backColour.setColour(r, g, b, a); }
    int getNumItems() const { return static_cast<int>(items.size()); }
    MenuButton* getItemButton(int index) const;

private:
    Colour backColour;
    std::vector<std::pair<std::unique_ptr<MenuButton>, PopupMenu*>> items;
};

} // namespace DOZE

#endif

#ifndef BACKGROUNDMENU_H
#define BACKGROUNDMENU_H

#include <array>
#include <memory>

namespace DOZE {
class Button;
class Listener;
class MenuButton;
class PopupMenu;
} // namespace DOZE

// The editors' "Background" menu: six checked entries, White, Grey, Black, Red, Green and
// Blue, and the colour of the one chosen last. The menu and its entries are owned here; the
// owner adds the menu to its menu bar and hands the entries' releases to choose.
class BackgroundMenu {
public:
    enum Entry { WHITE, GREY, BLACK, RED, GREEN, BLUE, NUM_ENTRIES };

    explicit BackgroundMenu(DOZE::Listener* listener);
    ~BackgroundMenu();

    DOZE::PopupMenu* getMenu() const { return menu.get(); }
    DOZE::MenuButton* getEntry(int entry) const { return entries[entry].get(); }
    // One of the six: the only one checked, its colour taken; true. Anything else: false,
    // nothing changed.
    bool choose(const DOZE::Button* entry);
    // Red, green, blue, 0 .. 1; white until chosen.
    const std::array<float, 3>& getColour() const { return colour; }

private:
    std::unique_ptr<DOZE::PopupMenu> menu;
    std::array<std::unique_ptr<DOZE::MenuButton>, NUM_ENTRIES> entries;
    std::array<float, 3> colour{1.0f, 1.0f, 1.0f};
};

#endif

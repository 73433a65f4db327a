/*
 * Builds a popup menu of named background colours from a fixed table and tracks which entry was
 * chosen. Each menu entry is made from the table row with the same index, so choose maps a pressed
 * button back to its row, checks only that entry and stores the row's colour.
 */
#include "backgroundmenu.h"

#include "dozemenubutton.h"
#include "dozepopupmenu.h"

namespace {

// One menu row: its label and its colour, each channel from 0 to 1.
struct BackgroundRow {
    const char* text;
    float r, g, b;
};
// clang-format off
constexpr BackgroundRow ROWS[BackgroundMenu::NUM_ENTRIES] = {
    {"White", 1.0f, 1.0f, 1.0f},
    {"Grey",  0.5f, 0.5f, 0.5f},
    {"Black", 0.0f, 0.0f, 0.0f},
    {"Red",   1.0f, 0.0f, 0.0f},
    {"Green", 0.0f, 1.0f, 0.0f},
    {"Blue",  0.0f, 0.0f, 1.0f},
};
// clang-format on

} // namespace

BackgroundMenu::BackgroundMenu(DOZE::Listener* listener) : menu(std::make_unique<DOZE::PopupMenu>())
{
    for (int i = 0; i < NUM_ENTRIES; ++i) {
        entries[i] = std::make_unique<DOZE::MenuButton>();
        entries[i]->setText(ROWS[i].text);
        // The listener is not owned here; the menu and its entries are owned through unique_ptr.
        entries[i]->setListener(listener);
        menu->addWindow(entries[i].get());
    }
}

BackgroundMenu::~BackgroundMenu() = default;

// A button that is not one of these entries returns false and leaves the checks and the colour
// unchanged.
bool BackgroundMenu::choose(const DOZE::Button* entry)
{
    for (int i = 0; i < NUM_ENTRIES; ++i)
        if (entries[i].get() == entry) {
            for (auto& other : entries)
                other->setChecked(false);
            colour = {ROWS[i].r, ROWS[i].g, ROWS[i].b};
            entries[i]->setChecked(true);
            return true;
        }
    return false;
}

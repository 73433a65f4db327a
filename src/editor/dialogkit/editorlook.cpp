/*
 * Brings an editor's menu bar and its menus into the editors' font and lays them out again, sizes
 * dialogs against the current screen height, and builds the shared black outline and the white
 * check boxes used for text over the level.
 */
#include "editorlook.h"

#include <algorithm>

#include "dozecheckbox.h"
#include "dozemanager.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozepopupmenu.h"
#include "dozetextoutline.h"

namespace editorlook {

namespace {

// Every item again in the font, stacked from the top.
void fitMenu(DOZE::PopupMenu& menu)
{
    int y = 0;
    for (DOZE::Window* child : menu.getChildren()) {
        child->setFont(FONT);
        // After the font changes the item's text is set again, so it is laid out in the new font.
        if (auto* item = dynamic_cast<DOZE::MenuButton*>(child))
            item->setText(item->getText());
        child->setPixAlPos(0, y);
        // Each item stands below the one before it, so a menu's items end up stacked with no gaps.
        y += child->getPixHeight();
    }
}

} // namespace

void fitMenuBar(DOZE::MenuBar& bar, const std::vector<DOZE::PopupMenu*>& menus)
{
    for (DOZE::PopupMenu* menu : menus)
        fitMenu(*menu);
    // Titles go left to right from 0, each at the previous one's right edge; the bar takes the
    // tallest title's height.
    int x = 0;
    int height = 0;
    for (int i = 0; i < bar.getNumItems(); ++i) {
        DOZE::MenuButton* title = bar.getItemButton(i);
        title->setFont(FONT);
        title->setText(title->getText());
        title->setPixAlPos(x, 0);
        x += title->getPixWidth();
        height = std::max(height, title->getPixHeight());
    }
    bar.setPixHeight(height);
}

// Example: a 600 pixel screen leaves 600 - 24 - 8 = 568 pixels.
int dialogRoom() { return DOZE::Manager::currentScreenHeight() - MENU_BAR_ROOM - SCREEN_MARGIN; }

bool fitsBelowMenuBar(int height) { return height <= dialogRoom(); }

const RowLayout& rowLayoutFor(const RowLayout& full, const RowLayout& compact)
{
    // Returns one of the two references given, so both layouts must outlive its use.
    return fitsBelowMenuBar(full.height) ? full : compact;
}

const DOZE::TextOutline& overLevelOutline()
{
    // Built on the first call and shared by every caller after that.
    static const DOZE::TextOutline outline(DOZE::Colour(0.0f, 0.0f, 0.0f, 1.0f));
    return outline;
}

std::unique_ptr<DOZE::CheckBox> overLevelCheckBox(const std::string& text)
{
    auto box = std::make_unique<DOZE::CheckBox>(DOZE::CheckBox::STYLE_SMALL);
    box->setFont(FONT);
    box->setText(text);
    box->setColour(1.0f, 1.0f, 1.0f, 1.0f);
    box->setOutline(overLevelOutline());
    return box;
}

} // namespace editorlook

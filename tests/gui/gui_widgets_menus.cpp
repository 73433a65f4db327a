// Menus under scripted clicks: bar button positions, popup menu stacking and widths,
// opening below the button, closing on a release or a press elsewhere.
#include "gui_widgets_support.h"

#include "dozefont.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozepopupmenu.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using widgettest::Recorder;

// Pointer position away from the bar and its menus.
constexpr int OUTSIDE_X = 700, OUTSIDE_Y = 550;
// One popup per title, in bar order.
const char* const TITLES[] = {"File", "Edit", "View"};

// A menu button's natural width: its text with the check mark "-", plus 20 pixels.
int naturalWidth(const DOZE::Font* font, const std::string& text)
{
    // For example, if "File-" measures 30 pixels, the button is 50 wide.
    return font->getStringWidth(text + "-") + 20;
}

// The fixture owns the popups and the added menu items through its vectors, while the windows
// refer to them by pointer; TearDown detaches them before the vectors destroy them.
class Menus : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        auto made = std::make_unique<DOZE::MenuBar>();
        for (int i = 0; i < 3; ++i) {
            popups.push_back(std::make_unique<DOZE::PopupMenu>());
            made->addItem(TITLES[i], popups.back().get());
        }
        // Given its parent after the items: their menus go to that parent now.
        bar = add(std::move(made));
    }

    void TearDown() override
    {
        for (const auto& popup : popups) {
            // Detach each popup from whatever parent the bar gave it.
            if (popup->getParent())
                popup->getParent()->removeWindow(popup.get());
            // Every item is removed from every popup, whichever one it was added to.
            for (const auto& item : items)
                popup->removeWindow(item.get());
        }
    }

    // Adds a labelled item that reports to the recorder; the popup restacks and widens its items
    // on each addition.
    DOZE::MenuButton* addMenuItem(DOZE::PopupMenu* popup, const std::string& text)
    {
        items.push_back(std::make_unique<DOZE::MenuButton>());
        items.back()->setText(text);
        items.back()->setListener(&recorder);
        popup->addWindow(items.back().get());
        return items.back().get();
    }

    DOZE::MenuBar* bar = nullptr;
    std::vector<std::unique_ptr<DOZE::PopupMenu>> popups;
    std::vector<std::unique_ptr<DOZE::MenuButton>> items;
    Recorder recorder;
};

TEST_F(Menus, BarButtonsSitSideBySideAtTheirNaturalWidths)
{
    const DOZE::Font* font = bar->getItemButton(0)->getFont();
    // Each button starts where the previous one ended: File at 0, Edit at File's width, View after
    // both.
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        const DOZE::MenuButton* button = bar->getItemButton(i);
        EXPECT_EQ(button->getPixAlPosX(), x) << TITLES[i];
        EXPECT_EQ(button->getPixWidth(), naturalWidth(font, TITLES[i]));
        x += button->getPixWidth();
        // Each popup is parented to the root, not to the bar.
        EXPECT_EQ(popups[i]->getParent(), root());
    }
    EXPECT_EQ(bar->getPixHeight(), font->getHeightPix());
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    // After a layout, the bar spans the root's width.
    EXPECT_EQ(bar->getPixWidth(), root()->getPixWidth());
    drawFrame();
    const widgettest::Rgba white{255, 255, 255};
    EXPECT_EQ(pixel(root()->getPixWidth() - 5, 5), white) << "the bar is filled to the right edge";
}

TEST_F(Menus, BarAddedAgainKeepsEachMenuOnceInItsParent)
{
    // Removing the bar and adding it again must not add any popup to the root a second time.
    root()->removeWindow(bar);
    root()->addWindow(bar);
    for (const auto& popup : popups) {
        const auto& children = root()->getChildren();
        EXPECT_EQ(std::count(children.begin(), children.end(), popup.get()), 1);
    }
}

TEST_F(Menus, MenuButtonAutoSizeIgnoresTheCheck)
{
    DOZE::MenuButton button;
    button.setText("Grid");
    const int width = button.getPixWidth();
    EXPECT_EQ(width, naturalWidth(button.getFont(), "Grid"));
    // Checking adds no width to an autosized button; with autosize off, a manual size survives a
    // new text.
    button.setChecked(true);
    EXPECT_EQ(button.getPixWidth(), width);
    button.setAutoSize(false);
    button.setPixSize(33, 44);
    button.setText("A much longer text");
    EXPECT_EQ(button.getPixWidth(), 33);
    EXPECT_EQ(button.getPixHeight(), 44);
}

TEST_F(Menus, PopupStacksItsItemsAtTheWidestWidth)
{
    DOZE::PopupMenu* popup = popups[0].get();
    DOZE::MenuButton* narrow = addMenuItem(popup, "New");
    // Each width is read as its item arrives, before a wider item changes it.
    const int narrowWidth = narrow->getPixWidth();
    DOZE::MenuButton* wide = addMenuItem(popup, "Open a recent level");
    const int wideWidth = wide->getPixWidth();
    ASSERT_GT(wideWidth, narrowWidth);
    DOZE::MenuButton* last = addMenuItem(popup, "Quit");
    // All three take the widest width and stack one item height apart, and the popup is exactly
    // their bounds.
    for (const DOZE::MenuButton* item : {narrow, wide, last})
        EXPECT_EQ(item->getPixWidth(), wideWidth);
    const int h = narrow->getPixHeight();
    EXPECT_EQ(wide->getPixAlPosY(), h);
    EXPECT_EQ(last->getPixAlPosY(), 2 * h);
    EXPECT_EQ(popup->getPixWidth(), wideWidth);
    EXPECT_EQ(popup->getPixHeight(), 3 * h);
}

TEST_F(Menus, ReleasingABarButtonOpensItsMenuBelowIt)
{
    // A first frame lays out the bar, so its buttons have screen positions to click.
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    const DOZE::MenuButton* edit = bar->getItemButton(1);
    addMenuItem(popups[1].get(), "Undo");
    EXPECT_FALSE(popups[1]->isVisible());
    // The press and release on Edit open and activate only Edit's popup.
    click(edit->getLeft() + 3, edit->getTop() + 3);
    EXPECT_TRUE(popups[1]->isVisible());
    EXPECT_TRUE(popups[1]->isActive());
    EXPECT_FALSE(popups[0]->isVisible());
    // The next frame places the popup: its left edge under the button's left, its top at the
    // button's bottom.
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_EQ(popups[1]->getLeft(), edit->getLeft());
    EXPECT_EQ(popups[1]->getTop(), edit->getBottom());
}

TEST_F(Menus, ReleaseOverTheMenuClosesItAndClicksTheItem)
{
    DOZE::PopupMenu* popup = popups[0].get();
    DOZE::MenuButton* open = addMenuItem(popup, "Open");
    addMenuItem(popup, "Save");
    const DOZE::MenuButton* file = bar->getItemButton(0);
    click(file->getLeft() + 3, file->getTop() + 3);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    // Drop the calls made while opening the menu, so only the item's calls are counted.
    recorder.take();
    click(open->getLeft() + 3, open->getTop() + 3);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(recorder.count("released"), 1);

    // Open again, then a press elsewhere closes it without a click.
    click(file->getLeft() + 3, file->getTop() + 3);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_TRUE(popup->isVisible());
    recorder.take();
    // A click away from the popup closes it and reaches no item's listener.
    click(OUTSIDE_X, OUTSIDE_Y);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(recorder.take(), "");
}

} // namespace

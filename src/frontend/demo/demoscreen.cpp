/*
 * Builds a full-window demo of the widget set: a title, a picture, a click button and a counter
 * label, then one of each other widget in two columns under a menu bar. Every widget is created
 * here and handed to add, which returns its raw pointer, makes it a child of the screen and keeps
 * ownership in the widgets vector. Children that belong inside another widget are detached from
 * the screen again and added to that container. Releases of the click button come back through
 * buttonReleased, which raises the count and rewrites the label, and updateSelf sets the
 * background colour again on each update.
 */
#include "demoscreen.h"

#include "dozecheckbox.h"
#include "dozechunkedimagewindow.h"
#include "dozefancywindow.h"
#include "dozegraphic.h"
#include "dozegraphicbutton.h"
#include "dozegraphicgroupbox.h"
#include "dozegraphiclistbox.h"
#include "dozegraphicprogressbar.h"
#include "dozegroupbox.h"
#include "dozeimagemapcellpair.h"
#include "dozelistbox.h"
#include "dozemenubar.h"
#include "dozemenubutton.h"
#include "dozepathnames.h"
#include "dozepopupmenu.h"
#include "dozeprogressbar.h"
#include "dozeslider.h"
#include "dozetextbox.h"
#include "dozetextinput.h"
#include "dozetextlink.h"
#include "dozetogglebuttongroup.h"
#include "dozetouchscrollarea.h"
#include "dozeimagemaps.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetransition.h"

namespace {

// Background of the screen, a dark slate.
constexpr double BACK_R = 0.13, BACK_G = 0.15, BACK_B = 0.18;
// Pixel offset used for the title, the picture and the counter label.
constexpr int MARGIN = 40;

// E.g. 3 gives "Clicks: 3".
std::string clickText(int clicks) { return "Clicks: " + DOZE::intToString(clicks); }

} // namespace

DemoScreen::DemoScreen()
{
    setName(NAME);
    setUseVirtCoordPos(true, true);
    setUseVirtCoordDim(true, true);
    setVirtSize(1.0, 1.0);
    // The screen is built hidden, and show() then fades it in.
    setVisible(false);
    // Every widget exists once construction ends, before the screen is shown.
    addWidgets();
}

DemoScreen::~DemoScreen() = default;

template <class W>
W* DemoScreen::add(std::unique_ptr<W> widget)
{
    // The pointer is read before the move, which leaves widget empty.
    W* raw = widget.get();
    addWidget(std::move(widget));
    return raw;
}

void DemoScreen::addWidget(std::unique_ptr<DOZE::Window> widget)
{
    // The pointer stays valid after the push, because reallocating the vector moves the
    // unique_ptrs, not the widgets.
    addWindow(widget.get());
    widgets.push_back(std::move(widget));
}

// ---- Widgets of the demo screen: add new widgets here, each with add(...). ----
void DemoScreen::addWidgets()
{
    auto title = std::make_unique<DOZE::Label>();
    title->setText("Widgets");
    title->setColour(1.0, 1.0, 1.0, 1.0);
    title->setPixAlPos(MARGIN, MARGIN);
    add(std::move(title));

    auto picture = std::make_unique<DOZE::Graphic>();
    picture->setCellPair(DOZE::ImageMaps::instance()->getPair("gui_arrow_cursor"));
    picture->setAlign(ALIGN_RIGHT, ALIGN_TOP);
    picture->setPixAlPos(MARGIN, MARGIN);
    add(std::move(picture));

    auto button = std::make_unique<DOZE::TextButton>(DOZE::TextButton::NORMAL);
    button->setText("Click");
    button->setPixWidth(240);
    button->setAlign(ALIGN_CENTRE, ALIGN_CENTRE);
    // The screen is the listener, so releases reach buttonReleased.
    button->setListener(this);
    // Kept so that buttonReleased can tell this button apart from others.
    clickButton = add(std::move(button));

    auto label = std::make_unique<DOZE::Label>();
    // numClicks is still 0 here, so the label starts at "Clicks: 0".
    label->setText(clickText(numClicks));
    label->setColour(1.0, 1.0, 1.0, 1.0);
    label->setAlign(ALIGN_LEFT, ALIGN_BOTTOM);
    label->setPixAlPos(MARGIN, MARGIN);
    clickLabel = add(std::move(label));

    // One of each widget: a column on the left, one on the right, a menu bar on top.
    constexpr int LEFT_X = MARGIN, RIGHT_X = 540, COLUMN_WIDTH = 200;
    const auto place = [](DOZE::Window* w, int x, int y, int width, int height) {
        w->setPixAlPos(x, y);
        w->setPixSize(width, height);
    };
    // Owned by the screen, shown inside another widget.
    const auto addInside = [this](DOZE::Window* container, std::unique_ptr<DOZE::Window> child) {
        DOZE::Window* raw = add(std::move(child));
        removeWindow(raw);
        container->addWindow(raw);
        return raw;
    };

    auto checkBox = std::make_unique<DOZE::CheckBox>(0);
    checkBox->setName("checkbox");
    checkBox->setText("Check box");
    checkBox->setColour(1.0f, 1.0f, 1.0f, 1.0f);
    checkBox->setPixAlPos(LEFT_X, 80);
    add(std::move(checkBox));

    auto slider = std::make_unique<DOZE::Slider>(DOZE::Slider::SMALL);
    slider->setPixAlPos(LEFT_X, 125);
    slider->setPixWidth(COLUMN_WIDTH);
    slider->setSliderValue(0.3);
    add(std::move(slider));

    constexpr int SMALL_FONT = 4;
    auto input = std::make_unique<DOZE::TextInput>();
    input->setFont(SMALL_FONT);
    input->setPixAlPos(LEFT_X, 165);
    input->setPixWidth(COLUMN_WIDTH);
    input->setText("Text input");
    add(std::move(input));

    auto list = std::make_unique<DOZE::ListBox>();
    list->setFont(SMALL_FONT);
    place(list.get(), LEFT_X, 200, COLUMN_WIDTH, 90);
    list->addColumn(0, 1000, 0);
    for (int row = 1; row <= 8; ++row)
        list->addItem("List row " + DOZE::intToString(row));
    list->setSelected(1);
    add(std::move(list));

    auto textBox = std::make_unique<DOZE::TextBox>(0, 2);
    textBox->setFont(SMALL_FONT);
    place(textBox.get(), LEFT_X, 300, COLUMN_WIDTH, 80);
    textBox->setText("A text box wraps its words and scrolls by whole lines when they do not "
                     "fit in the box.");
    add(std::move(textBox));

    auto touchArea = std::make_unique<DOZE::TouchScrollArea>();
    place(touchArea.get(), LEFT_X, 395, COLUMN_WIDTH, 40);
    // The content is three columns wide (600 pixels) in a 200-pixel view, which gives a sideways
    // range to drag through.
    touchArea->setContentSize(3 * COLUMN_WIDTH, 40);
    touchArea->setHasScrollingIndicators(true, 1.0f, 16.0f);
    touchArea->setClipOutside(true);
    auto touchLabel = std::make_unique<DOZE::Label>();
    touchLabel->setText("Drag this line sideways to scroll it");
    touchLabel->setColour(1.0, 1.0, 1.0, 1.0);
    touchLabel->setPixAlPos(30, 10);
    addInside(touchArea.get(), std::move(touchLabel));
    add(std::move(touchArea));

    auto link = std::make_unique<DOZE::TextLink>();
    place(link.get(), LEFT_X, 450, 40, 40);
    link->setBulletPoint("gui_checkbox_selected_big", 0, 0, 0);
    link->setOverBackgroundColour(1.0f, 1.0f, 1.0f, 0.2f);
    add(std::move(link));

    auto arrow = std::make_unique<DOZE::GraphicButton>();
    arrow->setGraphic("gui_right_scroll_up", "gui_right_scroll_down", "gui_right_scroll_up",
                      "gui_right_scroll_up");
    arrow->setPixAlPos(LEFT_X + 60, 455);
    add(std::move(arrow));

    auto groupBox = std::make_unique<DOZE::GraphicGroupBox>(0);
    place(groupBox.get(), RIGHT_X, 80, 220, 100);
    auto toggles = std::make_unique<DOZE::ToggleButtonGroup>();
    for (int i = 0; i < 2; ++i) {
        auto toggle = std::make_unique<DOZE::TextButton>(DOZE::TextButton::SMALL);
        toggle->setText(i == 0 ? "One" : "Two");
        // The buttons are 90 pixels wide at 95-pixel steps, so they sit at x 0 and 95 with a
        // 5-pixel gap.
        place(toggle.get(), i * 95, 0, 90, 36);
        // Each toggle goes to the group as a raw pointer and stays out of the widgets vector.
        toggles->addButton(toggle.release());
    }
    toggles->setPixAlPos(18, 32);
    toggles->setFitSize();
    // The group becomes a child of the group box while the screen owns it.
    addInside(groupBox.get(), std::move(toggles));
    add(std::move(groupBox));

    auto plainBox = std::make_unique<DOZE::GroupBox>();
    place(plainBox.get(), RIGHT_X, 195, 220, 36);
    auto bar = std::make_unique<DOZE::ProgressBar>();
    place(bar.get(), 9, 9, 200, 16);
    // Shows the bar 60% full.
    bar->setActualDisplayRatioFull(0.6);
    addInside(plainBox.get(), std::move(bar));
    add(std::move(plainBox));

    auto growthBar = std::make_unique<DOZE::GraphicProgressBar>(
        "growthbar_progress_bar_left", "growthbar_progress_bar_middle",
        "growthbar_progress_bar_right", "", "", "", 0, 0, 0);
    place(growthBar.get(), RIGHT_X, 245, 220, 30);
    growthBar->setActualDisplayRatioFull(0.7);
    add(std::move(growthBar));

    auto grid = std::make_unique<DOZE::GraphicListBox>();
    place(grid.get(), RIGHT_X, 290, 220, 60);
    grid->setColumns(4);
    grid->setItemSize(50, 50);
    grid->setBackColour(1.0f, 1.0f, 1.0f, 0.15f);
    for (const char* cell : {"gui_checkbox_up_big", "gui_checkbox_selected_big",
                             "gui_checkbox_up", "gui_checkbox_selected", "gui_arrow_cursor"}) {
        const DOZE::ImageMapCellPair* pair = DOZE::ImageMaps::instance()->getPair(cell);
        // Cells that the image maps lack are skipped, so the grid can hold fewer than five items.
        if (pair)
            grid->addItem(new DOZE::GraphicListBoxItem{pair->imageMap, pair->cell});
    }
    add(std::move(grid));

    auto dialog = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::SMALL, false, "");
    place(dialog.get(), RIGHT_X, 375, 220, 90);
    dialog->setTitle("Dialog frame");
    add(std::move(dialog));

    auto picture2 = std::make_unique<DOZE::ChunkedImageWindow>();
    picture2->setNonChunkedName(DOZE::Pathnames::instance()->getGraphics(), "testpicture");
    picture2->loadChunkedImage();
    picture2->setStretchSize(96, 96);
    picture2->setPixAlPos(352, 420);
    add(std::move(picture2));

    // The menu bar last, so that it and its menus lie on top.
    auto menuBar = std::make_unique<DOZE::MenuBar>();
    for (const char* menuName : {"File", "Help"}) {
        auto menu = std::make_unique<DOZE::PopupMenu>();
        auto item = std::make_unique<DOZE::MenuButton>();
        item->setText(std::string(menuName) + " item");
        addInside(menu.get(), std::move(item));
        // Each popup menu holds its one item as a child. The menu itself stays a child of the
        // screen and is owned by it, and the bar gets the raw pointer that add returns.
        menuBar->addItem(menuName, add(std::move(menu)));
    }
    add(std::move(menuBar));
}
// ---- End of the widgets of the demo screen. ----

void DemoScreen::show()
{
    // An opacity fade of SHOW_TIME (0.3 s) on the screen.
    setTransition(DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_IN, SHOW_TIME));
}

void DemoScreen::updateSelf()
{
    // The base update runs first, and the fill colour is then set again on every update while this
    // screen updates.
    DOZE::Window::updateSelf();
    DOZE::Manager::instance()->setFillBack(BACK_R, BACK_G, BACK_B);
}

void DemoScreen::buttonReleased(DOZE::Button* button)
{
    // Releases of any other button are ignored.
    if (button != clickButton)
        return;
    ++numClicks;
    // The label is rebuilt from the new count, e.g. "Clicks: 4" after the fourth release.
    clickLabel->setText(clickText(numClicks));
}

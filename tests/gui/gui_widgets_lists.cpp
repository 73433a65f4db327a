// List boxes under scripted clicks, keys and the wheel: selection, scrolling to whole rows,
// editing the rows, rows too long for their room; and the grid of the graphic list box.
#include "gui_widgets_support.h"

#include "dozefont.h"
#include "dozegraphiclistbox.h"
#include "dozeinput.h"
#include "dozelistbox.h"
#include "dozetextfit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using widgettest::Recorder;

// Where the fixture's lists are placed on screen.
constexpr int LEFT = 100, TOP = 50;
constexpr int OUTSIDE_X = 700, OUTSIDE_Y = 500;

// makeList builds a single-column list whose height is a whole number of rows. It reports to the
// recorder and takes focus so key() reaches it; rowHeight is kept for the row arithmetic in the
// tests.
class Lists : public widgettest::WidgetTest {
protected:
    // A list of `rows` rows, `visibleRows` rows high, 300 pixels wide.
    DOZE::ListBox* makeList(int rows, int visibleRows)
    {
        auto made = std::make_unique<DOZE::ListBox>();
        // A row is one font line high; every row position and scroll amount below is a multiple of
        // this.
        rowHeight = made->getFont()->getHeightPix();
        made->setPixAlPos(LEFT, TOP);
        made->setPixSize(300, visibleRows * rowHeight);
        // One column wider than the 300-pixel view, with alignment 0, which draws the text from
        // the column's left.
        made->addColumn(0, 1000, 0);
        for (int i = 0; i < rows; ++i)
            made->addItem("row " + std::to_string(i));
        made->setListener(&recorder);
        DOZE::ListBox* list = add(std::move(made));
        focus(list);
        return list;
    }

    // Screen y of the middle of row `index` with the list scrolled to the top.
    int rowY(int index) const { return TOP + index * rowHeight + rowHeight / 2; }

    // Collects listener calls as text, which take() returns and clears.
    Recorder recorder;
    int rowHeight = 0;
};

TEST_F(Lists, MouseAndKeysSelectRowsAndTellTheListener)
{
    DOZE::ListBox* list = makeList(4, 8);
    ASSERT_GT(rowHeight, 0);
    EXPECT_EQ(list->getSelected(), -1);
    // From no selection, the up key does nothing and down picks row 0. Clicking the selected row
    // again, or pressing down on the last row, causes no call. Row 6 lies below the 4 rows inside
    // the 8-row view, so clicking there clears the selection and reports -1.
    const struct {
        char action;  // c: click on row, k: key
        int value;
        int selected;
        const char* calls;
    } steps[] = {
        {'k', DOZE::Input::KEY_UP, -1, ""},
        {'k', DOZE::Input::KEY_DOWN, 0, "selected 0"},
        {'c', 2, 2, "selected 2"},
        {'c', 2, 2, ""},
        {'k', DOZE::Input::KEY_DOWN, 3, "selected 3"},
        {'k', DOZE::Input::KEY_DOWN, 3, ""},
        {'k', DOZE::Input::KEY_UP, 2, "selected 2"},
        // Below the last row: nothing there, the selection goes.
        {'c', 6, -1, "selected -1"},
    };
    for (const auto& step : steps) {
        if (step.action == 'c')
            click(LEFT + 20, rowY(step.value));
        else
            key(step.value);
        EXPECT_EQ(list->getSelected(), step.selected);
        EXPECT_EQ(recorder.take(), step.calls);
    }
    // With selected scrolling off, the down key no longer selects a row from none.
    list->setSelectedScroll(false);
    key(DOZE::Input::KEY_DOWN);
    EXPECT_EQ(list->getSelected(), -1);
}

TEST_F(Lists, BadIndexesClearTheSelectionUnlessItMustStay)
{
    DOZE::ListBox* list = makeList(3, 8);
    // Index 5 on 3 rows leaves the selection at -1 with no call, as nothing changed.
    list->setSelected(5);
    EXPECT_EQ(list->getSelected(), -1);
    EXPECT_EQ(recorder.take(), "");
    list->setSelected(1);
    // With mustBeSelected set, neither setSelected(-1) nor clear() drops index 1. clear still
    // empties the rows: the next added row lands at index 0 and is reported selected there.
    list->setMustBeSelected(true);
    list->setSelected(-1);
    list->clear();
    EXPECT_EQ(list->getSelected(), 1);
    EXPECT_EQ(recorder.take(), "selected 1");
    list->setMustBeSelected(false);
    list->addItem("again");
    list->setSelected("again");
    list->clear();
    EXPECT_EQ(list->getSelected(), -1);
    EXPECT_EQ(recorder.take(), "selected 0 selected -1");
}

TEST_F(Lists, SelectingScrollsTheLeastDistanceInWholeRows)
{
    DOZE::ListBox* list = makeList(30, 5);
    // The first frame lays the list out, so its view height is known before selection scrolls.
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    // With 5 visible rows of 30, selecting row 20 scrolls just far enough to make it the bottom
    // row, 20 - 4 = 16 rows down; selecting row 2 scrolls up to make it the top row; row 4 already
    // lies in rows 2..6, so nothing moves.
    list->setSelected(20);
    EXPECT_EQ(list->getContentY(), 16 * rowHeight) << "row 20 becomes the bottom row";
    list->setSelected(2);
    EXPECT_EQ(list->getContentY(), 2 * rowHeight) << "row 2 becomes the top row";
    list->setSelected(4);
    EXPECT_EQ(list->getContentY(), 2 * rowHeight) << "row 4 is already in view";

    // setContentY snaps to the nearest whole row: a row and a half plus one pixel goes to 2 rows,
    // minus one pixel to 1 row.
    list->setContentY(rowHeight + rowHeight / 2 + 1);
    EXPECT_EQ(list->getContentY(), 2 * rowHeight);
    list->setContentY(rowHeight + rowHeight / 2 - 1);
    EXPECT_EQ(list->getContentY(), rowHeight);
    // One notch of the wheel is 80 pixels, then the nearest whole row.
    list->setContentY(0);
    wheel(false);
    // With 16-pixel rows, 80 is exactly 5 rows; with 18-pixel rows, 80 / 18 = 4.44 rounds to 4
    // rows, 72 pixels.
    EXPECT_EQ(list->getContentY(),
              rowHeight * static_cast<int>(std::floor(80.0 / rowHeight + 0.5)));
    // wheel(false) scrolls down and wheel(true) scrolls back up by the same amount.
    wheel(true);
    EXPECT_EQ(list->getContentY(), 0);
}

TEST_F(Lists, SelectionMadeBeforeTheFirstLayoutIsScrolledIntoViewByIt)
{
    auto made = std::make_unique<DOZE::ListBox>();
    const int h = made->getFont()->getHeightPix();
    made->setPixSize(300, 5 * h);
    made->addColumn(0, 1000, 0);
    for (int i = 0; i < 30; ++i)
        made->addItem(std::to_string(i));
    made->setSelected(12);
    DOZE::ListBox* list = add(std::move(made));
    // The selection was made before the list had a parent; the layout done on add scrolls row 12
    // in as the bottom of 5 rows, 12 - 4 = 8 rows down.
    EXPECT_EQ(list->getContentY(), 8 * h);
}

TEST_F(Lists, EditingRowsMovesTheSelectionWithThem)
{
    DOZE::ListBox* list = makeList(6, 8);
    const struct {
        const char* edit;
        int first, second;
        int selectedBefore;
        int selectedAfter;
    } edits[] = {
        {"remove", 3, 0, 5, 2},
        {"remove", 0, 0, 0, -1},
        {"swap", 1, 3, 3, 1},
        {"swap", 0, 2, 3, 3},
    };
    // A swap carries the selection with its row: with row 3 selected, swapping 1 and 3 moves it to
    // 1, while swapping 0 and 2 leaves 3 alone; removing the selected row 0 clears it.
    for (const auto& e : edits) {
        list->setSelected(e.selectedBefore);
        // Discard the call from setSelected, so only the edit's own calls are compared.
        recorder.take();
        if (std::string(e.edit) == "remove")
            list->removeItem(e.first);
        else
            list->swapItems(e.first, e.second);
        EXPECT_EQ(list->getSelected(), e.selectedAfter) << e.edit << " " << e.first;
        // Calls are compared only when the edit moved the selection.
        if (e.selectedAfter != e.selectedBefore) {
            EXPECT_EQ(recorder.take(), "selected " + std::to_string(e.selectedAfter));
        }
    }
    // Rows 0..5 without 3 and 0, then 2 and 5 swapped, then 1 and 4: 4 5 1 2.
    EXPECT_EQ(list->getNumItems(), 4);
    EXPECT_EQ(list->getString(1), "row 5");
    // changeItem finds the row by its string: "row 4" now sits at index 0, so the renamed row is
    // at 0 and the old string is no longer found.
    list->changeItem("row 4", "renamed");
    EXPECT_EQ(list->getItem("renamed"), 0);
    EXPECT_EQ(list->getItem("row 4"), -1);
}

// Left and right ends of the dark (text) pixels in screen rows y0..y1 between x0 and x1;
// {-1, -1} when there are none. The list's background is white and its text black.
std::pair<int, int> inkExtent(const std::function<widgettest::Rgba(int, int)>& pixel, int x0,
                              int x1, int y0, int y1)
{
    // Starts at {-1, -1}, which is what an area with no ink reports.
    std::pair<int, int> extent{-1, -1};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixel(x, y).r < 128) {
                // The leftmost ink pixel is kept across all the scanned rows; the rightmost is
                // kept by max.
                if (extent.first < 0 || x < extent.first)
                    extent.first = x;
                extent.second = std::max(extent.second, x);
            }
    return extent;
}

TEST_F(Lists, ColumnsAlignAgainstTheViewAndPartRowsAreNotDrawn)
{
    const std::string text = "WWW";
    // SLACK allows 3 pixels for glyph edges around the measured text width.
    constexpr int WIDTH = 300, SLACK = 3;
    const struct {
        int alignment;
        int right;
        bool drawn;
    } columns[] = {{0, 1000, true}, {1, 1000, true}, {4, 1000, true}, {1, 200, true},
                   {2, 1000, false}};
    // Alignment 0 starts at the column's left. Alignment 1 ends at the column's right clipped by
    // the view, so right 1000 ends at 300 and right 200 at 200. Alignment 4 centres the text, and
    // alignment 2 draws no text at all.
    for (const auto& c : columns) {
        auto made = std::make_unique<DOZE::ListBox>();
        const int h = made->getFont()->getHeightPix();
        const int textWidth = made->getFont()->getStringWidth(text);
        made->setPixAlPos(LEFT, TOP);
        // Two rows and a half: the third row is cut by the bottom edge.
        made->setPixSize(WIDTH, 2 * h + h / 2);
        made->addColumn(0, c.right, c.alignment);
        for (int i = 0; i < 2; ++i)
            made->addItem(text);
        DOZE::ListBox* list = add(std::move(made));
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        // Two rows fit the view, so no scroll bar takes width and the view is the full 300.
        ASSERT_EQ(list->getViewWidth(), WIDTH) << "two rows need no bar";
        drawFrame();
        const auto pixel = [this](int x, int y) { return this->pixel(x, y); };
        const std::pair<int, int> ink =
            inkExtent(pixel, LEFT, LEFT + WIDTH, TOP, TOP + h);
        const int columnRight = std::min(c.right, WIDTH);
        // For example, with a text width of 30, alignment 1 with right 200 gives 170, and
        // alignment 4 with right 1000 gives (300 - 30) / 2 = 135.
        const int expectedLeft = c.alignment == 0   ? 0
                                 : c.alignment == 1 ? columnRight - textWidth
                                                    : (columnRight - textWidth) / 2;
        if (c.drawn) {
            EXPECT_GE(ink.first, LEFT + expectedLeft - SLACK) << "alignment " << c.alignment;
            EXPECT_LE(ink.second, LEFT + expectedLeft + textWidth + SLACK)
                << "alignment " << c.alignment << " right " << c.right;
            // The right end must reach at least halfway through the text, so a stray glyph near
            // the expected left cannot pass alone.
            EXPECT_GE(ink.second, LEFT + expectedLeft + textWidth / 2);
        } else {
            EXPECT_EQ(ink.first, -1) << "unknown alignment draws nothing";
        }
        // Hidden, so the next list is drawn alone.
        list->setVisible(false);
    }

    // A row partly outside the view is left out entirely.
    auto made = std::make_unique<DOZE::ListBox>();
    const int h = made->getFont()->getHeightPix();
    made->setPixAlPos(LEFT, TOP);
    made->setPixSize(WIDTH, 2 * h + h / 2);
    made->addColumn(0, 1000, 0);
    for (int i = 0; i < 3; ++i)
        made->addItem(text);
    DOZE::ListBox* list = add(std::move(made));
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    drawFrame();
    const auto pixel = [this](int x, int y) { return this->pixel(x, y); };
    const int viewRight = LEFT + list->getViewWidth();
    // The second row has ink; the half row below it, cut by the bottom edge, has none.
    EXPECT_NE(inkExtent(pixel, LEFT, viewRight, TOP + h, TOP + 2 * h).first, -1);
    EXPECT_EQ(inkExtent(pixel, LEFT, viewRight, TOP + 2 * h, TOP + 2 * h + h / 2).first,
              -1);
}

// A row wider than its column's room in the view (the scroll bar taking its share) is drawn
// shortened with the ellipsis inside that room, whatever the column's alignment: the screen
// beside the room is as it is with a short row there. The row keeps its whole string, which a
// click on it selects.
TEST_F(Lists, ARowWiderThanItsRoomIsDrawnShortenedInsideIt)
{
    // A 200-letter row that begins with A and ends with Z, so both ends of its shortened form can
    // be found.
    const std::string name = "A" + std::string(198, 'W') + "Z";
    constexpr int WIDTH = 300, ROWS = 20, VISIBLE_ROWS = 5;
    // Screen pixels compared beside the list, on lines across the first row.
    constexpr int BESIDE = 60;
    const struct {
        int left, right, alignment;
    } columns[] = {{0, 1000, 0}, {0, 1000, 4}, {40, 200, 1}, {60, 1000, 0}};
    // The columns are full width left-aligned, full width centred, 40..200 right-aligned, and one
    // starting 60 pixels in.
    for (const auto& c : columns) {
        SCOPED_TRACE("column " + std::to_string(c.left) + ".." + std::to_string(c.right) +
                     " alignment " + std::to_string(c.alignment));
        auto made = std::make_unique<DOZE::ListBox>();
        const int h = made->getFont()->getHeightPix();
        made->setPixAlPos(LEFT, TOP);
        made->setPixSize(WIDTH, VISIBLE_ROWS * h);
        made->addColumn(c.left, c.right, c.alignment);
        made->addItem(name);
        for (int i = 1; i < ROWS; ++i)
            made->addItem("row " + std::to_string(i));
        made->setListener(&recorder);
        DOZE::ListBox* list = add(std::move(made));
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        // 20 rows in a 5-row view need the vertical bar, which narrows the view.
        ASSERT_LT(list->getViewWidth(), WIDTH) << "the bar takes its share";
        const int roomLeft = LEFT + c.left;
        // The room is the column clipped to the view; with LEFT at 100, the 40..200 column gives
        // screen x 140..300.
        const int roomRight = LEFT + std::min(c.right, list->getViewWidth());

        // Selected, the row draws white on the highlight and on the black screen alike.
        click((roomLeft + roomRight) / 2, TOP + h / 2);
        EXPECT_EQ(recorder.take(), "selected 0");
        EXPECT_EQ(list->getSelectedString(), name);
        // Row 0, column 0 as drawn: shorter than the name, holding the ellipsis and keeping the
        // name's first and last letters.
        const std::string shown = list->getShownString(0, 0);
        EXPECT_LT(shown.size(), name.size());
        EXPECT_NE(shown.find(DOZE::TextFit::ELLIPSIS), std::string::npos) << shown;
        EXPECT_EQ(shown.front(), 'A') << "it begins the name";
        EXPECT_EQ(shown.back(), 'Z') << "it ends the name";

        // Draws a frame, then samples three lines across the first row, at a quarter, a half and
        // three quarters of its height, from 60 pixels left of the list to 60 pixels right of it.
        const auto firstRow = [&] {
            std::vector<widgettest::Rgba> pixels;
            drawFrame();
            for (const int y : {TOP + h / 4, TOP + h / 2, TOP + 3 * h / 4})
                for (int x = LEFT - BESIDE; x < LEFT + WIDTH + BESIDE; ++x)
                    pixels.push_back(pixel(x, y));
            return pixels;
        };
        const std::vector<widgettest::Rgba> withLongRow = firstRow();
        // The same row now holds a one-letter string, so the two samples differ only where the
        // long row drew.
        list->changeItem(name, "W");
        const std::vector<widgettest::Rgba> withShortRow = firstRow();
        int besideRoom = 0, inRoom = 0;
        for (std::size_t i = 0; i < withLongRow.size(); ++i) {
            // Each sampled line holds WIDTH + 2 * BESIDE = 420 pixels, so the index modulo 420
            // gives the offset; index 425 is x = LEFT - 60 + 5.
            const int x = LEFT - BESIDE + static_cast<int>(i) % (WIDTH + 2 * BESIDE);
            if (withLongRow[i] != withShortRow[i])
                ++(x >= roomLeft && x < roomRight ? inRoom : besideRoom);
        }
        EXPECT_EQ(besideRoom, 0) << "pixels of the long row drawn beside its room";
        EXPECT_GT(inRoom, 0) << "the long row is drawn in its room";
        list->setVisible(false);
    }
}

// Two rows of 200 letters that differ only in the last one are drawn apart: each keeps its
// end within its room.
TEST_F(Lists, TwoLongRowsThatDifferOnlyAtTheEndAreDrawnApart)
{
    // An empty list with a 4-row view; both long rows are added after it is made.
    DOZE::ListBox* list = makeList(0, 4);
    const std::string first = std::string(199, 'W') + "1", second = std::string(199, 'W') + "2";
    list->addItem(first);
    list->addItem(second);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    const std::string shownFirst = list->getShownString(0, 0);
    const std::string shownSecond = list->getShownString(1, 0);
    EXPECT_LT(shownFirst.size(), first.size());
    // The two shortened texts must still differ, and the first must fit the view.
    EXPECT_NE(shownFirst, shownSecond);
    EXPECT_LE(list->getFont()->getStringWidth(shownFirst), list->getViewWidth());
    drawFrame();
    // The two rows' pixels, the second row's a row lower.
    int differing = 0;
    // Each pixel of the first row is compared with the pixel one row lower, in the second row.
    for (int y = 0; y < rowHeight; ++y)
        for (int x = LEFT; x < LEFT + list->getViewWidth(); ++x)
            differing += pixel(x, TOP + y) != pixel(x, TOP + rowHeight + y);
    EXPECT_GT(differing, 0) << "the two rows look the same";
}

TEST_F(Lists, ListNarrowerThanItsBarLaysOutAndDraws)
{
    // With width 0 or 5 and height 0, the three rows cannot fit, so the vertical bar is on; layout
    // and drawing must still run, with the horizontal content offset at 0.
    for (int width : {0, 5}) {
        auto made = std::make_unique<DOZE::ListBox>();
        made->setPixAlPos(LEFT, TOP);
        made->setPixSize(width, 0);
        made->addColumn(0, 1000, 0);
        for (int i = 0; i < 3; ++i)
            made->addItem("row");
        DOZE::ListBox* list = add(std::move(made));
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        drawFrame();
        EXPECT_TRUE(list->hasVerticalBar()) << width;
        EXPECT_EQ(list->getContentX(), 0) << width;
        list->setVisible(false);
    }
}

TEST_F(Lists, StringsNeedAColumn)
{
    DOZE::ListBox list;
    // With no column yet, getString reads empty even for a stored row; after the first column, it
    // reads the row's first string, "a".
    list.addItem("a", "b");
    list.addItem(new DOZE::ListBoxItem{});
    // Only one of the two additions is counted.
    EXPECT_EQ(list.getNumItems(), 1);
    EXPECT_EQ(list.getString(0), "");
    list.addColumn(0, 500, 0);
    EXPECT_EQ(list.getString(0), "a");
    EXPECT_EQ(list.getString(1), "");
}

// --- The grid ---

class Grids : public widgettest::WidgetTest {
protected:
    // Grid cells are 50 pixels square.
    static constexpr int ITEM = 50;

    void SetUp() override
    {
        auto made = std::make_unique<DOZE::GraphicListBox>();
        made->setPixAlPos(LEFT, TOP);
        made->setPixSize(400, 300);
        made->setColumns(3);
        made->setItemSize(ITEM, ITEM);
        // Seven items, each with no picture and its index as user data, laid 3 to a row.
        for (int i = 0; i < 7; ++i)
            made->addItem(new DOZE::GraphicListBoxItem{nullptr, i});
        grid = add(std::move(made));
        // Focus, so key() reaches the grid.
        focus(grid);
    }

    DOZE::GraphicListBox* grid = nullptr;
};

TEST_F(Grids, ArrowKeysStayInsideTheGrid)
{
    // 7 items in 3 columns: rows 0-2, 3-5 and 6.
    EXPECT_EQ(grid->getContentHeight(), 3 * ITEM);
    const struct {
        int from;
        int keyId;
        int to;
    } moves[] = {
        {2, DOZE::Input::KEY_RIGHT, 2}, {1, DOZE::Input::KEY_RIGHT, 2},
        {3, DOZE::Input::KEY_LEFT, 3},  {4, DOZE::Input::KEY_LEFT, 3},
        {5, DOZE::Input::KEY_DOWN, 5},  {4, DOZE::Input::KEY_DOWN, 4},
        {3, DOZE::Input::KEY_DOWN, 6},  {1, DOZE::Input::KEY_UP, 1},
        {6, DOZE::Input::KEY_UP, 3},
    };
    // Right on a row's last column and left on its first do nothing. Down does nothing when the
    // cell below is empty, as below 4 and 5; 3 goes down to 6. Up from the first row stays put,
    // and 6 goes up to 3.
    for (const auto& move : moves) {
        grid->setSelected(move.from);
        key(move.keyId);
        EXPECT_EQ(grid->getSelected(), move.to) << "from " << move.from << " key " << move.keyId;
    }
}

TEST_F(Grids, ClicksSelectTheCellUnderThePointer)
{
    const struct {
        int x, y;
        int selected;
    } clicks[] = {
        {60, 60, 4},
        {150, 10, -1},  // the right edge of the grid
        {10, 110, 6},
        {149, 101, -1}, // a cell of the last row past the last item
        {20, 20, 0},
    };
    // A click's cell is column x / 50 and row y / 50, so index row * 3 + column: (60, 60) is cell
    // 4 and (10, 110) is cell 6. x 150 is column 3, past the 3 columns, and (149, 101) is index 8,
    // past the last item 6, so both clear the selection.
    for (const auto& c : clicks) {
        click(LEFT + c.x, TOP + c.y);
        EXPECT_EQ(grid->getSelected(), c.selected) << c.x << ", " << c.y;
    }
}

TEST(GridStart, NewGridSelectsItsFirstCellBeforeItHasItems)
{
    widgettest::manager();
    DOZE::GraphicListBox grid;
    // An empty new grid reports cell 0 selected; clear brings it to -1.
    EXPECT_EQ(grid.getSelected(), 0);
    grid.clear();
    EXPECT_EQ(grid.getSelected(), -1);
}

} // namespace

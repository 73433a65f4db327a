#ifndef DOZE_LISTBOX_H
#define DOZE_LISTBOX_H

#include <memory>
#include <string>
#include <vector>

#include "dozescrollable.h"

namespace DOZE {

class Listener;

// One row of a list box: one string per column; the first is the row's key.
struct ListBoxItem {
    std::vector<std::string> strings;
};

// One column of a list box: left and right edges in pixels from the list's left edge
// (before scrolling) and the alignment of its text.
struct ColumnDescription {
    enum { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTRE = 4 };
    int left = 0;
    int right = 0;
    // Any other alignment draws nothing for the column.
    int alignment = ALIGN_LEFT;
};

// A vertical list of text rows, one font height each, drawn in columns; one selected row
// is highlighted. The selection follows the mouse and the Up and Down keys and every change
// is reported through itemSelected(list, index) (-1: none). Scrolling always stops on a
// whole row, and only rows wholly inside the view are drawn. A string wider than its
// column's room in the view is drawn shortened with an ellipsis in its middle; the row keeps
// it whole.
// The list owns its rows.
class ListBox : public Scrollable {
public:
    ListBox();
    ~ListBox() override;

    void updateSelf() override;
    void draw() override;
    void messageMousePressed(int x, int y, int button) override;
    void messageCallback(DEvent& e) override;
    void setContentX(int x) override;
    // Scrolls to the nearest whole row.
    void setContentY(int y) override;

    void addColumn(int left, int right, int alignment);
    // Takes ownership; a row without strings is refused (and deleted).
    void addItem(ListBoxItem* item);
    void addItem(const std::string& first);
    void addItem(const std::string& first, const std::string& second);
    void addItem(const std::string& first, const std::string& second, const std::string& third);
    // Renames every row keyed oldKey.
    void changeItem(const std::string& oldKey, const std::string& newKey);
    // The selection moves up one row when it was at or after the removed row.
    void removeItem(int index);
    // The selection follows its row.
    void swapItems(int i, int j);
    // Index of the first row with that key; -1 when none.
    int getItem(const std::string& key) const;
    // Deletes every row; the selection becomes -1 (unless it must stay).
    void clear();
    // A valid index selects the row and scrolls it into view; any other clears the
    // selection (unless it must stay). The listener hears of a change.
    void setSelected(int index);
    void setSelected(const std::string& key);
    // Selects the row and scrolls the least distance that shows it.
    void makeItemVisible(int index);
    int getSelected() const { return selected; }
    int getNumItems() const { return static_cast<int>(items.size()); }
    // The row's key; empty out of range or without columns.
    std::string getString(int index) const;
    std::string getSelectedString() const;
    // The row's string in the column as it is drawn: where it is wider than the column's room
    // (from its left edge to its right edge or the view's, the nearer), its beginning, an
    // ellipsis and its end (TextFit::shortened). Empty out of range or where the row has no string.
    std::string getShownString(int index, int column) const;
    const std::vector<ColumnDescription>& getColumns() const { return columns; }
    // The Up and Down keys move the selection.
    void setSelectedScroll(bool on) { selectedScroll = on; }
    // A bad index or clear never removes the selection.
    void setMustBeSelected(bool on) { mustBeSelected = on; }
    void setListener(Listener* newListener) { listener = newListener; }
    // One row's strings in the columns, from (x, y) on screen.
    void drawItemText(const ListBoxItem& item, int x, int y) const;

private:
    int rowHeight() const;
    std::string shownString(const std::string& text, const ColumnDescription& column) const;

    std::vector<std::unique_ptr<ListBoxItem>> items;
    int selected = -1;
    bool mustBeSelected = false;
    Listener* listener = nullptr;
    bool selectedScroll = true;
    bool makeVisiblePending = false;
    std::vector<ColumnDescription> columns;
};

} // namespace DOZE

#endif

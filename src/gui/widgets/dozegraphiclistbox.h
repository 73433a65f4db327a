#ifndef DOZE_GRAPHICLISTBOX_H
#define DOZE_GRAPHICLISTBOX_H

#include <memory>
#include <vector>

#include "dozescrollable.h"

namespace DOZE {

class ImageMap;

// One picture of a graphic list box: a cell of an image map (not owned).
struct GraphicListBoxItem {
    ImageMap* imageMap = nullptr;
    int cell = 0;
};

// A grid of pictures, a fixed number of columns of fixed-size cells filled row by row,
// with one selected cell changed by the mouse and the arrow keys and scrolled into view.
// Nobody is told of a change; owners poll getSelected. The box owns its items.
class GraphicListBox : public Scrollable {
public:
    GraphicListBox();
    ~GraphicListBox() override;

    void updateSelf() override;
    void draw() override;
    void messageMousePressed(int x, int y, int button) override;
    void messageCallback(DEvent& e) override;
    void setContentX(int x) override;
    void setContentY(int y) override;

    // Takes ownership.
    void addItem(GraphicListBoxItem* item);
    void clear();
    // A valid index selects and scrolls into view; any other clears the selection.
    void setSelected(int index);
    // Item 0 from the start, even before items are added.
    int getSelected() const { return selected; }
    int getNumItems() const { return static_cast<int>(items.size()); }
    void setColumns(int count);
    void setItemSize(int width, int height);
    // Left and Right move the selection within its row.
    void setHorSelectedScroll(bool on) { horSelectedScroll = on; }
    // Up and Down move it by a row.
    void setVertSelectedScroll(bool on) { vertSelectedScroll = on; }

private:
    int numRows() const;

    std::vector<std::unique_ptr<GraphicListBoxItem>> items;
    int selected = 0;
    bool horSelectedScroll = true;
    bool vertSelectedScroll = true;
    int columns = 1;
    int itemWidth = 100, itemHeight = 100;
};

} // namespace DOZE

#endif

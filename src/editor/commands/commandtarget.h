#ifndef COMMANDTARGET_H
#define COMMANDTARGET_H

struct ElementSelection;

// What the commands reach of the level editor besides the level itself: the layer list, the
// editing grid and the select tool's selection. The level editor implements it; a test double
// can, so that every command runs without a window. Main thread only.
class CommandTarget {
public:
    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    virtual ~CommandTarget() = default;

    // Rebuilds the layer list (one entry per layer of the current level, in layer order).
    virtual void repopulateLayerListBox() = 0;
    // The selected index of the layer list, -1 for none; setting clamps it to the entries.
    virtual int getSelectedLayer() const = 0;
    virtual void setSelectedLayer(int index) = 0;

    // The editing grid, in sprite units of the selected layer. Setting normalises (see
    // EditorGrid::setProperties); the show and snap setters also set their menu check marks.
    virtual void getGridProperties(int& sizeX, int& sizeY, int& offsetX, int& offsetY) const = 0;
    virtual void setGridProperties(int sizeX, int sizeY, int offsetX, int offsetY) = 0;
    virtual bool getShowGrid() const = 0;
    virtual void setShowGrid(bool on) = 0;
    virtual bool getSnapGrid() const = 0;
    virtual void setSnapGrid(bool on) = 0;

    // The select tool's selection, which the selection commands replace.
    virtual ElementSelection& getSelection() = 0;
};

#endif

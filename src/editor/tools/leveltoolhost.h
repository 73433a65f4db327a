#ifndef LEVELTOOLHOST_H
#define LEVELTOOLHOST_H

#include <string>
#include <vector>

#include "commandtarget.h"
#include "propertywindowhost.h"
#include "toolhost.h"

class ElementEngine;
class Level;
class SpriteCamera;
class SpriteToScreen;

namespace DOZE {
class Label;
class MenuButton;
class ToggleButtonGroup;
class Vector2d;
} // namespace DOZE

// What the level editor's tools reach of the editor: besides the tool base's coordinates,
// the commands' target, the property windows' host (the select tool opens them), the current
// level, the view, the Edit menu's items and the status widgets. The tools add their widgets
// to the host window. The level editor implements it. Main thread only.
class LevelToolHost : public ToolHost, public CommandTarget, public PropertyWindowHost {
public:
    // The Edit menu's items that the select tool answers.
    enum EditItem { EDIT_CUT, EDIT_COPY, EDIT_PASTE, EDIT_SELECT_NONE, EDIT_PROPERTIES };

    // The current level and its engine; null without a current level.
    virtual Level* getLevel() const = 0;
    virtual ElementEngine* getElementEngine() const = 0;
    // One flag per layer box, in layer order.
    virtual void getVisibleLayers(std::vector<bool>& visible) const = 0;
    // A dialog of the editor, or one of the current tool's, is open.
    virtual bool anySubwindowsOpen() const = 0;

    virtual SpriteCamera* getSpriteCamera() const = 0;
    // The camera's view of the selected layer (parallax 1 without one) over the whole screen.
    virtual void setViewToSelectedLayer(SpriteToScreen& view) const = 0;
    // Appends the positions that a paint drag from start to end lays out for elements of
    // width x height on the given grid, judged by how long the button has been held.
    virtual void getDragCreationPoints(double startX, double startY, double endX, double endY,
                                       double width, double height, int sizeX, int sizeY,
                                       int offsetX, int offsetY, bool snap,
                                       std::vector<DOZE::Vector2d>& points) const = 0;

    virtual DOZE::MenuButton* getEditMenuItem(EditItem item) const = 0;
    virtual DOZE::ToggleButtonGroup* getToolBar() const = 0;
    // The status lines: the pointer's position, and the two lines of element information set
    // through setElementInfo.
    virtual DOZE::Label* getPointerLabel() const = 0;
    virtual void setElementInfo(const std::string& line1, const std::string& line2) = 0;
};

#endif

#ifndef TOOLPATH_H
#define TOOLPATH_H

#include <list>
#include <memory>

#include <boost/shared_ptr.hpp>

#include "dozelistener.h"
#include "dozevector2d.h"
#include "tool.h"

class Element;
class ElementPath;
class LevelToolHost;

namespace DOZE {
class Button;
class CheckBox;
class TextButton;
class ToggleButtonGroup;
} // namespace DOZE

// The level editor's tool for shaping the spline of one path element: the path the select
// tool has alone selected when the tool is activated (or, while it is current, whenever the
// single selection becomes another path). Three modes add a point after the last, remove the
// point nearest the press and move a point or one of its handles; while a handle moves, the
// opposite one can be kept opposite ("Lock Coef Rotation") and of equal length ("Lock Coef
// Distance"). "Set Entity Size" refits the element's own position and size around its
// points. Every edit replaces the path by an edited copy in one step of the editor's history;
// a move is one step, taken at the release, and shown on a copy while the drag runs.
// Positions are sprite coordinates of the selected layer. Main thread only.
class ToolPath : public Tool, public DOZE::Listener {
public:
    enum Mode { MODE_ADD = 0, MODE_REMOVE = 1, MODE_MOVE = 2 };
    enum Part { PART_NONE = -1, PART_POINT = 0, PART_IN = 1, PART_OUT = 2 };
    // Length of the handles of a new point.
    static constexpr double HANDLE_LENGTH = 20.0;
    // A point or handle is hit from strictly nearer than this (sprite units).
    static constexpr double GRAB_DISTANCE = 50.0;

    // editor: not null, outlives the tool; the widgets become its children.
    explicit ToolPath(LevelToolHost* editor);
    ~ToolPath() override;

    void activate() override;
    void deactivate() override;
    void newLevelLoaded() override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageMouseReleasedOut(int x, int y, int button) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    // While a point moves, the path in the level gives way to the moved copy.
    void addDontDrawElements(std::list<boost::shared_ptr<Element>>& elements) override;
    void update() override;
    void draw(SpriteCamera* camera) override;
    void buttonReleased(DOZE::Button* button) override;
    void itemSelected(DOZE::Window* window, int index) override;

    void setMode(int newMode) { mode = newMode; }
    int getMode() const { return mode; }
    // Each a step of the history; nothing without a path in the level.
    void addPoint(const DOZE::Vector2d& p);
    void removePoint(const DOZE::Vector2d& p);
    // Grabs the nearest handle or point (a handle wins a tie); the drag moves a copy and the
    // release puts the copy in the path's place.
    void movePointPress(const DOZE::Vector2d& p);
    void movePointDrag(const DOZE::Vector2d& p);
    void movePointReleased(const DOZE::Vector2d& p);
    void movePointReleasedOut(const DOZE::Vector2d& p) { movePointReleased(p); }
    // Position at the centre of the points' bounding box, width and height its sides
    // (each clamped to elementedit's bounds); nothing for a path without points.
    void setEntitySize();

    // The path edited; empty until one was taken.
    const boost::shared_ptr<ElementPath>& getPath() const { return path; }
    bool isMoving() const { return moving; }
    int getPointIndex() const { return pointIndex; }
    int getGrabbedPart() const { return grabbedPart; }
    DOZE::ToggleButtonGroup* getModeGroup() const { return modeGroup.get(); }
    DOZE::CheckBox* getLockRotationBox() const { return lockRotation.get(); }
    DOZE::CheckBox* getLockDistanceBox() const { return lockDistance.get(); }
    DOZE::TextButton* getSizeButton() const { return sizeButton.get(); }

private:
    void setWidgetsVisible(bool visible);
    // Takes the single selected path when it is another one than the held.
    void followSelection();
    // A copy of the held path to edit; empty (and the path dropped) when it is not in the
    // level any more.
    boost::shared_ptr<ElementPath> editableCopy();
    // Resamples the copy and puts it in the held path's place as a step named name.
    void commit(const boost::shared_ptr<ElementPath>& edited, const char* name);
    void endMove();

    LevelToolHost* editor;
    std::unique_ptr<DOZE::ToggleButtonGroup> modeGroup;
    std::unique_ptr<DOZE::CheckBox> lockRotation;
    std::unique_ptr<DOZE::CheckBox> lockDistance;
    int mode = MODE_ADD;
    bool moving = false;
    int pointIndex = -1;
    DOZE::Vector2d grabOffset;
    int grabbedPart = PART_NONE;
    std::unique_ptr<DOZE::TextButton> sizeButton;
    boost::shared_ptr<ElementPath> path;
    // The copy a move edits, until the release.
    boost::shared_ptr<ElementPath> movedCopy;
};

#endif

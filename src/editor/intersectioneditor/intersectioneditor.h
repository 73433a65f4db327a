#ifndef INTERSECTIONEDITOR_H
#define INTERSECTIONEDITOR_H

#include <boost/shared_ptr.hpp>

#include "dozefancywindow.h"
#include "dozelistener.h"
#include "dozevector2d.h"
#include "widgetkit.h"

class ShapeDef;
class ShapeDefConPoly;
class ShapeDefs;
class SpriteToScreen;

namespace DOZE {
class DEvent;
class ListBox;
class TextButton;
class ToggleButtonGroup;
} // namespace DOZE

// The panel that edits a collision outline (ShapeDefs) in place: buttons that add circles
// and convex polygons and remove the chosen shape, a list of the shapes, and for a polygon
// the point modes Add, Move and Remove. The owner converts its own presses, drags, releases
// and keys into shape coordinates (the element's frame divided by its width) and hands them
// to the *Intersect operations, and asks the panel to draw the shapes. The shapes are shared
// with their owner; the panel owns its widgets. Named "intersectioneditor".
class IntersectionEditor : public DOZE::FancyWindow, public DOZE::Listener {
public:
    static constexpr const char* NAME = "intersectioneditor";
    static constexpr int WIDTH = 250;
    static constexpr int HEIGHT = 400;
    // Shape units a nudge key moves a polygon point.
    static constexpr double NUDGE = 0.004;

    IntersectionEditor();
    ~IntersectionEditor() override;

    void buttonReleased(DOZE::Button* button) override;
    void itemSelected(DOZE::Window* window, int index) override;

    // The shapes to edit (empty: nothing); the list is refilled without a selection and every
    // gesture ends.
    void setShapeDefs(const boost::shared_ptr<ShapeDefs>& newShapes);
    void setVars(const boost::shared_ptr<ShapeDefs>& newShapes) { setShapeDefs(newShapes); }
    // The chosen shape; empty without shapes or selection.
    boost::shared_ptr<ShapeDef> getSelectedShape() const;
    void activateShape(const boost::shared_ptr<ShapeDef>& shape);
    // The nearest point (lowest index of equals); -1 for none.
    static int getClosestPoint(const ShapeDefConPoly* polygon, const DOZE::Vector2d& position);

    void messageMousePressedIntersect(double x, double y);
    void messageMouseDragIntersect(double x, double y);
    void messageMouseReleasedIntersect(double x, double y);
    void messageMouseReleasedOutIntersect(double x, double y);
    // Key A, D, S or W moves the polygon point nearest (x, y) by NUDGE.
    void directMessageCallback(double x, double y, DOZE::DEvent& e);
    void moveClosestPoint(double x, double y, double dx, double dy);
    // Every shape in white at the position and scale, the chosen one in green.
    void drawShapes(SpriteToScreen* view, const DOZE::Vector2d& position, double scale) const;

    DOZE::ListBox* getShapeList() const { return shapeList; }
    DOZE::TextButton* getButton(const std::string& text) const;
    int getShapeKind() const { return shapeKind; }
    // Point modes of the group: 0 Add, 1 Move, 2 Remove.
    void setPointMode(int mode);
    // Counts the changes made to the shapes (buttons, gestures, keys), so that an owner that
    // keeps its own copy can tell when one happened.
    int getRevision() const { return revision; }

private:
    enum { MODE_ADD = 0, MODE_MOVE = 1, MODE_REMOVE = 2 };
    void resetDrag();
    void rebuildAndSelectLast();
    ShapeDefConPoly* selectedPolygon() const;

    WidgetKit kit;
    int shapeKind = 0;
    boost::shared_ptr<ShapeDefs> shapes;
    DOZE::TextButton* addCircleButton;
    DOZE::TextButton* addPolyButton;
    DOZE::TextButton* removeButton;
    DOZE::ListBox* shapeList;
    DOZE::ToggleButtonGroup* pointModes;
    std::array<DOZE::TextButton*, 3> modeButtons{};
    bool movingCircle = false;
    bool resizingCircle = false;
    DOZE::Vector2d pressPosition;
    DOZE::Vector2d circleCentreAtPress;
    double circleRadiusAtPress = 10.0;
    int pointIndex = -1;
    bool movingPoint = false;
    DOZE::Vector2d pointAtPress;
    int revision = 0;
};

#endif

#ifndef DOZE_TOUCHSCROLLAREA_H
#define DOZE_TOUCHSCROLLAREA_H

#include <vector>

#include "dozecolour.h"
#include "dozelistener.h"
#include "dozevector2d.h"
#include "dozewindow.h"

namespace DOZE {

// A window whose children lie on a content plane larger than the window, scrolled by
// dragging anywhere in it as on a touch screen. A drag starts once the pointer has moved
// START_DISTANCE pixels (the first SLACK pixels do not scroll), follows the pointer, and
// past the content's edges follows half the overshoot. After release the content keeps
// its momentum under a constant deceleration and springs back into range; with snap points
// it glides instead to the snap point nearest to where the flick would carry the view's
// centre. No child hears the mouse while a drag is under way.
//
// Offsets: content x, y is the content point at the window's top-left; children are placed
// on the content plane. Content narrower (lower) than the view is centred (negative offset).
class TouchScrollArea : public Window, public Listener {
public:
    static constexpr int START_DISTANCE = 31;
    static constexpr int SLACK = 30;
    // Spring back at this many times the overshoot per second, within the speed limits.
    static constexpr double SPRING_RATE = 10.0;
    static constexpr double SPRING_MIN_SPEED = 30.0;
    static constexpr double SNAP_MAX_SPEED = 2000.0;
    static constexpr double MAX_VELOCITY = 2000.0;
    // Pixels per second squared.
    static constexpr double FRICTION = 5000.0;

    TouchScrollArea();
    ~TouchScrollArea() override;

    int pixParToCurX(int x) const override;
    int pixParToCurY(int y) const override;
    int pixCurToParX(int x) const override;
    int pixCurToParY(int y) const override;
    int getChildsParentAbsX() const override;
    int getChildsParentAbsY() const override;
    void updateSelf() override;
    void draw() override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageMouseReleasedOut(int x, int y, int button) override;
    // No wheel or key handling of its own.
    void messageCallback(DEvent& e) override;
    // True while dragging.
    bool getMouseIgnoreChildren() const override;

    // Content narrower than the view is centred; the offset is not clamped otherwise.
    // On half-resolution devices the offset is kept even.
    virtual void setContentX(int x);
    virtual void setContentY(int y);
    // Triangles at the left and right edges while more content lies that way.
    virtual void setHasScrollingIndicators(bool on, float opacity, float size);
    virtual void setClipOutside(bool on);
    // Back to the origin, at rest, with no snap points.
    virtual void clearSnapPoints();
    // Centres the view on snap point index at once; index must be valid.
    virtual void setSnapPointImmediate(int index);
    virtual void addSnapPoint(int x, int y);
    virtual int getCurrentSnapPointIndex() const;
    // Leaves x and y alone for an index out of range.
    virtual void getSnapPoint(int index, int& x, int& y) const;
    virtual int getForceSnapPoint() const;
    // Go to that point (clamped into the list) whatever is nearest, until reached or a
    // new drag begins.
    virtual void setForceSnapPoint(int index);
    virtual int getNumSnapPoints() const;
    virtual bool isAtFarRight() const;
    // Clamped into the content, at once.
    virtual void setContentPosXImmediate(int x);
    virtual void setContentPosYImmediate(int y);
    // Stored; the area paints no background.
    virtual void setBackColour(float r, float g, float b, float a);
    virtual void setDesiredContentX(double x);
    virtual void setDesiredContentY(double y);
    virtual int getContentX() const;
    virtual int getContentY() const;
    virtual void setContentSize(int width, int height);
    virtual int getContentHeight() const;
    virtual int getContentWidth() const;
    // The motion of one update: momentum, springs and snapping.
    virtual void updateScrollable();

    bool isDragging() const { return dragging; }
    double getDesiredContentX() const { return desiredX; }
    double getDesiredContentY() const { return desiredY; }
    double getVelocityX() const { return velocityX; }
    double getVelocityY() const { return velocityY; }

private:
    // setContentX / setContentY for one axis: centred when the content is smaller.
    static int axisContent(int value, int contentSize, int viewSize);
    // Follow of one axis while dragging: the content follows the pointer inside the range
    // and half the overshoot past its ends.
    static double followAxis(int delta, int contentAtPress, int maxOffset);
    // Spring of one axis back into 0..maxOffset; zeroes the velocity while out of range.
    static void springAxis(double& desired, double& velocity, int maxOffset, double dt);
    static void applyFriction(double& velocity, double dt);
    void startDrag(int dx, int dy);
    void glideToSnapPoint(double dt);
    void chooseNearestSnapPoint();
    void drawIndicators() const;

    bool scrollingIndicators = false;
    float indicatorOpacity = 1.0f;
    float indicatorSize = 10.0f;
    std::vector<Vector2d> snapPoints;
    int currentSnapPoint = -1;
    int forceSnapPoint = -1;
    int contentWidth = 0, contentHeight = 0;
    int viewWidth = 0, viewHeight = 0;
    int contentX = 0, contentY = 0;
    double desiredX = 0.0, desiredY = 0.0;
    double previousDesiredX = 0.0, previousDesiredY = 0.0;
    double velocityX = 0.0, velocityY = 0.0;
    int pressX = 0, pressY = 0;
    int contentYAtPress = 0, contentXAtPress = 0;
    Colour backColour;
    bool canScrollY = false, canScrollX = false;
    bool dragging = false;
    bool clipOutside = false;
};

} // namespace DOZE

#endif

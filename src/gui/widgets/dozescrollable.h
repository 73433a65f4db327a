#ifndef DOZE_SCROLLABLE_H
#define DOZE_SCROLLABLE_H

#include <array>
#include <memory>

#include "dozecolour.h"
#include "dozelistener.h"
#include "dozewindow.h"

namespace DOZE {

class GraphicButton;

// Base of the widgets whose content is larger than their window (list boxes, text boxes).
// It keeps a content size and offset, lays out a vertical and a horizontal scroll bar when
// the content needs them, and scrolls by its four arrow buttons (repeating while held), by
// dragging a thumb, by pressing the track beside a thumb (a page, repeating while held) and
// by the mouse wheel. It draws an optional background and the bars; the derived class
// draws the content within the view (the window less the bars), from the content offset.
//
// All positions are pixels relative to the window's top-left. The offset stays within
// 0..max(0, content - view) against the view of the last layout, so a derived class sets
// its content size before calling the base's update. Every scroll goes through the
// virtual setContentX / setContentY, so a derived class can snap them.
class Scrollable : public Window, public Listener {
public:
    // Frame time after a press before a held track starts repeating pages, and between
    // repeated pages (seconds).
    static constexpr double PAGE_REPEAT_DELAY = 0.5;
    static constexpr double PAGE_REPEAT_INTERVAL = 0.1;
    // A thumb drag holds while the pointer stays this close to the thumb across the bar.
    static constexpr int THUMB_DRAG_BAND = 150;
    static constexpr int DEFAULT_ARROW_STEP = 10;
    static constexpr int DEFAULT_WHEEL_STEP = 80;

    Scrollable();
    ~Scrollable() override;

    void updateSelf() override;
    void draw() override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageMouseReleasedOut(int x, int y, int button) override;
    void messageCallback(DEvent& e) override;

    // Arrow buttons scroll by the arrow step, on the press and on every repeat.
    void buttonPressed(Button* button) override;
    void buttonRepeat(Button* button) override;

    // Clamped into the content.
    virtual void setContentX(int x);
    virtual void setContentY(int y);
    virtual void setHorArrowScroll(bool on);
    virtual void setVertArrowScroll(bool on);
    virtual void setUseScrollWheel(bool on);
    // A background alpha of 0.01 or less draws no background.
    virtual void setBackColour(float r, float g, float b, float a);
    virtual void setContentHeight(int height);
    virtual void setContentWidth(int width);
    virtual int getContentHeight() const;
    virtual int getContentWidth() const;
    // Back to the top.
    virtual void resetScrollbar();
    // Lays out the bars and arrow buttons for the current content and window size; called
    // by updateSelf after the window's own update.
    virtual void updateScrollable();
    // A raised thumb over the screen rectangle.
    virtual void drawBar(int x1, int y1, int x2, int y2);

    int getContentX() const { return contentX; }
    int getContentY() const { return contentY; }
    // The window less the bars, as of the last layout.
    int getViewWidth() const { return viewWidth; }
    int getViewHeight() const { return viewHeight; }
    bool hasVerticalBar() const { return verticalBar; }
    // Width of the vertical bar (its arrows' width).
    int getBarWidth() const { return barWidth; }
    bool hasHorizontalBar() const { return horizontalBar; }
    // Pixels per arrow click or repeat, for all four arrows.
    void setArrowStep(int pixels) { arrowStep = pixels; }
    int getArrowStep() const { return arrowStep; }
    // Kept for the owners that set it; no scrolling reads it.
    void setHorizontalStep(int pixels) { horizontalStep = pixels; }
    int getWheelStep() const { return wheelStep; }
    GraphicButton* getUpButton() const { return arrows[UP].get(); }
    GraphicButton* getDownButton() const { return arrows[DOWN].get(); }
    GraphicButton* getLeftButton() const { return arrows[LEFT].get(); }
    GraphicButton* getRightButton() const { return arrows[RIGHT].get(); }

private:
    enum Arrow { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, NUM_ARROWS = 4 };

    // One scroll bar: its track and thumb rectangles (own pixels) and ratios.
    struct Bar {
        int trackTop = 0, trackBottom = 0, trackLeft = 0, trackRight = 0, trackLength = 0;
        double viewRatio = 0.0;
        int thumbLength = 0;
        double positionRatio = 0.0;
        int thumbTop = 0, thumbBottom = 0, thumbLeft = 0, thumbRight = 0;

        bool thumbContains(int x, int y) const;
    };

    void scrollByArrow(const Button* button);
    void layOutVerticalBar(int width);
    void layOutHorizontalBar(int height);
    void placeArrows();
    void pageRepeat(int localX, int localY);
    void drawTrackAndThumb(const Bar& bar, double alpha);
    void releaseAll();

    int contentWidth = 0, contentHeight = 0;
    int viewWidth = 0, viewHeight = 0;
    int contentX = 0, contentY = 0;
    bool verticalBar = false, horizontalBar = false;
    bool draggingVerticalThumb = false, pagingUp = false, pagingDown = false;
    bool draggingHorizontalThumb = false, pagingLeft = false, pagingRight = false;
    int pressX = 0, pressY = 0;
    double pageTimer = 0.0;
    int contentYAtPress = 0, contentXAtPress = 0;
    bool useScrollWheel = true;
    bool horArrowScroll = true, vertArrowScroll = true;
    int horizontalStep = 5;
    int arrowStep = DEFAULT_ARROW_STEP;
    int wheelStep = DEFAULT_WHEEL_STEP;
    int upArrowHeight = 0, downArrowHeight = 0, leftArrowWidth = 0, rightArrowWidth = 0;
    // Width of the vertical bar and height of the horizontal bar.
    int barWidth = 0, barHeight = 0;
    Bar vertical, horizontal;
    Colour backColour;
    std::array<std::unique_ptr<GraphicButton>, NUM_ARROWS> arrows;
};

} // namespace DOZE

#endif

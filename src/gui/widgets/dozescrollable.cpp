/*
 * Implements the scrolling base. updateSelf runs the window's update and then updateScrollable,
 * which decides which bars are needed, derives the view size, and lays out each bar's track, its
 * thumb and the four arrow buttons. A press starts a thumb drag or a page step, a drag moves the
 * offset or repeats pages, and a release clears every such state. Arrow buttons call back through
 * the Listener methods and the wheel arrives as DEvent callbacks; all of these change the offset
 * through setContentX and setContentY. Hit tests and drawing read the bar geometry stored by the
 * last layout.
 */
#include "dozescrollable.h"

#include <algorithm>
#include <string>

#include "dozedevent.h"
#include "dozegraphicbutton.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemath.h"
#include "dozeshapes.h"
#include "dozetimer.h"

namespace DOZE {

namespace {

// The arrow pictures by direction, in the order of Scrollable::Arrow.
const char* const ARROW_NAMES[] = {"up", "down", "left", "right"};

// Greys for the track, the thumb face, and the thumb's lit and shaded edges.
constexpr double TRACK_GREY = 0.8;
constexpr double THUMB_GREY = 0.75;
constexpr double THUMB_LIGHT = 0.9;
constexpr double THUMB_DARK = 0.2;
// A background at or below this alpha is not drawn at all.
constexpr float MIN_BACKGROUND_ALPHA = 0.01f;

// The wheel's event types beyond the two that DEvent names.
constexpr int TYPE_WHEEL_LEFT = 10;
constexpr int TYPE_WHEEL_RIGHT = 11;

struct CellSize {
    int width = 0;
    int height = 0;
};

// Gives the size of the pair's current cell after setCell. It gives 0 by 0 when the pair or its
// image map is missing, which leaves that bar or arrow size at zero.
CellSize cellSize(const ImageMapCellPair* pair)
{
    if (!pair || !pair->imageMap)
        return {};
    pair->setCell();
    return {pair->imageMap->getCellWidth(), pair->imageMap->getCellHeight()};
}

// part / whole; 0 for empty content, which a window narrower or lower than a bar can
// still give a bar.
double shareOf(int part, int whole)
{
    return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

} // namespace

bool Scrollable::Bar::thumbContains(int x, int y) const
{
    // Half-open: the right and bottom edges lie outside the thumb.
    return thumbLeft <= x && x < thumbRight && thumbTop <= y && y < thumbBottom;
}

Scrollable::Scrollable()
{
    const ImageMaps* maps = ImageMaps::instance();
    std::array<CellSize, NUM_ARROWS> sizes;
    // Sizes come from each direction's up picture. The up arrow fixes the vertical bar's width and
    // the left arrow fixes the horizontal bar's height.
    for (int i = 0; i < NUM_ARROWS; ++i) {
        const std::string base = std::string("gui_") + ARROW_NAMES[i] + "_scroll_";
        sizes[i] = cellSize(maps->getPair(base + "up"));
    }
    upArrowHeight = sizes[UP].height;
    barWidth = sizes[UP].width;
    downArrowHeight = sizes[DOWN].height;
    leftArrowWidth = sizes[LEFT].width;
    barHeight = sizes[LEFT].height;
    rightArrowWidth = sizes[RIGHT].width;

    // Each arrow is positioned and sized in pixels rather than virtual coordinates, and reports
    // its presses and repeats to this object.
    for (int i = 0; i < NUM_ARROWS; ++i) {
        const std::string base = std::string("gui_") + ARROW_NAMES[i] + "_scroll_";
        auto arrow = std::make_unique<GraphicButton>();
        arrow->setUseVirtCoordPos(false, false);
        arrow->setUseVirtCoordDim(false, false);
        arrow->setGraphic(base + "up", base + "down", base + "up", base + "up");
        arrow->setListener(this);
        arrows[i] = std::move(arrow);
    }
    for (const auto& arrow : arrows)
        addWindow(arrow.get());
}

Scrollable::~Scrollable()
{
    // The buttons are detached from the window before the arrows array frees them.
    for (const auto& arrow : arrows)
        removeWindow(arrow.get());
}

void Scrollable::setContentX(int x)
{
    // Example: content 500 and view 200 allow 0..300. Content smaller than the view pins the
    // offset to 0. The view size used here comes from the last layout.
    contentX = std::clamp(x, 0, std::max(0, contentWidth - viewWidth));
}

void Scrollable::setContentY(int y)
{
    contentY = std::clamp(y, 0, std::max(0, contentHeight - viewHeight));
}

void Scrollable::setHorArrowScroll(bool on)
{
    horArrowScroll = on;
}

void Scrollable::setVertArrowScroll(bool on)
{
    vertArrowScroll = on;
}

void Scrollable::setUseScrollWheel(bool on)
{
    useScrollWheel = on;
}

void Scrollable::setBackColour(float r, float g, float b, float a)
{
    backColour.setColour(r, g, b, a);
}

void Scrollable::setContentHeight(int height)
{
    // The current offset is not re-clamped here; the new size limits the next scroll and shapes
    // the bars at the next layout.
    contentHeight = height;
}

void Scrollable::setContentWidth(int width)
{
    contentWidth = width;
}

int Scrollable::getContentHeight() const
{
    return contentHeight;
}

int Scrollable::getContentWidth() const
{
    return contentWidth;
}

void Scrollable::resetScrollbar()
{
    setContentY(0);
}

void Scrollable::updateSelf()
{
    Window::updateSelf();
    updateScrollable();
}

void Scrollable::updateScrollable()
{
    // pageTimer accumulates frame time since the last repeated page; pageRepeat resets it.
    pageTimer += Timer::instance()->getWindowingDeltaT();
    const int width = getPixWidth();
    const int height = getPixHeight();

    // The two bars depend on each other. A horizontal bar lowers the view, which can make a
    // vertical bar necessary, and that bar in turn narrows the view.
    verticalBar = contentHeight > height;
    viewWidth = width - (verticalBar ? barWidth : 0);
    // Example: a 200x100 window with 16-pixel bars and 210x90 content. There is no vertical bar at
    // first, so the view is 200 wide; 210 > 200 adds a horizontal bar and the view becomes 84
    // high; 90 > 84 then adds a vertical bar and the view becomes 184 wide.
    if (contentWidth > viewWidth) {
        horizontalBar = true;
        viewHeight = height - barHeight;
        verticalBar = contentHeight > viewHeight;
        // The horizontal bar needs no second check, because narrowing the view can only keep the
        // content wider than it.
        viewWidth = verticalBar ? width - barWidth : width;
    } else {
        horizontalBar = false;
        viewHeight = height;
    }
    if (verticalBar)
        layOutVerticalBar(width);
    if (horizontalBar)
        layOutHorizontalBar(height);
    placeArrows();
}

void Scrollable::layOutVerticalBar(int width)
{
    Bar& bar = vertical;
    // The track runs between the arrows in the strip right of the view, and the thumb takes the
    // view's share of the content. Example: view 200, content 800, 16-pixel arrows give a
    // 168-pixel track and a 42-pixel thumb; an offset of 400 puts the thumb's top at 84 + 16 =
    // 100.
    bar.trackTop = upArrowHeight;
    bar.trackBottom = viewHeight - downArrowHeight;
    bar.trackLeft = viewWidth;
    bar.trackRight = width;
    bar.trackLength = viewHeight - upArrowHeight - downArrowHeight;
    bar.viewRatio = shareOf(viewHeight, contentHeight);
    bar.thumbLength = roundToInt(bar.trackLength * bar.viewRatio);
    bar.positionRatio = shareOf(contentY, contentHeight);
    bar.thumbTop = roundToInt(bar.trackLength * bar.positionRatio) + upArrowHeight;
    bar.thumbBottom = bar.thumbTop + bar.thumbLength;
    bar.thumbLeft = viewWidth;
    bar.thumbRight = width;
}

void Scrollable::layOutHorizontalBar(int height)
{
    Bar& bar = horizontal;
    // Same scheme as the vertical bar, across the strip below the view.
    bar.trackLeft = leftArrowWidth;
    bar.trackRight = viewWidth - rightArrowWidth;
    bar.trackTop = viewHeight;
    bar.trackBottom = height;
    bar.trackLength = viewWidth - leftArrowWidth - rightArrowWidth;
    bar.viewRatio = shareOf(viewWidth, contentWidth);
    bar.thumbLength = roundToInt(bar.trackLength * bar.viewRatio);
    bar.positionRatio = shareOf(contentX, contentWidth);
    bar.thumbLeft = roundToInt(bar.trackLength * bar.positionRatio) + leftArrowWidth;
    bar.thumbRight = bar.thumbLeft + bar.thumbLength;
    bar.thumbTop = viewHeight;
    bar.thumbBottom = height;
}

void Scrollable::placeArrows()
{
    // The arrows of a missing bar are hidden but still repositioned from the current view size.
    arrows[UP]->setVisible(verticalBar);
    arrows[DOWN]->setVisible(verticalBar);
    arrows[LEFT]->setVisible(horizontalBar);
    arrows[RIGHT]->setVisible(horizontalBar);
    arrows[UP]->setPixAlPos(viewWidth, 0);
    // The down arrow ends at the view's bottom and the right arrow at the view's right edge, so
    // neither covers the corner square when both bars show.
    arrows[DOWN]->setPixAlPos(viewWidth, viewHeight - downArrowHeight);
    arrows[LEFT]->setPixAlPos(0, viewHeight);
    arrows[RIGHT]->setPixAlPos(viewWidth - rightArrowWidth, viewHeight);
}

void Scrollable::scrollByArrow(const Button* button)
{
    // Matches by identity; any other button leaves the offset as it is.
    if (button == arrows[UP].get())
        setContentY(contentY - arrowStep);
    else if (button == arrows[DOWN].get())
        setContentY(contentY + arrowStep);
    else if (button == arrows[LEFT].get())
        setContentX(contentX - arrowStep);
    else if (button == arrows[RIGHT].get())
        setContentX(contentX + arrowStep);
}

void Scrollable::buttonPressed(Button* button)
{
    scrollByArrow(button);
}

void Scrollable::buttonRepeat(Button* button)
{
    scrollByArrow(button);
}

void Scrollable::messageMousePressed(int x, int y, int button)
{
    // Converted to own pixels so the point compares with the bar rectangles from the last layout;
    // it is also kept as the drag origin.
    const int lx = pixParToCurX(x);
    const int ly = pixParToCurY(y);
    pressX = lx;
    pressY = ly;
    if (verticalBar) {
        const Bar& bar = vertical;
        // A thumb press records the offset to drag from. A press on the track beside the thumb
        // moves one view length at once and sets a paging flag that pageRepeat continues while the
        // button is held. Arrow presses fall outside the track and reach the arrow buttons through
        // the base call.
        if (bar.thumbContains(lx, ly)) {
            draggingVerticalThumb = true;
            contentYAtPress = contentY;
        } else if (bar.trackLeft <= lx && lx < bar.trackRight) {
            if (bar.trackTop <= ly && ly < bar.thumbTop) {
                pagingUp = true;
                setContentY(contentY - viewHeight);
            } else if (bar.thumbBottom <= ly && ly < bar.trackBottom) {
                pagingDown = true;
                setContentY(contentY + viewHeight);
            }
        }
    }
    if (horizontalBar) {
        const Bar& bar = horizontal;
        if (bar.thumbContains(lx, ly)) {
            draggingHorizontalThumb = true;
            contentXAtPress = contentX;
        } else if (bar.trackTop <= ly && ly < bar.trackBottom) {
            if (bar.trackLeft <= lx && lx < bar.thumbLeft) {
                pagingLeft = true;
                setContentX(contentX - viewWidth);
            } else if (bar.thumbRight <= lx && lx < bar.trackRight) {
                pagingRight = true;
                setContentX(contentX + viewWidth);
            }
        }
    }
    Window::messageMousePressed(x, y, button);
}

void Scrollable::messageMouseDrag(int x, int y, int button, bool moved)
{
    const int lx = pixParToCurX(x);
    const int ly = pixParToCurY(y);
    if (draggingVerticalThumb) {
        const Bar& bar = vertical;
        // The drag follows only while the pointer stays within THUMB_DRAG_BAND of the thumb's left
        // edge; straying further snaps back to the offset at the press. Movement is scaled by
        // content pixels per track pixel: with a 168-pixel track and 800 of content, 21 pixels
        // down scroll 100.
        if (bar.thumbLeft - THUMB_DRAG_BAND < lx && lx < bar.thumbLeft + THUMB_DRAG_BAND)
            setContentY(roundToInt((ly - pressY) /
                                   (static_cast<double>(bar.trackLength) / contentHeight)) +
                        contentYAtPress);
        else
            setContentY(contentYAtPress);
    }
    if (draggingHorizontalThumb) {
        const Bar& bar = horizontal;
        // Horizontal counterpart; here the band is measured from the thumb's top and bottom edges.
        if (bar.thumbTop - THUMB_DRAG_BAND < ly && ly < bar.thumbBottom + THUMB_DRAG_BAND)
            setContentX(roundToInt((lx - pressX) /
                                   (static_cast<double>(bar.trackLength) / contentWidth)) +
                        contentXAtPress);
        else
            setContentX(contentXAtPress);
    }
    pageRepeat(lx, ly);
    Window::messageMouseDrag(x, y, button, moved);
}

void Scrollable::pageRepeat(int localX, int localY)
{
    // Nothing repeats until the press has been held longer than PAGE_REPEAT_DELAY. After that it
    // repeats at most one page per PAGE_REPEAT_INTERVAL of frame time.
    if (getPressHoldTime() <= PAGE_REPEAT_DELAY || pageTimer <= PAGE_REPEAT_INTERVAL)
        return;
    // One more page while the pointer is still on the paging side of the thumb.
    struct Paging {
        bool active;
        bool pointerBeyondThumb;
        int dx, dy;
    };
    const Paging pagings[] = {
        {pagingUp,    localY < vertical.thumbTop,       0,          -viewHeight},
        {pagingDown,  localY >= vertical.thumbBottom,   0,          viewHeight},
        {pagingLeft,  localX < horizontal.thumbLeft,    -viewWidth, 0},
        {pagingRight, localX >= horizontal.thumbRight,  viewWidth,  0},
    };
    for (const Paging& paging : pagings) {
        // Once the thumb has reached the pointer the check fails, so a held press stops paging
        // where it was made.
        if (!paging.active || !paging.pointerBeyondThumb)
            continue;
        pageTimer = 0.0;
        // Each paging moves along one axis only; dx is zero just for the up and down entries.
        if (paging.dx != 0)
            setContentX(contentX + paging.dx);
        else
            setContentY(contentY + paging.dy);
    }
}

void Scrollable::releaseAll()
{
    // Both the release inside and the release outside end every drag and paging gesture.
    draggingVerticalThumb = pagingUp = pagingDown = false;
    draggingHorizontalThumb = pagingLeft = pagingRight = false;
}

void Scrollable::messageMouseReleased(int x, int y, int button)
{
    releaseAll();
    Window::messageMouseReleased(x, y, button);
}

void Scrollable::messageMouseReleasedOut(int x, int y, int button)
{
    releaseAll();
    Window::messageMouseReleasedOut(x, y, button);
}

void Scrollable::messageCallback(DEvent& e)
{
    // With the wheel turned off, wheel events still pass on to the base handler.
    if (useScrollWheel) {
        switch (e.type) {
        case DEvent::TYPE_WHEEL_UP:
            // Wheel up moves the offset back by wheelStep, which is 80 by default and stops at 0.
            setContentY(contentY - wheelStep);
            break;
        case DEvent::TYPE_WHEEL_DOWN:
            setContentY(contentY + wheelStep);
            break;
        case TYPE_WHEEL_LEFT:
            setContentX(contentX - wheelStep);
            break;
        case TYPE_WHEEL_RIGHT:
            setContentX(contentX + wheelStep);
            break;
        default:
            break;
        }
    }
    Window::messageCallback(e);
}

void Scrollable::drawTrackAndThumb(const Bar& bar, double alpha)
{
    const int left = getLeft();
    const int top = getTop();
    // The bar rectangles are in own pixels, so the window's screen left and top are added.
    Shapes::instance()->drawFillRect(nullptr, left + bar.trackLeft, top + bar.trackTop,
                                     left + bar.trackRight, top + bar.trackBottom, TRACK_GREY,
                                     TRACK_GREY, TRACK_GREY, alpha);
    drawBar(left + bar.thumbLeft, top + bar.thumbTop, left + bar.thumbRight,
            top + bar.thumbBottom);
}

void Scrollable::draw()
{
    const double alpha = getOpacity();
    // The background alpha is scaled by the window opacity. The bars are drawn over the
    // background, and the base draw comes last.
    if (backColour.a > MIN_BACKGROUND_ALPHA)
        Shapes::instance()->drawFillRect(nullptr, getLeft(), getTop(), getRight(), getBottom(),
                                         backColour.r, backColour.g, backColour.b,
                                         backColour.a * alpha);
    if (verticalBar)
        drawTrackAndThumb(vertical, alpha);
    if (horizontalBar)
        drawTrackAndThumb(horizontal, alpha);
    Window::draw();
}

void Scrollable::drawBar(int x1, int y1, int x2, int y2)
{
    Shapes* shapes = Shapes::instance();
    const double a = getOpacity();
    // Draws the face fill, then a two-pixel light edge on the top and left and a two-pixel dark
    // edge on the bottom and right, which gives the thumb its raised look.
    shapes->drawFillRect(nullptr, x1, y1, x2, y2, THUMB_GREY, THUMB_GREY, THUMB_GREY, a);
    struct Line {
        int x1, y1, x2, y2;
        double grey;
    };
    const Line lines[] = {
        {x1 + 1, y1 + 1, x2 - 2, y1 + 1, THUMB_LIGHT},
        {x1,     y1,     x2 - 1, y1,     THUMB_LIGHT},
        {x1 + 1, y1 + 1, x1 + 1, y2 - 2, THUMB_LIGHT},
        {x1,     y1,     x1,     y2 - 1, THUMB_LIGHT},
        {x1 + 1, y2 - 2, x2 - 2, y2 - 2, THUMB_DARK},
        {x1,     y2 - 1, x2 - 1, y2 - 1, THUMB_DARK},
        {x2 - 2, y1 + 1, x2 - 2, y2 - 2, THUMB_DARK},
        {x2 - 1, y1,     x2 - 1, y2 - 1, THUMB_DARK},
    };
    for (const Line& line : lines)
        shapes->drawLine(nullptr, line.x1, line.y1, line.x2, line.y2, line.grey, line.grey,
                         line.grey, a);
}

} // namespace DOZE

/*
 * Implements the window tree node. Each window keeps its place in its parent both as pixels and as
 * fractions of the parent's size, and holds an ordered list of child pointers it does not delete,
 * whose front is the top. update copies the parent's absolute position, size and opacity,
 * recomputes size, alignment and position, advances the tooltip and transition, then updates
 * children bottom to top and applies queued z-order moves. Mouse messages arrive in parent pixels,
 * are turned into local pixels and go to the topmost child containing the point, with enter, exit
 * and release sent to the others. The window owns its transition and deletes it once it has
 * finished.
 */
#include "dozewindow.h"

#include "dozebutton.h"
#include "dozedevent.h"
#include "dozedisplaysettings.h"
#include "dozefonts.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "dozetimer.h"
#include "dozetooltip.h"
#include "dozetransition.h"
#include "dozevector2d.h"

#include <algorithm>
#include <cmath>

namespace DOZE {

namespace {

// The font number used when no font was set; see getFont.
constexpr int DEFAULT_FONT = 2;

// p / size, 0 for an empty size (a zero-sized parent has no fractions).
double fraction(int p, int size) { return size == 0 ? 0.0 : static_cast<double>(p) / size; }

bool listContains(const std::vector<Window*>& list, const Window* w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

std::weak_ptr<Window> handleOf(const Button* button)
{
    // A null button yields an empty handle, so the matching getter then returns null.
    return button != nullptr ? button->getHandle() : std::weak_ptr<Window>();
}

} // namespace

// Constructed windows minus destroyed ones.
long Window::liveCount = 0;

Window::Window()
{
    ++liveCount;
    // The sprite view defaults to the display size centred on 0: an 800 by 600 display gives left
    // -400, right 400, top -300, bottom 300.
    const int halfWidth = service<DisplaySettings>().getWidth() / 2;
    const int halfHeight = service<DisplaySettings>().getHeight() / 2;
    spriteLeft = -halfWidth;
    spriteRight = halfWidth;
    spriteTop = -halfHeight;
    spriteBottom = halfHeight;
    font = nullptr;
}

Window::~Window()
{
    --liveCount;
    // The transition is owned; its destructor then queues or deletes any chained transition.
    delete transition;
    transition = nullptr;
    // Leave no dangling links: the parent forgets this window and the children their
    // parent, whichever of them is deleted first.
    if (parent != nullptr) {
        // removeAll drops every occurrence, so a window listed twice leaves no stale pointer
        // behind.
        parent->removeAll(parent->children, this);
        parent->removeAll(parent->pendingToTop, this);
        parent->removeAll(parent->pendingToBottom, this);
    }
    // Children are detached, not deleted.
    for (Window* child : children)
        child->parent = nullptr;
    children.clear();
    pendingToTop.clear();
    pendingToBottom.clear();
}

void Window::removeAll(std::vector<Window*>& list, const Window* child)
{
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
}

// --- Conversions ---

int Window::virtToPixX(double v) const { return roundToEvenInt(v * parentPixWidth); }
// Virtual values are fractions of the parent's pixel size: 0.25 of an 800 pixel wide parent is 200
// pixels. The cur variants below use this window's own size instead.
int Window::virtToPixY(double v) const { return roundToEvenInt(v * parentPixHeight); }
int Window::virtToPixWidth(double v) const { return roundToEvenInt(v * parentPixWidth); }
int Window::virtToPixHeight(double v) const { return roundToEvenInt(v * parentPixHeight); }
// Back to fractions, with 0 when the size is 0 rather than a division by zero.
double Window::pixToVirtX(int p) const { return fraction(p, parentPixWidth); }
double Window::pixToVirtY(int p) const { return fraction(p, parentPixHeight); }
double Window::pixToVirtWidth(int p) const { return fraction(p, parentPixWidth); }
double Window::pixToVirtHeight(int p) const { return fraction(p, parentPixHeight); }
int Window::curVirtToPixX(double v) const { return roundToEvenInt(v * pixWidth); }
int Window::curVirtToPixY(double v) const { return roundToEvenInt(v * pixHeight); }
int Window::curVirtToPixWidth(double v) const { return roundToEvenInt(v * pixWidth); }
int Window::curVirtToPixHeight(double v) const { return roundToEvenInt(v * pixHeight); }
double Window::curPixToVirtX(int p) const { return fraction(p, pixWidth); }
double Window::curPixToVirtY(int p) const { return fraction(p, pixHeight); }
double Window::curPixToVirtWidth(int p) const { return fraction(p, pixWidth); }
double Window::curPixToVirtHeight(int p) const { return fraction(p, pixHeight); }
// Parent pixels become local pixels by subtracting this window's offset: parent x 150 with pixPosX
// 100 is local 50.
int Window::pixParToCurX(int x) const { return x - pixPosX; }
int Window::pixParToCurY(int y) const { return y - pixPosY; }
int Window::pixCurToParX(int x) const { return x + pixPosX; }
int Window::pixCurToParY(int y) const { return y + pixPosY; }
// parentPixPos holds the parent's absolute position, copied during update, so adding it gives
// screen pixels.
int Window::relToAbsX(int x) const { return x + parentPixPosX; }
int Window::relToAbsY(int y) const { return y + parentPixPosY; }
int Window::getAbsPixPosX() const { return relToAbsX(pixPosX); }
int Window::getAbsPixPosY() const { return relToAbsY(pixPosY); }
// Children are placed relative to this window's absolute top-left, the value they copy as their
// parentPixPos.
int Window::getChildsParentAbsX() const { return relToAbsX(pixPosX); }
int Window::getChildsParentAbsY() const { return relToAbsY(pixPosY); }

// --- Position, tree and hooks ---

void Window::setVirtPos(double x, double y)
{
    // Both forms are set at once, the pixels from the current parent size; update may later
    // recompute one from the other according to the coordinate modes and alignment.
    virtPosX = x;
    virtPosY = y;
    pixPosX = virtToPixX(x);
    pixPosY = virtToPixY(y);
}

void Window::setPixPosX(int x) { setLinked(x, pixPosX, virtPosX, &Window::pixToVirtX); }
void Window::setPixPosY(int y) { setLinked(y, pixPosY, virtPosY, &Window::pixToVirtY); }

void Window::setParent(Window* newParent) { parent = newParent; }

// On-top windows stay in front: a normal child goes before the first normal child, behind every
// on-top one, while an on-top child, or any child of an empty list, goes to the very front.
void Window::addToTop(Window* child)
{
    if (child == nullptr)
        return;
    if (!child->isAlwaysOnTop() && !children.empty()) {
        const auto firstNormal = std::find_if(children.begin(), children.end(),
                                              [](const Window* w) { return !w->isAlwaysOnTop(); });
        children.insert(firstNormal, child);
    } else {
        children.insert(children.begin(), child);
    }
}

void Window::addToBottom(Window* child)
{
    // The back of the list is drawn first and hit-tested last; no on-top rule applies here.
    if (child != nullptr)
        children.push_back(child);
}

void Window::setFillOutside(bool fill) { fillOutside = fill; }

bool Window::dontCheckContains() const
{
    // Hit tests skip a window while it is hidden, runs a transition or its parent runs one, so
    // nothing is clicked mid-effect.
    return (parent != nullptr && parent->getTransition() != nullptr) || !isVisible() ||
           transition != nullptr;
}

bool Window::someChildContains(int x, int y) const
{
    // Children are tested in this window's local pixels.
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    return std::any_of(children.begin(), children.end(),
                       [=](const Window* c) { return c->contains(localX, localY); });
}

bool Window::someChildIsActive() const
{
    return std::any_of(children.begin(), children.end(),
                       [](const Window* c) { return c->isActive(); });
}

void Window::moveChildToTop(Window* child)
{
    if (child == nullptr)
        return;
    // Removing first keeps the child from being listed twice.
    removeAll(children, child);
    addToTop(child);
}

void Window::moveChildToBottom(Window* child)
{
    if (child == nullptr)
        return;
    removeAll(children, child);
    addToBottom(child);
}

void Window::updateSpriteLeftTop()
{
    // Recomputed whenever the window has moved or the sprite view's left or top changes.
    spriteOffsetX = getLeft() - spriteLeft;
    spriteOffsetY = getTop() - spriteTop;
}

// Order matters: the parent's values must be copied before size, alignment and position are
// computed from them, and the tooltip and transition run last on the new position.
void Window::updateSelf()
{
    // Hold time counts only while a press that began in this window is held.
    if (mouseDownIn)
        pressHoldTime += Timer::instance()->getWindowingDeltaT();

    // A window without a parent keeps the parent position and size set through setParentPixPos and
    // setParentPixSize.
    if (parent != nullptr) {
        parentPixPosX = parent->getChildsParentAbsX();
        parentPixPosY = parent->getChildsParentAbsY();
        parentPixWidth = parent->getPixWidth();
        parentPixHeight = parent->getPixHeight();
        parentOpacity = parent->getOpacity();
    }

    calcAlignCoord();
    calcOpacity();

    // After alignment the coordinate mode picks the source: virtual mode recomputes pixels from
    // the fraction, otherwise the fraction follows the pixels.
    if (useVirtPosX)
        pixPosX = virtToPixX(virtPosX);
    else
        virtPosX = pixToVirtX(pixPosX);
    if (useVirtPosY)
        pixPosY = virtToPixY(virtPosY);
    else
        virtPosY = pixToVirtY(pixPosY);

    updateSpriteLeftTop();
    updateTooltip();
    // The tooltip text is only handed to the manager's tooltip here; the box itself is drawn after
    // the window tree.
    drawTooltip();

    if (transition == nullptr)
        return;
    // A running transition advances; one that became done is finished on the following update, one
    // frame later.
    if (!transition->isDone()) {
        transition->update();
        return;
    }
    Transition* finished = transition;
    // finish sets the final visibility before the hook runs.
    finished->finish();
    transitionFinished(finished->isIn());
    // The hook may have set another transition, which already deleted this one.
    if (transition == finished) {
        transition = nullptr;
        delete finished;
    }
}

void Window::updateChildren()
{
    // A snapshot, bottom to top: children may add or remove windows while updating; a
    // window removed during the pass is skipped.
    const std::vector<Window*> snapshot(children.rbegin(), children.rend());
    for (Window* child : snapshot) {
        if (listContains(children, child))
            child->update();
    }
}

// --- Containment shape ---

void Window::setContainCircle(int centreX, int centreY, int radius)
{
    // The centre is in the window's local pixels; contains adds pixPos.
    containKind = CONTAIN_CIRCLE;
    circleX = centreX;
    circleY = centreY;
    circleRadius = radius;
}

void Window::setContainRect(int left, int top, int right, int bottom)
{
    // Local pixels too; contains treats left and top as inclusive, right and bottom as exclusive.
    containKind = CONTAIN_RECT;
    rectLeft = left;
    rectTop = top;
    rectRight = right;
    rectBottom = bottom;
}

// --- Size and position ---

void Window::setParentPixPos(int x, int y)
{
    // A window with a parent overwrites these from the parent on each update.
    parentPixPosX = x;
    parentPixPosY = y;
}

void Window::setParentPixSize(int width, int height)
{
    parentPixWidth = width;
    parentPixHeight = height;
}

void Window::setVirtSize(double width, double height)
{
    setVirtWidth(width);
    setVirtHeight(height);
}

void Window::setVirtWidth(double width)
{
    setLinkedSize(width, virtWidth, pixWidth, &Window::virtToPixWidth);
}

void Window::setVirtHeight(double height)
{
    setLinkedSize(height, virtHeight, pixHeight, &Window::virtToPixHeight);
}

void Window::setPixSize(int width, int height)
{
    setPixWidth(width);
    setPixHeight(height);
}

void Window::setPixWidth(int width)
{
    setLinkedSize(width, pixWidth, virtWidth, &Window::pixToVirtWidth);
}

void Window::setPixHeight(int height)
{
    setLinkedSize(height, pixHeight, virtHeight, &Window::pixToVirtHeight);
}

void Window::setVirtAlPos(double x, double y)
{
    setVirtAlPosX(x);
    setVirtAlPosY(y);
}

void Window::setVirtAlPosX(double x) { setLinked(x, virtAlPosX, pixAlPosX, &Window::virtToPixX); }
void Window::setVirtAlPosY(double y) { setLinked(y, virtAlPosY, pixAlPosY, &Window::virtToPixY); }

void Window::setPixAlPos(int x, int y)
{
    setPixAlPosX(x);
    setPixAlPosY(y);
}

void Window::setPixAlPosX(int x) { setLinked(x, pixAlPosX, virtAlPosX, &Window::pixToVirtX); }
void Window::setPixAlPosY(int y) { setLinked(y, pixAlPosY, virtAlPosY, &Window::pixToVirtY); }
// Centres on the whole screen, not the parent, by setting the alignment offset: screen 800 and
// width 200 give 300.
void Window::setCenterX() { setPixAlPosX((Manager::currentScreenWidth() - getPixWidth()) / 2); }
void Window::setCenterY() { setPixAlPosY((Manager::currentScreenHeight() - getPixHeight()) / 2); }
int Window::getPixPosX() const { return pixPosX; }
int Window::getPixPosY() const { return pixPosY; }
int Window::getPixWidth() const { return pixWidth; }
int Window::getPixHeight() const { return pixHeight; }
int Window::getParentPixPosX() const { return parentPixPosX; }
int Window::getParentPixPosY() const { return parentPixPosY; }
int Window::getParentPixWidth() const { return parentPixWidth; }
int Window::getParentPixHeight() const { return parentPixHeight; }
double Window::getVirtPosX() const { return virtPosX; }
double Window::getVirtPosY() const { return virtPosY; }
double Window::getVirtWidth() const { return virtWidth; }
double Window::getVirtHeight() const { return virtHeight; }
// Screen pixels: the parent's absolute position plus this window's offset.
int Window::getLeft() const { return relToAbsX(pixPosX); }
int Window::getRight() const { return getLeft() + pixWidth; }
int Window::getTop() const { return relToAbsY(pixPosY); }
int Window::getBottom() const { return getTop() + pixHeight; }

// --- Sprite view ---

void Window::setSpriteLeft(double v)
{
    // Left and top move the view origin, so the offsets are recomputed; right and bottom only
    // change the scale.
    spriteLeft = v;
    updateSpriteLeftTop();
}

void Window::setSpriteRight(double v) { spriteRight = v; }

void Window::setSpriteTop(double v)
{
    spriteTop = v;
    updateSpriteLeftTop();
}

void Window::setSpriteBottom(double v) { spriteBottom = v; }
double Window::getSpriteLeft() const { return spriteLeft; }
double Window::getSpriteRight() const { return spriteRight; }
double Window::getSpriteTop() const { return spriteTop; }
double Window::getSpriteBottom() const { return spriteBottom; }
int Window::spriteToScreenX(int x) const { return roundToInt(spriteToScreenXDouble(x)); }
int Window::spriteToScreenY(int y) const { return roundToInt(spriteToScreenYDouble(y)); }
int Window::spriteToScreenX(double x) const { return roundToInt(spriteToScreenXDouble(x)); }
int Window::spriteToScreenY(double y) const { return roundToInt(spriteToScreenYDouble(y)); }

double Window::spriteToScreenXDouble(double x) const
{
    // A linear map of the sprite span onto the window's pixels: span -400..400 on an 800 pixel
    // window at left 0 maps sprite 0 to 400.
    return getLeft() + (x - spriteLeft) / (spriteRight - spriteLeft) * pixWidth;
}

double Window::spriteToScreenYDouble(double y) const
{
    return getTop() + (y - spriteTop) / (spriteBottom - spriteTop) * pixHeight;
}

double Window::spriteToScreenWidth(double w) const
{
    return w / (spriteRight - spriteLeft) * pixWidth;
}

double Window::spriteToScreenHeight(double h) const
{
    return h / (spriteBottom - spriteTop) * pixHeight;
}

// These inverses use no scale, one pixel per sprite unit: screen 50 with left 0 and spriteLeft
// -400 gives -350.
int Window::screenToSpriteX(int x) const { return roundToInt(x + spriteLeft - getLeft()); }
int Window::screenToSpriteY(int y) const { return roundToInt(y + spriteTop - getTop()); }
int Window::windowToSpriteX(int x) const { return roundToInt(x + spriteLeft); }
int Window::windowToSpriteY(int y) const { return roundToInt(y + spriteTop); }

Vector2d Window::getMouseSpritePos() const
{
    // Without a manager the mouse counts as lying at screen 0, 0.
    if (!Manager::instanceExists())
        return Vector2d(screenToSpriteX(0), screenToSpriteY(0));
    const Manager* manager = Manager::instance();
    return Vector2d(screenToSpriteX(manager->getMouseX()), screenToSpriteY(manager->getMouseY()));
}

void Window::parToSprite(int px, int py, int& sx, int& sy) const
{
    // Parent pixels go through local pixels to screen pixels before the sprite mapping.
    sx = screenToSpriteX(pixParToCurX(px) + getLeft());
    sy = screenToSpriteY(pixParToCurY(py) + getTop());
}

// --- Opacity and tooltip ---

void Window::setOpacitySelf(double v) { ownOpacity = std::clamp(v, 0.0, 1.0); }
double Window::getOpacitySelf() const { return ownOpacity; }
// Both are clamped to 0..1; opacity is recomputed from the parent's and its own on each update, so
// a direct set holds only until then unless a transition sets it after.
void Window::setOpacity(double v) { opacity = std::clamp(v, 0.0, 1.0); }
double Window::getOpacity() const { return opacity; }
void Window::startTooltipTimer() { tooltipTimerRunning = true; }

void Window::resetTooltipTimer()
{
    tooltipTimerRunning = false;
    tooltipTime = 0.0;
}

// The delay counts only while the timer runs, started on a mouse enter without a button or on a
// drop. The anchor is the mouse position in the frame the tooltip first shows, so the tooltip does
// not follow the mouse afterwards.
void Window::updateTooltip()
{
    if (!tooltipOn || !tooltipTimerRunning) {
        tooltipShowing = false;
        return;
    }
    tooltipTime += Timer::instance()->getWindowingDeltaT();
    // E.g. a 0.5 s delay with 0.25 s steps shows the tooltip on the third step, since 0.5 is not
    // past the delay.
    if (tooltipTime <= tooltipDelay) {
        tooltipShowing = false;
        return;
    }
    if (!tooltipShowing) {
        tooltipShowing = true;
        tooltipAnchorX = mousePosX;
        tooltipAnchorY = mousePosY;
    }
}

void Window::drawTooltip()
{
    if (!tooltipShowing || !Manager::instanceExists())
        return;
    // The anchor is a fraction of this window, turned into local pixels, then parent pixels, then
    // screen pixels.
    const int x = relToAbsX(pixCurToParX(curVirtToPixX(tooltipAnchorX)));
    const int y = relToAbsY(pixCurToParY(curVirtToPixY(tooltipAnchorY)));
    Manager::instance()->getTooltip()->setShow(x, y, tooltipText);
}

void Window::setTooltip(bool on, std::string text)
{
    tooltipOn = on;
    tooltipText = std::move(text);
}

void Window::setTooltipVisibleAfter(double seconds) { tooltipDelay = seconds; }

// --- Font, coordinate modes and mouse flags ---

// A window without a font of its own uses font 2, looked up when first needed.
Font* Window::getFont() const
{
    return font != nullptr ? font : Fonts::instance()->getFont(DEFAULT_FONT);
}

void Window::setFont(Font* newFont) { font = newFont; }
void Window::setFont(int fontNumber) { font = Fonts::instance()->getFont(fontNumber); }

void Window::setUseVirtCoordPos(bool x, bool y)
{
    useVirtPosX = x;
    useVirtPosY = y;
}

void Window::setUseVirtCoordDim(bool width, bool height)
{
    useVirtWidth = width;
    useVirtHeight = height;
}

void Window::setAlign(int horizontal, int vertical)
{
    halign = horizontal;
    valign = vertical;
}

int Window::getHalign() const { return halign; }
int Window::getValign() const { return valign; }
void Window::setMouseMoveToTop(bool move) { moveToTopWhenPressed = move; }
void Window::setNeverContains(bool never) { neverContains = never; }
void Window::setFullScreenContains(bool fullScreen) { fullScreenContains = fullScreen; }

// --- Child list ---

void Window::addWindow(Window* child)
{
    // The child joins at the top of its rank and takes this window as parent; adding a child
    // already listed lists it a second time.
    if (child == nullptr)
        return;
    addToTop(child);
    child->setParent(this);
}

void Window::removeWindow(Window* child)
{
    if (child == nullptr)
        return;
    removeAll(children, child);
    // A queued move must not bring a removed window back.
    removeAll(pendingToTop, child);
    removeAll(pendingToBottom, child);
    // The child is not deleted; only the link is cut.
    child->setParent(nullptr);
}

void Window::addWindowToBottom(Window* child) { addToBottom(child); }
// Queued moves run after the children's update pass, so a move asked for mid-pass does not reorder
// the list being walked.
void Window::moveChildToTopMes(Window* child) { pendingToTop.push_back(child); }
// A name with no matching child queues null, which the move then ignores.
void Window::moveChildToTopMes(std::string childName) { moveChildToTopMes(getChild(childName)); }
void Window::moveChildToBottomMes(Window* child) { pendingToBottom.push_back(child); }

void Window::moveChildToBottomMes(std::string childName)
{
    moveChildToBottomMes(getChild(childName));
}

void Window::processMoveChildMes()
{
    std::vector<Window*> toTop;
    std::vector<Window*> toBottom;
    // Swapped out first, so a move queued while these run waits for the next update.
    toTop.swap(pendingToTop);
    toBottom.swap(pendingToBottom);
    // All top moves run before bottom moves, each in queue order, so the last child moved to the
    // top ends frontmost within its rank.
    for (Window* child : toTop)
        moveChildToTop(child);
    for (Window* child : toBottom)
        moveChildToBottom(child);
}

// --- Hit test, transition, update and draw ---

bool Window::contains(double vx, double vy) const
{
    // The virtual test checks only the window's rectangle, whatever the containment shape.
    if (neverContains)
        return false;
    // Full-screen windows contain every point while checkable; an always-active one contains it
    // even when hidden or mid-transition.
    if (fullScreenContains)
        return isAlwaysActive() || !dontCheckContains();
    if (dontCheckContains())
        return false;
    // Left and top edges are inclusive, right and bottom exclusive.
    return virtPosX <= vx && vx < virtPosX + virtWidth && virtPosY <= vy &&
           vy < virtPosY + virtHeight;
}

bool Window::contains(int x, int y) const
{
    if (neverContains)
        return false;
    if (fullScreenContains)
        return isAlwaysActive() || !dontCheckContains();
    if (dontCheckContains())
        return false;
    switch (containKind) {
    case CONTAIN_RECT_SELF:
        return pixPosX <= x && x < pixPosX + pixWidth && pixPosY <= y && y < pixPosY + pixHeight;
    case CONTAIN_CIRCLE: {
        const double dx = x - (pixPosX + circleX);
        const double dy = y - (pixPosY + circleY);
        // E.g. centre 10, 10 at pixPos 0, 0 with radius 5: point 13, 14 lies at distance 5 and
        // counts as inside.
        return std::sqrt(dx * dx + dy * dy) <= circleRadius;
    }
    case CONTAIN_RECT:
        return pixPosX + rectLeft <= x && x < pixPosX + rectRight && pixPosY + rectTop <= y &&
               y < pixPosY + rectBottom;
    default:
        return false;
    }
}

void Window::setTransition(Transition* t)
{
    // The old transition is deleted first, and its destructor may hand its chain to the manager;
    // passing the held one again keeps it.
    if (t != transition)
        delete transition;
    transition = t;
    if (t != nullptr)
        t->setWindow(this);
}

Transition* Window::getTransition() const { return transition; }

void Window::update()
{
    // The last-frame flags are taken even while hidden, so draw and callbacks see the state from
    // the start of this update.
    activeLastFrame = active;
    visibleLastFrame = visible;
    // A hidden window updates neither its tooltip, transition nor children, and its queued moves
    // wait.
    if (!isVisible())
        return;
    updateSelf();
    updateChildren();
    processMoveChildMes();
}

void Window::draw()
{
    // A window needs to be visible now and at its last update, so one just shown skips a draw
    // until its layout has run.
    if (!isVisible() || !visibleLastFrame)
        return;
    // Drawn back to front, so the front of the list ends on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Window* child = *it;
        if (child->isVisible() && child->wasVisibleLastFrame() &&
            child->getDrawInNormalHierarchy())
            child->draw();
    }
    drawBetweenWindowAndTransition();
    const int width = Manager::currentScreenWidth();
    const int height = Manager::currentScreenHeight();
    // The screen outside the window is filled with the default background only when the window is
    // smaller than the screen in width or height.
    if (fillOutside && (pixWidth < width || pixHeight < height)) {
        Shapes::instance()->drawRectCutOut(nullptr, 0, 0, width, height, getLeft(), getTop(),
                                           getRight(), getBottom(), Manager::defaultBackR,
                                           Manager::defaultBackG, Manager::defaultBackB,
                                           getOpacity());
    }
    drawBetweenFillOutsideAndTransition();
    if (transition != nullptr) {
        Manager::endBatchDraws();
        transition->drawOnTop();
    }
}

// --- Messages ---

void Window::storeMousePos(int localX, int localY)
{
    // Stored as fractions of this window, the form the tooltip anchor uses.
    mousePosX = curPixToVirtX(localX);
    mousePosY = curPixToVirtY(localY);
}

Window* Window::topmostChildContaining(int localX, int localY) const
{
    // Front to back, so the first hit is the topmost and an on-top child wins over normal ones.
    for (Window* child : children) {
        if (child->contains(localX, localY))
            return child;
    }
    return nullptr;
}

// Only the child under the mouse can get an enter; every other child still marked over gets an
// exit, so only that child keeps the hover.
void Window::routeEnterExit(int localX, int localY, int button, Window* under)
{
    // Copied because enter and exit handlers may change the child list.
    const std::vector<Window*> snapshot(children);
    for (Window* child : snapshot) {
        if (child == under) {
            if (!child->isMouseOver())
                child->messageMouseEnter(localX, localY, button);
        } else if (child->isMouseOver()) {
            child->messageMouseExit(localX, localY, button);
        }
    }
}

void Window::messageMouseMove(int x, int y, int button, bool moved)
{
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    storeMousePos(localX, localY);
    if (getMouseIgnoreChildren()) {
        // When getMouseIgnoreChildren holds, any press the children hold is ended as a release at
        // FAR_AWAY instead of being routed.
        releaseIterate(FAR_AWAY, FAR_AWAY, button);
        return;
    }
    Window* under = topmostChildContaining(localX, localY);
    // The move goes down first; enter and exit at this level follow.
    if (under != nullptr)
        under->messageMouseMove(localX, localY, button, moved);
    routeEnterExit(localX, localY, button, under);
}

void Window::messageMouseDrag(int x, int y, int button, bool moved)
{
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    storeMousePos(localX, localY);
    if (getMouseIgnoreChildren()) {
        releaseIterate(FAR_AWAY, FAR_AWAY, button);
        return;
    }
    const std::vector<Window*> snapshot(children);
    for (Window* child : snapshot) {
        // Drags go to every child where a press began, even after the mouse has left it; hover
        // then follows the point.
        if (child->isMouseDownIn())
            child->messageMouseDrag(localX, localY, button, moved);
    }
    routeEnterExit(localX, localY, button, topmostChildContaining(localX, localY));
}

void Window::messageMouseEnter(int x, int y, int button)
{
    mouseOver = true;
    // The tooltip timer starts only when no button is held on entering.
    if (button == 0)
        startTooltipTimer();
}

void Window::messageMouseExit(int x, int y, int button)
{
    mouseOver = false;
    // Leaving resets the tooltip and passes the exit down to every child still marked over.
    resetTooltipTimer();
    if (getMouseIgnoreChildren()) {
        releaseIterate(FAR_AWAY, FAR_AWAY, button);
        return;
    }
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    const std::vector<Window*> snapshot(children);
    for (Window* child : snapshot) {
        if (child->isMouseOver())
            child->messageMouseExit(localX, localY, button);
    }
}

void Window::messageMousePressed(int x, int y, int button)
{
    // A press marks this window down and resets hold time and tooltip before routing.
    mouseDownIn = true;
    pressHoldTime = 0.0;
    resetTooltipTimer();
    if (getMouseIgnoreChildren()) {
        releaseIterate(FAR_AWAY, FAR_AWAY, button);
        return;
    }
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    Window* hit = topmostChildContaining(localX, localY);
    if (hit != nullptr)
        hit->messageMousePressed(localX, localY, button);
    const std::vector<Window*> snapshot(children);
    // Only the hit child becomes active; its siblings are deactivated, and on a miss none stays
    // active apart from always-active ones.
    for (Window* child : snapshot)
        child->setActive(child == hit);
    // Moved after routing, so the press handler still sees the old order.
    if (hit != nullptr && hit->getMouseMoveToTop())
        moveChildToTop(hit);
}

void Window::messageMouseReleased(int x, int y, int button)
{
    mouseDownIn = false;
    pressHoldTime = 0.0;
    releaseIterate(pixParToCurX(x), pixParToCurY(y), button);
}

void Window::messageMouseReleasedOut(int x, int y, int button)
{
    mouseDownIn = false;
    pressHoldTime = 0.0;
    releaseIterate(pixParToCurX(x), pixParToCurY(y), button);
}

void Window::releaseIterate(int x, int y, int button)
{
    // The first child containing the point takes the release: a pressed one is released, an
    // unpressed one gets the drop. Other pressed children get a release-out, and the check after
    // the branch also catches any child still marked down. E.g. two overlapping pressed children:
    // the front one is released, the back one released out.
    bool taken = false;
    const std::vector<Window*> snapshot(children);
    for (Window* child : snapshot) {
        if (child->contains(x, y)) {
            if (child->isMouseDownIn()) {
                if (!taken) {
                    child->messageMouseReleased(x, y, button);
                    taken = true;
                } else {
                    child->messageMouseReleasedOut(x, y, button);
                }
            } else if (!taken) {
                child->messageMouseDrop(x, y, button);
                taken = true;
            }
        }
        if (child->isMouseDownIn())
            child->messageMouseReleasedOut(x, y, button);
    }
}

void Window::messageMouseDrop(int x, int y, int button)
{
    // A drop restarts the tooltip timer here and goes down only to the topmost child at the point.
    startTooltipTimer();
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    Window* under = topmostChildContaining(localX, localY);
    if (under != nullptr)
        under->messageMouseDrop(localX, localY, button);
}

void Window::messageCallback(DEvent& e)
{
    const std::vector<Window*> snapshot(children);
    for (Window* child : snapshot) {
        // Callbacks reach only children that were active at their last update, are visible and
        // have no transition.
        if (child->wasActiveLastFrame() && child->isVisible() &&
            child->getTransition() == nullptr)
            child->messageCallback(e);
    }
}

// --- Dialogs over a screen ---

void Window::setAnswerButtons(Button* onReturn, Button* onEscape)
{
    // Held weakly, so once a button is gone the getters return null instead of a dangling pointer.
    returnButton = handleOf(onReturn);
    escapeButton = handleOf(onEscape);
}

// The handle is of a Window, so the cast requires it to have come from a Button.
Button* Window::getReturnButton() const { return static_cast<Button*>(returnButton.lock().get()); }

Button* Window::getEscapeButton() const { return static_cast<Button*>(escapeButton.lock().get()); }

// --- State and names ---

bool Window::getMouseIgnoreChildren() const { return false; }
bool Window::isMouseDownIn() const { return mouseDownIn; }

void Window::setActive(bool isActiveNow)
{
    // Activate fires only on a change from inactive; deactivation also cascades to every child.
    if (!active && isActiveNow)
        messageActivate();
    if (active && !isActiveNow) {
        // An always-active window gets no deactivate message and stays active, though its children
        // are still deactivated.
        if (!alwaysActive)
            messageDeactivate();
        for (Window* child : children)
            child->setActive(false);
    }
    active = alwaysActive ? true : isActiveNow;
}

bool Window::isActive() const { return active; }

void Window::setVisible(bool isVisibleNow)
{
    // Messages go out only on a change and before the flag is stored, so handlers still see the
    // old visibility.
    if (!visible && isVisibleNow)
        messageBecomeVisible();
    if (visible && !isVisibleNow)
        messageBecomeInvisible();
    visible = isVisibleNow;
}

bool Window::isVisible() const { return visible; }
void Window::setDrawInNormalHierarchy(bool normal) { drawInNormalHierarchy = normal; }
void Window::setAlwaysOnTop(bool onTop) { alwaysOnTop = onTop; }
bool Window::isAlwaysOnTop() const { return alwaysOnTop; }

void Window::setAlwaysActive(bool always)
{
    // Turning it on activates the window; turning it off also deactivates an active window.
    alwaysActive = always;
    setActive(always);
}

bool Window::isAlwaysActive() const { return alwaysActive; }
void Window::setName(std::string newName) { name = std::move(newName); }
std::string Window::getName() const { return name; }

Window* Window::getChild(std::string childName) const
{
    // First match in list order, so among children with the same name the frontmost one is found.
    for (Window* child : children) {
        if (child->getName() == childName)
            return child;
    }
    return nullptr;
}

bool Window::setChildVisible(std::string childName, bool isVisibleNow)
{
    Window* child = getChild(childName);
    // Returns false when no child has the name.
    if (child == nullptr)
        return false;
    child->setVisible(isVisibleNow);
    return true;
}

void Window::calcAlignCoord()
{
    // Each pair is synchronised from the side its mode names, then the alignment turns the offset
    // into the position. E.g. right alignment in an 800 pixel parent with width 200 and offset 20
    // gives pixPosX 800 - 220 = 580.
    if (useVirtPosX)
        pixAlPosX = virtToPixX(virtAlPosX);
    else
        virtAlPosX = pixToVirtX(pixAlPosX);
    if (useVirtPosY)
        pixAlPosY = virtToPixY(virtAlPosY);
    else
        virtAlPosY = pixToVirtY(pixAlPosY);

    if (useVirtWidth)
        pixWidth = virtToPixWidth(virtWidth);
    else
        virtWidth = pixToVirtWidth(pixWidth);
    if (useVirtHeight)
        pixHeight = virtToPixHeight(virtHeight);
    else
        virtHeight = pixToVirtHeight(pixHeight);

    switch (halign) {
    case ALIGN_LEFT:
        virtPosX = virtAlPosX;
        pixPosX = pixAlPosX;
        break;
    case ALIGN_RIGHT:
        virtPosX = 1.0 - virtWidth - virtAlPosX;
        pixPosX = parentPixWidth - (pixWidth + pixAlPosX);
        break;
    case ALIGN_CENTRE:
        virtPosX = (1.0 - virtWidth) * 0.5;
        // Centring ignores the alignment offset: parent 800 and width 200 give 300.
        pixPosX = roundToEvenInt((parentPixWidth - pixWidth) * 0.5);
        break;
    // Any other mode keeps the position set through setVirtPos or the pixel setters.
    default:
        break;
    }
    switch (valign) {
    case ALIGN_TOP:
        virtPosY = virtAlPosY;
        pixPosY = pixAlPosY;
        break;
    case ALIGN_BOTTOM:
        virtPosY = 1.0 - virtHeight - virtAlPosY;
        pixPosY = parentPixHeight - (pixHeight + pixAlPosY);
        break;
    case ALIGN_CENTRE:
        virtPosY = (1.0 - virtHeight) * 0.5;
        pixPosY = roundToEvenInt((parentPixHeight - pixHeight) * 0.5);
        break;
    default:
        break;
    }
}

// Opacity multiplies down the tree: own 0.5 under a parent at 0.5 gives 0.25.
void Window::calcOpacity() { opacity = std::clamp(parentOpacity * ownOpacity, 0.0, 1.0); }

} // namespace DOZE

#ifndef DOZE_WINDOW_H
#define DOZE_WINDOW_H

#include <memory>
#include <string>
#include <vector>

namespace DOZE {

class Button;
class DEvent;
class Font;
class Transition;
class Vector2d;

// Base of every window and widget. Windows form a tree under the manager's root window.
//
// Coordinates: a window's position and size are kept both in virtual units (fractions of
// the parent's size) and in pixels relative to the parent. The use-virtual flags choose
// which one is the master; the other is derived at each update. Alignment places the
// window against its parent's edges with an offset ("aligned position").
//
// Children: front of the list is topmost. Mouse messages walk children front to back;
// update and draw walk back to front. A window owns its transition, not its children:
// whoever creates a window deletes it. A window shown during an update is drawn from the
// next frame on, and receives events only after its next update.
class Window {
public:
    // Horizontal alignment: left, right, centred; vertical: top, bottom, centred. Other
    // values leave the position as set.
    enum { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_TOP = 2, ALIGN_BOTTOM = 3, ALIGN_CENTRE = 4 };
    enum { CONTAIN_RECT_SELF = 0, CONTAIN_CIRCLE = 1, CONTAIN_RECT = 2 };
    static constexpr double DEFAULT_TOOLTIP_DELAY = 0.7;
    // Coordinates handed to children when the window keeps mouse messages from them.
    static constexpr int FAR_AWAY = -10000;

    // Detached, visible, inactive, 100 x 100 pixels in a 100 x 100 parent.
    Window();
    // Deletes the transition; the children are not deleted.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Windows and widgets made and not yet deleted, in the whole program.
    static long getLiveCount() { return liveCount; }

    // --- Conversions (x forms; y forms use heights) ---
    // Parent virtual <-> parent pixels.
    virtual int virtToPixX(double v) const;
    virtual int virtToPixY(double v) const;
    virtual int virtToPixWidth(double v) const;
    virtual int virtToPixHeight(double v) const;
    virtual double pixToVirtX(int p) const;
    virtual double pixToVirtY(int p) const;
    virtual double pixToVirtWidth(int p) const;
    virtual double pixToVirtHeight(int p) const;
    // Own virtual <-> own pixels.
    virtual int curVirtToPixX(double v) const;
    virtual int curVirtToPixY(double v) const;
    virtual int curVirtToPixWidth(double v) const;
    virtual int curVirtToPixHeight(double v) const;
    virtual double curPixToVirtX(int p) const;
    virtual double curPixToVirtY(int p) const;
    virtual double curPixToVirtWidth(int p) const;
    virtual double curPixToVirtHeight(int p) const;
    // Parent pixels <-> own pixels.
    virtual int pixParToCurX(int x) const;
    virtual int pixParToCurY(int y) const;
    virtual int pixCurToParX(int x) const;
    virtual int pixCurToParY(int y) const;
    // Parent pixels -> screen pixels.
    virtual int relToAbsX(int x) const;
    virtual int relToAbsY(int y) const;
    // The window's screen position (also its children's parent position).
    virtual int getAbsPixPosX() const;
    virtual int getAbsPixPosY() const;
    virtual int getChildsParentAbsX() const;
    virtual int getChildsParentAbsY() const;

    // --- Position, tree and hooks ---
    virtual void setVirtPos(double x, double y);
    virtual void setPixPosX(int x);
    virtual void setPixPosY(int y);
    virtual void setParent(Window* newParent);
    Window* getParent() const { return parent; }
    virtual void addToTop(Window* child);
    virtual void addToBottom(Window* child);
    // Fill the screen outside this window with the default background.
    virtual void setFillOutside(bool fill);
    // True while the window or its parent is in a transition, or the window is hidden.
    virtual bool dontCheckContains() const;
    // x, y in this window's parent pixels.
    virtual bool someChildContains(int x, int y) const;
    virtual bool someChildIsActive() const;
    // Called once a transition is done and has shown or hidden the window. A hook that
    // sets another transition replaces the finished one.
    virtual void transitionFinished(bool in) {}
    virtual void moveChildToTop(Window* child);
    virtual void moveChildToBottom(Window* child);
    virtual void copyPointerPosToClipboard(int x, int y) {}
    virtual void updateSpriteLeftTop();
    // One step of this window alone: sizes, alignment, opacity, tooltip, transition.
    virtual void updateSelf();
    virtual void updateChildren();

    // --- Containment shape, pixels relative to the window's position ---
    virtual void setContainCircle(int centreX, int centreY, int radius);
    virtual void setContainRect(int left, int top, int right, int bottom);

    // --- Size and position ---
    // Parent's screen position and size; set directly only for the root.
    virtual void setParentPixPos(int x, int y);
    virtual void setParentPixSize(int width, int height);
    // Size setters clear the natural-size flag.
    virtual void setVirtSize(double width, double height);
    virtual void setVirtWidth(double width);
    virtual void setVirtHeight(double height);
    virtual void setPixSize(int width, int height);
    virtual void setPixWidth(int width);
    virtual void setPixHeight(int height);
    // Offset from the aligned edge.
    virtual void setVirtAlPos(double x, double y);
    virtual void setVirtAlPosX(double x);
    virtual void setVirtAlPosY(double y);
    virtual void setPixAlPos(int x, int y);
    virtual void setPixAlPosX(int x);
    virtual void setPixAlPosY(int y);
    // Aligned offset that centres the window on the screen.
    virtual void setCenterX();
    virtual void setCenterY();
    virtual int getPixPosX() const;
    virtual int getPixPosY() const;
    virtual int getPixWidth() const;
    virtual int getPixHeight() const;
    virtual int getParentPixPosX() const;
    virtual int getParentPixPosY() const;
    virtual int getParentPixWidth() const;
    virtual int getParentPixHeight() const;
    virtual double getVirtPosX() const;
    virtual double getVirtPosY() const;
    virtual double getVirtWidth() const;
    virtual double getVirtHeight() const;
    // Screen edges.
    virtual int getLeft() const;
    virtual int getRight() const;
    virtual int getTop() const;
    virtual int getBottom() const;
    double getVirtAlPosX() const { return virtAlPosX; }
    double getVirtAlPosY() const { return virtAlPosY; }
    int getPixAlPosX() const { return pixAlPosX; }
    int getPixAlPosY() const { return pixAlPosY; }
    // True until an explicit size is given; picture widgets size from their picture then.
    bool getNaturalSize() const { return naturalSize; }
    void setNaturalSize(bool natural) { naturalSize = natural; }

    // --- Sprite view: a world rectangle mapped onto the window ---
    virtual void setSpriteLeft(double v);
    virtual void setSpriteRight(double v);
    virtual void setSpriteTop(double v);
    virtual void setSpriteBottom(double v);
    virtual double getSpriteLeft() const;
    virtual double getSpriteRight() const;
    virtual double getSpriteTop() const;
    virtual double getSpriteBottom() const;
    virtual int spriteToScreenX(int x) const;
    virtual int spriteToScreenY(int y) const;
    virtual int spriteToScreenX(double x) const;
    virtual int spriteToScreenY(double y) const;
    virtual double spriteToScreenXDouble(double x) const;
    virtual double spriteToScreenYDouble(double y) const;
    virtual double spriteToScreenWidth(double w) const;
    virtual double spriteToScreenHeight(double h) const;
    // One sprite unit per pixel, without scaling by the view.
    virtual int screenToSpriteX(int x) const;
    virtual int screenToSpriteY(int y) const;
    virtual int windowToSpriteX(int x) const;
    virtual int windowToSpriteY(int y) const;
    virtual Vector2d getMouseSpritePos() const;
    virtual void parToSprite(int px, int py, int& sx, int& sy) const;
    double getSpriteOffsetX() const { return spriteOffsetX; }
    double getSpriteOffsetY() const { return spriteOffsetY; }

    // --- Opacity (own value times the parent's, clamped) and tooltip ---
    virtual void setOpacitySelf(double v);
    virtual double getOpacitySelf() const;
    virtual void setOpacity(double v);
    virtual double getOpacity() const;
    virtual void startTooltipTimer();
    virtual void resetTooltipTimer();
    virtual void updateTooltip();
    // While the hover delay has passed, hands the tooltip to the manager's tooltip.
    virtual void drawTooltip();
    virtual void setTooltip(bool on, std::string text);
    virtual void setTooltipVisibleAfter(double seconds);
    bool isTooltipShowing() const { return tooltipShowing; }

    // --- Font, coordinate modes and mouse flags ---
    virtual Font* getFont() const;
    virtual void setFont(Font* newFont);
    virtual void setFont(int fontNumber);
    virtual void setUseVirtCoordPos(bool x, bool y);
    virtual void setUseVirtCoordDim(bool width, bool height);
    virtual void setAlign(int horizontal, int vertical);
    virtual int getHalign() const;
    virtual int getValign() const;
    virtual void setMouseMoveToTop(bool move);
    virtual void setNeverContains(bool never);
    // Hit anywhere on screen: for dialogs that must catch every click.
    virtual void setFullScreenContains(bool fullScreen);
    bool getMouseMoveToTop() const { return moveToTopWhenPressed; }
    bool getNeverContains() const { return neverContains; }
    bool getFullScreenContains() const { return fullScreenContains; }
    bool getFillOutside() const { return fillOutside; }

    // --- Child list ---
    // Adds on top (below always-on-top children) and sets the parent.
    virtual void addWindow(Window* child);
    virtual void removeWindow(Window* child);
    // Adds at the bottom; the caller sets the parent.
    virtual void addWindowToBottom(Window* child);
    // Queued moves, done after the children's update (safe while the list is walked).
    virtual void moveChildToTopMes(Window* child);
    virtual void moveChildToTopMes(std::string childName);
    virtual void moveChildToBottomMes(Window* child);
    virtual void moveChildToBottomMes(std::string childName);
    virtual void processMoveChildMes();
    const std::vector<Window*>& getChildren() const { return children; }

    // --- Hit test, transition, update and draw ---
    // Parent virtual units.
    virtual bool contains(double vx, double vy) const;
    // Parent pixels.
    virtual bool contains(int x, int y) const;
    // Deletes the held transition, takes t and makes the window visible.
    virtual void setTransition(Transition* t);
    virtual Transition* getTransition() const;
    virtual void drawBetweenWindowAndTransition() {}
    virtual void drawBetweenFillOutsideAndTransition() {}
    // When visible: updateSelf, the children, queued moves.
    virtual void update();
    // Children bottom-up, fill outside, transition overlay. Derived windows draw
    // themselves and then call this.
    virtual void draw();

    // --- Messages: x, y in the receiver's parent pixels ---
    virtual void messageMouseMove(int x, int y, int button, bool moved);
    virtual void messageMouseDrag(int x, int y, int button, bool moved);
    virtual void messageMouseEnter(int x, int y, int button);
    virtual void messageMouseExit(int x, int y, int button);
    virtual void messageMousePressed(int x, int y, int button);
    virtual void messageMouseReleased(int x, int y, int button);
    virtual void messageMouseReleasedOut(int x, int y, int button);
    // x, y in own pixels: the release goes to the topmost child under the pointer where
    // the press began, other pressed children hear a release outside, and an unpressed
    // child under the pointer hears a drop when nothing above it took the release.
    virtual void releaseIterate(int x, int y, int button);
    virtual void messageMouseDrop(int x, int y, int button);
    virtual void messageActivate() {}
    virtual void messageDeactivate() {}
    virtual void messageBecomeVisible() {}
    virtual void messageBecomeInvisible() {}
    // Hands key, character and wheel events to active, visible children without a
    // transition.
    virtual void messageCallback(DEvent& e);

    // A handle that expires when the window is deleted: whoever keeps a window it does not own
    // by it never takes a window later built at the same address for this one.
    std::weak_ptr<Window> getHandle() const { return lifetime; }

    // --- Dialogs over a screen ---
    // A dialog, question or notice: while it is open (shown, with every window above it
    // shown), every key goes to it alone, before any screen's shortcuts; it opens with the
    // keyboard in its first field, and gives the keyboard back when it closes (DialogKeys).
    void setTakesKeys(bool on) { takesKeys = on; }
    bool getTakesKeys() const { return takesKeys; }
    // The buttons Return and Escape press while the dialog takes the keys (null, or deleted
    // since: the key goes to the dialog as any other; a notice of one button names it for both).
    void setAnswerButtons(Button* onReturn, Button* onEscape);
    Button* getReturnButton() const;
    Button* getEscapeButton() const;

    // --- State and names ---
    // True keeps mouse messages from the children.
    virtual bool getMouseIgnoreChildren() const;
    virtual bool isMouseDownIn() const;
    virtual void setActive(bool isActiveNow);
    virtual bool isActive() const;
    virtual void setVisible(bool isVisibleNow);
    virtual bool isVisible() const;
    virtual void setDrawInNormalHierarchy(bool normal);
    virtual void setAlwaysOnTop(bool onTop);
    virtual bool isAlwaysOnTop() const;
    virtual void setAlwaysActive(bool always);
    virtual bool isAlwaysActive() const;
    virtual void setName(std::string newName);
    virtual std::string getName() const;
    // First direct child with that name, or null.
    virtual Window* getChild(std::string childName) const;
    virtual bool setChildVisible(std::string childName, bool isVisibleNow);
    virtual void calcAlignCoord();
    virtual void calcOpacity();
    virtual void calcMessage() {}
    bool getDrawInNormalHierarchy() const { return drawInNormalHierarchy; }
    bool wasVisibleLastFrame() const { return visibleLastFrame; }
    bool wasActiveLastFrame() const { return activeLastFrame; }
    bool isMouseOver() const { return mouseOver; }
    // Seconds the current press that began here has been held.
    double getPressHoldTime() const { return pressHoldTime; }
    // Last mouse position in own virtual units.
    double getMousePosX() const { return mousePosX; }
    double getMousePosY() const { return mousePosY; }

protected:
    // Stores the mouse position of a message (own pixels) in own virtual units.
    void storeMousePos(int localX, int localY);
    // The topmost child containing (localX, localY), or null.
    Window* topmostChildContaining(int localX, int localY) const;
    // Enter for the child under the pointer, exit for every other child the mouse was over.
    void routeEnterExit(int localX, int localY, int button, Window* under);

private:
    static long liveCount;

    void removeAll(std::vector<Window*>& list, const Window* child);
    // Sets one value of an axis and its twin in the other unit (virtual or pixels), through
    // this window's conversion for that axis.
    template <class From, class To>
    void setLinked(From value, From& field, To& twin, To (Window::*convert)(From) const)
    {
        field = value;
        twin = (this->*convert)(value);
    }
    // The same for a width or a height, which ends the natural size.
    template <class From, class To>
    void setLinkedSize(From value, From& field, To& twin, To (Window::*convert)(From) const)
    {
        naturalSize = false;
        setLinked(value, field, twin, convert);
    }

    Window* parent = nullptr;
    Transition* transition = nullptr;
    std::string name;
    int parentPixPosX = 0, parentPixPosY = 0;
    int parentPixWidth = 100, parentPixHeight = 100;
    bool useVirtPosX = false, useVirtPosY = false;
    bool useVirtWidth = false, useVirtHeight = false;
    int halign = ALIGN_LEFT;
    int valign = ALIGN_TOP;
    bool moveToTopWhenPressed = false;
    bool neverContains = false;
    bool fullScreenContains = false;
    bool naturalSize = true;
    bool fillOutside = false;
    double virtPosX = 0.0, virtPosY = 0.0;
    double virtWidth = 1.0, virtHeight = 1.0;
    int pixPosX = 0, pixPosY = 0;
    int pixWidth = 100, pixHeight = 100;
    double virtAlPosX = 0.0, virtAlPosY = 0.0;
    int pixAlPosX = 0, pixAlPosY = 0;
    double spriteLeft, spriteRight, spriteTop, spriteBottom;
    double spriteOffsetX = 0.0, spriteOffsetY = 0.0;
    double parentOpacity = 1.0, ownOpacity = 1.0, opacity = 1.0;
    bool tooltipOn = false, tooltipShowing = false, tooltipTimerRunning = false;
    double tooltipTime = 0.0;
    double tooltipDelay = DEFAULT_TOOLTIP_DELAY;
    double tooltipAnchorX = 0.0, tooltipAnchorY = 0.0;
    std::string tooltipText = "None";
    Font* font;
    int containKind = CONTAIN_RECT_SELF;
    int circleX = 0, circleY = 0, circleRadius = 0;
    int rectLeft = 0, rectTop = 0, rectRight = 0, rectBottom = 0;
    double mousePosX = 0.0, mousePosY = 0.0;
    bool mouseOver = false, mouseDownIn = false;
    bool active = false, activeLastFrame = false;
    bool visible = true, visibleLastFrame = true, drawInNormalHierarchy = true;
    double pressHoldTime = 0.0;
    bool alwaysOnTop = false, alwaysActive = false;
    bool takesKeys = false;
    std::weak_ptr<Window> returnButton;
    std::weak_ptr<Window> escapeButton;
    std::vector<Window*> children;
    std::vector<Window*> pendingToTop;
    std::vector<Window*> pendingToBottom;
    // Owns nothing; its handles expire with the window.
    const std::shared_ptr<Window> lifetime{this, [](Window*) {}};
};

} // namespace DOZE

#endif

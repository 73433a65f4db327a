// The window tree: mouse routing, alignment and sizes, drawing order, activity and the
// child list.
#include "dozedevent.h"
#include "dozetimer.h"
#include "dozetransition.h"
#include "dozewindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A window that writes each message it receives (and each draw) to a shared log.
class RecordingWindow : public DOZE::Window {
public:
    // The log is held by reference and must outlive the window; in WindowTree it is declared
    // before the three windows, so it is built before them and destroyed after them.
    RecordingWindow(std::string label, Log& log) : label(std::move(label)), log(log) {}

    // Every override notes its message before forwarding to Window, so the log records the order
    // in which the tree delivers messages while the base class still routes, activates and draws
    // as usual.
    void messageMouseMove(int x, int y, int b, bool moved) override
    {
        note("move");
        Window::messageMouseMove(x, y, b, moved);
    }
    void messageMouseDrag(int x, int y, int b, bool moved) override
    {
        note("drag");
        Window::messageMouseDrag(x, y, b, moved);
    }
    void messageMouseEnter(int x, int y, int b) override
    {
        note("enter");
        Window::messageMouseEnter(x, y, b);
    }
    void messageMouseExit(int x, int y, int b) override
    {
        note("exit");
        Window::messageMouseExit(x, y, b);
    }
    void messageMousePressed(int x, int y, int b) override
    {
        note("press@" + std::to_string(x) + "," + std::to_string(y));
        Window::messageMousePressed(x, y, b);
    }
    void messageMouseReleased(int x, int y, int b) override
    {
        note("release");
        Window::messageMouseReleased(x, y, b);
    }
    void messageMouseReleasedOut(int x, int y, int b) override
    {
        note("releaseOut");
        Window::messageMouseReleasedOut(x, y, b);
    }
    void messageMouseDrop(int x, int y, int b) override
    {
        note("drop");
        Window::messageMouseDrop(x, y, b);
    }
    void messageCallback(DOZE::DEvent& e) override
    {
        note("event");
        Window::messageCallback(e);
    }
    void draw() override
    {
        note("draw");
        Window::draw();
    }

private:
    // Entries read "label:what", the form the expected logs use, such as "A:press@10,10".
    void note(const std::string& what) { log.push_back(label + ":" + what); }

    std::string label;
    Log& log;
};

// An 800 x 600 screen with A at (0, 0), B at (200, 0) and C at (50, 50), each 100 x 100;
// C lies on top of A's lower right quarter.
class WindowTree : public ::testing::Test {
protected:
    // A, B and C are added in that order, and each later child goes in front of earlier ones, so C
    // is hit and drawn above A where they overlap. The log is cleared after the first update so
    // that every test starts from an empty log.
    WindowTree()
    {
        screen.setParentPixSize(800, 600);
        screen.setPixSize(800, 600);
        place(a, 0, 0);
        place(b, 200, 0);
        place(c, 50, 50);
        screen.update();
        log.clear();
    }

    // The size is set before the offset, and the window is then added to screen with its default
    // alignment.
    void place(RecordingWindow& w, int x, int y)
    {
        w.setPixSize(100, 100);
        w.setPixAlPos(x, y);
        screen.addWindow(&w);
    }

    Log log;
    DOZE::Window screen;
    RecordingWindow a{"A", log};
    RecordingWindow b{"B", log};
    RecordingWindow c{"C", log};
};

// One scripted mouse call on the root; kind picks the entry point and x, y are screen pixels.
struct Message {
    enum Kind { PRESS, RELEASE, RELEASE_OUT, MOVE, DRAG } kind;
    int x, y;
};

// The messages are sent in order to a single root, and expected is the whole log they produce.
struct RoutingCase {
    const char* name;
    std::vector<Message> messages;
    Log expected;
};

// Press, release and drag carry button 1, while a move carries 0; both move and drag pass moved as
// true.
void send(DOZE::Window& root, const Message& m)
{
    switch (m.kind) {
    case Message::PRESS: root.messageMousePressed(m.x, m.y, 1); break;
    case Message::RELEASE: root.messageMouseReleased(m.x, m.y, 1); break;
    case Message::RELEASE_OUT: root.messageMouseReleasedOut(m.x, m.y, 1); break;
    case Message::MOVE: root.messageMouseMove(m.x, m.y, 0, true); break;
    case Message::DRAG: root.messageMouseDrag(m.x, m.y, 1, true); break;
    }
}

TEST_F(WindowTree, MouseRoutingByTable)
{
    // "press on A, release over B" shows the order: B, under the pointer, gets the drop before A,
    // which holds the press, hears releaseOut. In the drag case B keeps the drag at (10, 10), yet
    // A under the pointer still gets enter.
    const RoutingCase cases[] = {
        {"press on A, release over B",
         {{Message::PRESS, 10, 10}, {Message::RELEASE, 210, 10}},
         {"A:press@10,10", "B:drop", "A:releaseOut"}},
        {"press and release on A",
         {{Message::PRESS, 10, 10}, {Message::RELEASE, 20, 20}},
         {"A:press@10,10", "A:release"}},
        {"overlap: only the topmost is pressed",
         {{Message::PRESS, 60, 60}, {Message::RELEASE, 60, 60}},
         {"C:press@60,60", "C:release"}},
        {"move from A onto B",
         {{Message::MOVE, 10, 10}, {Message::MOVE, 210, 10}},
         {"A:move", "A:enter", "B:move", "B:enter", "A:exit"}},
        {"move onto the overlap enters the front only",
         {{Message::MOVE, 10, 10}, {Message::MOVE, 60, 60}},
         {"A:move", "A:enter", "C:move", "C:enter", "A:exit"}},
        {"drag goes to the pressed window wherever the pointer is",
         {{Message::PRESS, 210, 10}, {Message::DRAG, 10, 10}, {Message::RELEASE_OUT, 900, 10}},
         {"B:press@210,10", "B:drag", "A:enter", "B:releaseOut"}},
        {"release over empty space",
         {{Message::PRESS, 10, 10}, {Message::RELEASE, 500, 500}},
         {"A:press@10,10", "A:releaseOut"}},
    };
    // All cases share one fixture, so the pointer and the entered window carry over from the
    // previous case unless they are reset.
    for (const RoutingCase& routing : cases) {
        SCOPED_TRACE(routing.name);
        for (const Message& m : routing.messages)
            send(screen, m);
        EXPECT_EQ(log, routing.expected);
        // Leave the pointer outside everything before the next case.
        screen.messageMouseMove(700, 500, 0, true);
        // Cleared after the resetting move, so the exits that move causes do not appear in the
        // next case's log.
        log.clear();
    }
}

TEST_F(WindowTree, PressActivatesTheHitChildOnly)
{
    // C is active before the press; afterwards only B is, so a press on one sibling takes activity
    // from the others.
    c.setActive(true);
    screen.messageMousePressed(210, 10, 1);
    screen.messageMouseReleased(210, 10, 1);
    EXPECT_TRUE(b.isActive());
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(c.isActive());

    // Events reach active children only, from the update after they became active.
    log.clear();
    DOZE::DEvent e;
    screen.messageCallback(e);
    EXPECT_TRUE(log.empty());
    screen.update();
    // Drops whatever the update noted, so that only the event's delivery is compared.
    log.clear();
    screen.messageCallback(e);
    EXPECT_EQ(log, (Log{"B:event"}));
}

TEST_F(WindowTree, WindowShownDuringUpdateIsDrawnFromTheNextFrame)
{
    b.setVisible(false);
    // The update runs with B hidden, so showing B afterwards has no effect on the draw that
    // follows until the tree updates again.
    screen.update();
    b.setVisible(true); // as a screen would while the tree updates
    screen.draw();
    EXPECT_EQ(log, (Log{"A:draw", "C:draw"})) << "drawn bottom-up, B not yet";
    log.clear();
    screen.update();
    screen.draw();
    EXPECT_EQ(log, (Log{"A:draw", "B:draw", "C:draw"}));
}

TEST_F(WindowTree, HiddenWindowIsNotHitUnlessAlwaysActive)
{
    DOZE::Window dialog;
    // With full-screen containment, even a point far off the screen is inside.
    dialog.setFullScreenContains(true);
    EXPECT_TRUE(dialog.contains(5000, -5000));
    dialog.setVisible(false);
    EXPECT_FALSE(dialog.contains(0, 0));
    // Always-active overrides the hidden state for hit testing.
    dialog.setAlwaysActive(true);
    EXPECT_TRUE(dialog.contains(0, 0));

    DOZE::Window moving;
    moving.setTransition(new DOZE::Transition());
    EXPECT_FALSE(moving.contains(10, 10)) << "a window in a transition is not hit";
}

TEST_F(WindowTree, AlwaysActiveWindowStaysActiveButItsChildrenDoNot)
{
    DOZE::Window holder;
    DOZE::Window child;
    holder.addWindow(&child);
    // Always-active is set before the deactivation, so holder keeps its activity while the call
    // still clears the child's.
    holder.setAlwaysActive(true);
    child.setActive(true);
    holder.setActive(false);
    EXPECT_TRUE(holder.isActive());
    EXPECT_FALSE(child.isActive());
    // The child is detached before the locals are destroyed; child goes first, in reverse order of
    // declaration.
    holder.removeWindow(&child);
}

TEST_F(WindowTree, AlwaysOnTopChildrenStayInFront)
{
    DOZE::Window holder;
    DOZE::Window overlay1, overlay2, normal1, normal2;
    overlay1.setAlwaysOnTop(true);
    overlay2.setAlwaysOnTop(true);
    holder.addWindow(&overlay1);
    holder.addWindow(&normal1);
    holder.addWindow(&overlay2);
    holder.addWindow(&normal2);
    // getChildren lists the front first. Each new child goes in front of others of its kind, and
    // always-on-top children stay ahead of all plain ones.
    const std::vector<DOZE::Window*> expected{&overlay2, &overlay1, &normal2, &normal1};
    EXPECT_EQ(holder.getChildren(), expected);

    holder.moveChildToBottomMes(&overlay2);
    holder.moveChildToTopMes(&normal1);
    EXPECT_EQ(holder.getChildren(), expected) << "queued moves wait for the update";
    holder.update();
    // After the update, normal1 moved to the top still sits behind the remaining overlay1, while
    // overlay2, sent to the bottom, ends up behind even the plain windows.
    const std::vector<DOZE::Window*> moved{&overlay1, &normal1, &normal2, &overlay2};
    EXPECT_EQ(holder.getChildren(), moved);
}

TEST_F(WindowTree, DeletedWindowLeavesItsParent)
{
    auto temporary = std::make_unique<DOZE::Window>();
    screen.addWindow(temporary.get());
    screen.moveChildToTopMes(temporary.get());
    temporary.reset();
    // Back to A, B and C: destroying the window removed it from the children at once.
    EXPECT_EQ(screen.getChildren().size(), 3u);
    screen.update(); // the queued move must not bring it back
    EXPECT_EQ(screen.getChildren().size(), 3u);
}

struct LayoutCase {
    const char* name;
    int halign, valign;
    bool virtualPos, virtualSize;
    // Case fields follow the column header in the table below.
    double alX, alY;   // aligned offset: pixels, or fractions when virtualPos
    double width, height; // pixels, or fractions when virtualSize
    int x, y, w, h;    // expected pixels after one update
};

TEST(WindowLayout, AlignmentAndSizesByTable)
{
    // Worked rows: "right" gives x = 800 − 100 − 10 = 690, with the offset measured from the right
    // edge. "bottom" gives y = 600 − 50 − 20 = 530. "centred" gives (800 − 100) / 2 = 350, and y
    // comes out as 250 for a height of 101. For "virtual, right, bottom", w = 0.5 × 800 = 400 and
    // x = 800 − 400 − 0.1 × 800 = 320; h = 0.2 × 600 = 120 and y = 600 − 120 − 60 = 420.
    const LayoutCase cases[] = {
        // name                 h  v  vPos   vSize  alX   alY   width  height  x    y    w    h
        {"left top pixels",     0, 2, false, false, 30,   40,   100,   50,     30,  40,  100, 50},
        {"right",               1, 2, false, false, 10,   0,    100,   50,     690, 0,   100, 50},
        {"bottom",              0, 3, false, false, 0,    20,   100,   50,     0,   530, 100, 50},
        {"centred ignores offset", 4, 4, false, false, 50, 50,  100,   101,    350, 250, 100, 101},
        {"virtual size",        0, 2, false, true,  0,    0,    0.5,   0.25,   0,   0,   400, 150},
        {"virtual position",    0, 2, true,  false, 0.25, 0.5,  100,   50,     200, 300, 100, 50},
        {"virtual, right, bottom", 1, 3, true, true, 0.1, 0.1,  0.5,   0.2,    320, 420, 400, 120},
        {"unknown alignment keeps position", 7, 9, false, false, 0, 0, 100, 50, 0,  0,   100, 50},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        DOZE::Window parent;
        parent.setPixSize(800, 600);
        DOZE::Window child;
        parent.addWindow(&child);
        child.update(); // takes the parent's size
        child.setUseVirtCoordPos(c.virtualPos, c.virtualPos);
        child.setUseVirtCoordDim(c.virtualSize, c.virtualSize);
        child.setAlign(c.halign, c.valign);
        if (c.virtualPos)
            child.setVirtAlPos(c.alX, c.alY);
        else
            child.setPixAlPos(static_cast<int>(c.alX), static_cast<int>(c.alY));
        if (c.virtualSize)
            child.setVirtSize(c.width, c.height);
        else
            child.setPixSize(static_cast<int>(c.width), static_cast<int>(c.height));
        child.update();
        EXPECT_EQ(child.getPixPosX(), c.x);
        EXPECT_EQ(child.getPixPosY(), c.y);
        EXPECT_EQ(child.getPixWidth(), c.w);
        EXPECT_EQ(child.getPixHeight(), c.h);
        // Virtual sizes are the pixel size over the parent's, for example 100 / 800 = 0.125.
        EXPECT_DOUBLE_EQ(child.getVirtWidth(), c.w / 800.0);
        EXPECT_DOUBLE_EQ(child.getVirtHeight(), c.h / 600.0);
        // The child is detached before both locals leave scope at the end of each iteration.
        parent.removeWindow(&child);
    }
}

TEST(WindowLayout, OffsetSetBeforeAddingConvertsAgainstTheDefaultParent)
{
    // The manager's debug box: positioned while detached, so 10 pixels of the 100 x 100
    // default parent become 0.1 of the real one.
    DOZE::Window parent;
    parent.setPixSize(800, 600);
    DOZE::Window box;
    box.setUseVirtCoordPos(true, true);
    box.setUseVirtCoordDim(true, true);
    box.setAlign(4, 3);
    // Overwritten by setPixAlPos below, which sets both offsets.
    box.setVirtAlPosY(0.05);
    box.setVirtSize(0.5, 0.2);
    box.setPixAlPos(10, 10);
    parent.addWindow(&box);
    box.update();
    // Height 0.2 × 600 = 120, and the offset 10 / 100 = 0.1 gives 60 pixels, so y = 600 − 120 − 60
    // = 420. Width 0.5 × 800 = 400, centred, gives x = (800 − 400) / 2 = 200.
    EXPECT_EQ(box.getPixPosY(), 420); // top edge at 70% of the height
    EXPECT_EQ(box.getPixPosX(), 200);
    parent.removeWindow(&box);
}

TEST(WindowLayout, ScreenPositionsAndSpriteView)
{
    DOZE::Window parent;
    parent.setPixSize(800, 600);
    parent.setPixAlPos(100, 50);
    DOZE::Window child;
    child.setPixSize(200, 100);
    child.setPixAlPos(10, 20);
    parent.addWindow(&child);
    parent.update();
    // Edges add the parent's position to the child's offset: 100 + 10 = 110 and 50 + 20 = 70, then
    // add the size for 310 and 170.
    EXPECT_EQ(child.getLeft(), 110);
    EXPECT_EQ(child.getTop(), 70);
    EXPECT_EQ(child.getRight(), 310);
    EXPECT_EQ(child.getBottom(), 170);

    child.setSpriteLeft(0);
    child.setSpriteRight(400); // two sprite units per pixel
    child.setSpriteTop(0);
    child.setSpriteBottom(200);
    // 100 sprite units are 50 pixels past the left edge at 110, giving 160. Vertically 200 units
    // span 100 pixels, so 70 + 50 = 120.
    EXPECT_EQ(child.spriteToScreenX(100.0), 160);
    EXPECT_EQ(child.spriteToScreenY(100.0), 120);
    // Screen to sprite does not scale: the round trip misses.
    EXPECT_EQ(child.screenToSpriteX(child.spriteToScreenX(100.0)), 50);
    parent.removeWindow(&child);
}

TEST(WindowLayout, OpacityMultipliesDownTheTree)
{
    DOZE::Window parent;
    DOZE::Window child;
    parent.addWindow(&child);
    parent.setOpacitySelf(0.5);
    child.setOpacitySelf(0.5);
    parent.update();
    // Each window's opacity is its own times its parent's after an update: 0.5 × 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(child.getOpacity(), 0.25);
    child.setOpacitySelf(3.0);
    // An out-of-range own opacity is clamped to 1.0, and this is readable without an update.
    EXPECT_DOUBLE_EQ(child.getOpacitySelf(), 1.0);
    parent.removeWindow(&child);
}

} // namespace

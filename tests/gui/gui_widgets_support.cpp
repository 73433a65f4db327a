/*
 * Sets up one shared SDL window and widget manager and drives it frame by frame for the widget
 * tests. manager() creates them on first use. WidgetTest's constructor and destructor each run a
 * frame with the pointer at rest, and the destructor detaches every widget added through
 * addToRoot. frame moves the real pointer, sends a button event only when the button state
 * changes, steps the timer to a clock wound back by WIND_BACK_MS, then runs the manager's update
 * and checks that the manager saw the pointer. Key, character and wheel events go straight to the
 * manager's callback at the last scripted pointer position.
 */
#include "gui_widgets_support.h"

#include "KMiscTools.h"
#include "KWindow.h"
#include "KWindowSDL.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "dozetimer.h"
#include "screentest.h"

#include <SDL.h>

#include <algorithm>

namespace widgettest {

namespace {

// The clock is wound back this far before every frame; the manager's own clock reading
// then measures a long frame, which the windowing step clamps to FRAME_SECONDS.
constexpr unsigned long WIND_BACK_MS = 100;
// A point outside every widget of the tests, inside the window.
constexpr int REST_X = 799, REST_Y = 599;

} // namespace

DOZE::Manager* manager()
{
    if (!DOZE::Manager::instanceExists()) {
        EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        DOZE::Manager::createKWindow();
        DOZE::Manager::instance()->initRun();
        // Waits until the clock passes WIND_BACK_MS, so the wound-back reading in frame never
        // drops below zero.
        while (KMiscTools::getMilliseconds() < WIND_BACK_MS)
            SDL_Delay(10);
    }
    return DOZE::Manager::instance();
}

std::string Recorder::take()
{
    std::string joined;
    for (const std::string& call : log)
        joined += (joined.empty() ? "" : " ") + call;
    log.clear();
    return joined;
}

int Recorder::count(const std::string& call) const
{
    return static_cast<int>(std::count(log.begin(), log.end(), call));
}

WidgetTest::WidgetTest()
{
    manager();
    frame(REST_X, REST_Y, false);
}

WidgetTest::~WidgetTest()
{
    frame(REST_X, REST_Y, false);
    for (const auto& widget : widgets)
        root()->removeWindow(widget.get());
}

void WidgetTest::addToRoot(std::unique_ptr<DOZE::Window> widget)
{
    root()->addWindow(widget.get());
    // Positions are worked out by the update; the next mouse messages come before it.
    widget->update();
    widgets.push_back(std::move(widget));
}

DOZE::Window* WidgetTest::root() const
{
    return manager()->getRoot();
}

int WidgetTest::mouseCursorType() const
{
    return manager()->getMouseCursor()->getCursorType();
}

void WidgetTest::drawFrame()
{
    manager()->fill(0.0, 0.0, 0.0);
    manager()->draw();
}

Rgba WidgetTest::pixel(int x, int y) const
{
    SDL_Renderer* renderer = static_cast<KWindowSDL*>(manager()->getWindow())->getSDLRenderer();
    const SDL_Rect rect{x, y, 1, 1};
    Uint8 bytes[4] = {0, 0, 0, 0};
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ABGR8888, bytes, 4);
    // Keeps the first three bytes as red, green and blue; alpha is dropped.
    return {bytes[0], bytes[1], bytes[2]};
}

void WidgetTest::sendEvent(int type, int keyId, char c, int button)
{
    DOZE::DEvent e;
    e.type = type;
    e.key = keyId;
    e.character = c;
    e.button = button;
    e.x = mouseX;
    e.y = mouseY;
    DOZE::managerCallbackFunc(e);
}

void WidgetTest::frame(int x, int y, bool down)
{
    mouseX = x;
    mouseY = y;
    // On a real display the pointer arrives with the window system's events.
    ASSERT_TRUE(screentest::movePointer(manager()->getWindow(), x, y))
        << "the pointer did not reach (" << x << ", " << y << ")";
    // A button event goes out only on a change, so holding across many frames sends one press.
    if (down != buttonDown) {
        sendEvent(down ? DOZE::DEvent::TYPE_MOUSE_DOWN : DOZE::DEvent::TYPE_MOUSE_UP, 0, 0, 1);
        buttonDown = down;
    }
    DOZE::Timer::instance()->updateTo(KMiscTools::getMilliseconds() - WIND_BACK_MS);
    manager()->update();
    ASSERT_EQ(manager()->getMouseX(), x) << "the scripted mouse did not reach the manager";
    ASSERT_EQ(manager()->getMouseY(), y);
}

void WidgetTest::frames(int count, int x, int y, bool down)
{
    for (int i = 0; i < count; ++i)
        frame(x, y, down);
}

void WidgetTest::click(int x, int y)
{
    frame(x, y, true);
    frame(x, y, false);
}

void WidgetTest::key(int keyId)
{
    sendEvent(DOZE::DEvent::TYPE_KEY_DOWN, keyId, 0, 0);
}

void WidgetTest::type(char c)
{
    sendEvent(DOZE::DEvent::TYPE_CHAR, DOZE::Input::KEY_UNKNOWN, c, 0);
}

void WidgetTest::wheel(bool up)
{
    sendEvent(up ? DOZE::DEvent::TYPE_WHEEL_UP : DOZE::DEvent::TYPE_WHEEL_DOWN,
              DOZE::Input::KEY_UNKNOWN, 0, 0);
}

void WidgetTest::focus(DOZE::Window* window)
{
    for (DOZE::Window* w = window; w && w != root(); w = w->getParent())
        w->setActive(true);
    // One frame at the current pointer and button state lets the activation take effect.
    frame(mouseX, mouseY, buttonDown);
}

} // namespace widgettest

/*
 * Runs the whole program frame by frame for front-end tests. `SetUp` starts SDL, waits until the
 * clock passes the wind-back, prepares settings and options, installs the fakes and starts the
 * game, then runs one frame. Each frame moves the real pointer, sends a button event only when the
 * button state changes, steps the timer behind the real clock, then updates, draws and flips.
 * `click`, `drag`, `open` and `settle` are built from frames. The mouse fields keep the last
 * pointer state, so `frames` repeats it.
 */
#include "frontendtest.h"

#include "frontendfakes.h"

#include "KGameEntry.h"
#include "KMiscTools.h"
#include "KWindow.h"
#include "displaymodes.h"
#include "dozedevent.h"
#include "dozemanager.h"
#include "dozetimer.h"
#include "dozetransition.h"
#include "dozewindow.h"
#include "frontenddialog.h"
#include "options.h"
#include "screentest.h"

#include <SDL.h>

namespace frontendtest {

namespace {

// The clock is wound back this far before every frame, so every frame measures the same
// clamped length.
constexpr unsigned long WIND_BACK_MS = 100;
// The most frames `settle` waits for a transition before it reports the window as stuck.
constexpr int SETTLE_FRAMES = 200;
constexpr int DRAG_STEPS = 4;

// Button 1 is the left button; the event enters through the manager's callback, as the GUI's own
// input does.
void sendButton(int x, int y, bool down)
{
    DOZE::DEvent e;
    e.type = down ? DOZE::DEvent::TYPE_MOUSE_DOWN : DOZE::DEvent::TYPE_MOUSE_UP;
    e.button = 1;
    e.x = x;
    e.y = y;
    DOZE::managerCallbackFunc(e);
}

} // namespace

const FakeScreen& testScreen()
{
    static const FakeScreen screen{1280, 1024, {{800, 600, 32}, {1024, 768, 32}}};
    return screen;
}

void ProgramTest::SetUp()
{
    // A shared program starts only in the first case; later cases find the manager alive and keep
    // its state.
    if (sharesProgram() && DOZE::Manager::instanceExists())
        return;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    KMiscTools::initMiscTools();
    // Waits until the clock exceeds `WIND_BACK_MS`, so the subtraction in `frame` never goes below
    // zero.
    while (KMiscTools::getMilliseconds() < WIND_BACK_MS)
        SDL_Delay(10);
    settingstest::beginSettingsTest(testScreen());
    preferences = settingstest::preferences();
    Options* options = Options::instance();
    // These defaults are set after the settings files are read and before `prepareOptions`, so a
    // suite can still override them.
    options->setWindowed(true);
    options->setWidth(800);
    options->setHeight(600);
    prepareOptions();
    // Fakes go in before start-up so that start-up builds them; `prepareScreens` comes after, so
    // it can replace their makers.
    frontendfakes::install();
    prepareScreens();
    ASSERT_NE(vazizInit(commandLine()), nullptr);
    // The first frame puts the pointer on the last pixel of the 800 x 600 window with the button
    // up.
    frame(799, 599, false);
}

void ProgramTest::TearDown()
{
    if (!sharesProgram())
        finishProgram();
}

void ProgramTest::finishProgram()
{
    // Skipped when the program never started, for example after `SetUp` failed.
    if (DOZE::Manager::instanceExists())
        vazizFinish();
    frontendfakes::remove();
    settingstest::endSettingsTest();
}

void ProgramTest::frame(int x, int y, bool down)
{
    mouseX = x;
    mouseY = y;
    DOZE::Manager* manager = DOZE::Manager::instance();
    ASSERT_TRUE(screentest::movePointer(manager->getWindow(), x, y)) << "the pointer did not reach " << x << ", " << y;
    // Only a change of state sends an event, so holding the button over many frames sends one
    // press.
    if (down != buttonDown) {
        sendButton(x, y, down);
        buttonDown = down;
    }
    DOZE::Timer::instance()->updateTo(KMiscTools::getMilliseconds() - WIND_BACK_MS);
    vazizUpdate();
    vazizDraw();
    manager->getWindow()->flipBackBuffer(false);
}

void ProgramTest::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame(mouseX, mouseY, buttonDown);
}

void ProgramTest::closeThroughWindowManager()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    frames(1);
}

// The first frame moves the pointer with the button up, so the press lands where the pointer
// already is.
void ProgramTest::click(int x, int y)
{
    frame(x, y, false);
    frame(x, y, true);
    frame(x, y, false);
    frame(x, y, false);
}

// Intermediate points use integer division: from (100,100) to (200,140) in 4 steps gives
// (125,110), (150,120), (175,130), (200,140), all held down.
void ProgramTest::drag(int fromX, int fromY, int toX, int toY)
{
    frame(fromX, fromY, false);
    frame(fromX, fromY, true);
    for (int i = 1; i <= DRAG_STEPS; ++i)
        frame(fromX + (toX - fromX) * i / DRAG_STEPS, fromY + (toY - fromY) * i / DRAG_STEPS, true);
    frame(toX, toY, false);
    frame(toX, toY, false);
}

void ProgramTest::clickCentre(const DOZE::Window& widget)
{
    // Integer midpoint of the edges: left 10 and right 21 give x 15.
    click((widget.getLeft() + widget.getRight()) / 2, (widget.getTop() + widget.getBottom()) / 2);
}

DOZE::Window* ProgramTest::open(const std::string& name)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    DOZE::Window* window = manager->getChild(name);
    if (window == nullptr) {
        ADD_FAILURE() << "no window " << name;
        return nullptr;
    }
    FrontEndDialog::openWithSlide(*window, 0.25);
    settle(*window);
    return window;
}

void ProgramTest::settle(const DOZE::Window& window)
{
    // Stops as soon as the transition is gone or after `SETTLE_FRAMES` frames; the two extra
    // frames below always run.
    for (int i = 0; i < SETTLE_FRAMES && window.getTransition() != nullptr; ++i)
        frames(1);
    frames(2);
    EXPECT_EQ(window.getTransition(), nullptr) << window.getName() << " is still in a transition";
}

} // namespace frontendtest

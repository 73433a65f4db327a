// The engine window: event records, world view, desktop checks and renderer fallback.
#include "engine_core_fixture.h"

#include "KInput.h"
#include "KMatrix.h"
#include "KWindowSDL.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Records handed to recordEvent; each case clears it before pushing its events.
std::vector<KEvent> g_received;

bool recordEvent(KEvent* event)
{
    // The record is copied, so it outlives the engine's own event storage.
    g_received.push_back(*event);
    return true;
}

SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false, Uint16 mod = KMOD_NONE)
{
    SDL_Event event{};
    event.type = type;
    // The pressed state follows from the type, so callers only choose the type.
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    // The modifier is set on the event itself, separate from any modifier key pressed earlier.
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event buttonEvent(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event wheelEvent(int amount)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = amount;
    return event;
}

SDL_Event motionEvent(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// The fields of a record that its type gives a meaning to.
struct Expected {
    // Only fields that the type gives a meaning to are compared; the rest stay at their defaults.
    EKEventType type;
    int key = 0;          // key types
    char character = 0;   // key and character types
    long x = 0, y = 0;    // mouse types
    EKMouseButton button = K_MOUSEBUTTON_OTHER;
    int wheel = 0;
    bool repeat = false; // key and character types
};

// A key record of a held key's repeat.
Expected repeated(EKEventType type, int key, char character)
{
    // Aggregate order puts type, key and character in the first three fields.
    Expected record{type, key, character};
    record.repeat = true;
    return record;
}

struct EventCase {
    const char* name;
    // SDL events pushed in this order, one case at a time.
    std::vector<SDL_Event> pushed;
    // Records the callback must receive, in order, one per entry.
    std::vector<Expected> records;
};

const std::vector<EventCase>& eventCases()
{
    // Built once on first call. A key down gives a key record carrying the unshifted character,
    // then a character record carrying the typed one ('A' under shift); key ups and keys without a
    // character (Return, Tab, Shift, Ctrl) give no character record. Letters are taken as
    // consecutive from K_VK_A. The last two pushes carry Alt and Ctrl only in their modifier
    // fields, so character records are dropped for those modifiers too, while backspace still
    // types '\b'. Mouse buttons other than left, right and middle map to K_MOUSEBUTTON_OTHER.
    static const std::vector<EventCase> cases = {
        {"shift + A gives the key, then the shifted character",
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A),
          keyEvent(SDL_KEYUP, SDL_SCANCODE_A), keyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT)},
         {{K_EVENT_KEYDOWN, K_VK_L_SHIFT, '?'},
          {K_EVENT_KEYDOWN, K_VK_A, 'a'},
          {K_EVENT_CHAR, K_VK_A, 'A'},
          {K_EVENT_KEYUP, K_VK_A, 'a'},
          {K_EVENT_KEYUP, K_VK_L_SHIFT, '?'}}},
        {"A without shift types a",
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), keyEvent(SDL_KEYUP, SDL_SCANCODE_A)},
         {{K_EVENT_KEYDOWN, K_VK_A, 'a'},
          {K_EVENT_CHAR, K_VK_A, 'a'},
          {K_EVENT_KEYUP, K_VK_A, 'a'}}},
        {"Return and Tab type nothing",
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_TAB)},
         {{K_EVENT_KEYDOWN, K_VK_RETURN, '?'}, {K_EVENT_KEYDOWN, K_VK_TAB, '?'}}},
        {"a held key's repeat is marked on the key and on its character",
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, true),
          keyEvent(SDL_KEYUP, SDL_SCANCODE_A)},
         {{K_EVENT_KEYDOWN, K_VK_A, 'a'},
          {K_EVENT_CHAR, K_VK_A, 'a'},
          repeated(K_EVENT_KEYDOWN, K_VK_A, 'a'),
          repeated(K_EVENT_CHAR, K_VK_A, 'a'),
          {K_EVENT_KEYUP, K_VK_A, 'a'}}},
        {"with Ctrl or Alt held a letter or a digit types nothing, backspace still goes",
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_S),
          keyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE), keyEvent(SDL_KEYUP, SDL_SCANCODE_LCTRL),
          keyEvent(SDL_KEYDOWN, SDL_SCANCODE_1, false, KMOD_LALT),
          keyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z, false, KMOD_RCTRL)},
         {{K_EVENT_KEYDOWN, K_VK_L_CONTROL, '?'},
          {K_EVENT_KEYDOWN, K_VK_A + ('s' - 'a'), 's'},
          {K_EVENT_KEYDOWN, K_VK_BACK, '\b'},
          {K_EVENT_CHAR, K_VK_BACK, '\b'},
          {K_EVENT_KEYUP, K_VK_L_CONTROL, '?'},
          {K_EVENT_KEYDOWN, K_VK_0 + 1, '1'},
          {K_EVENT_KEYDOWN, K_VK_Z, 'z'}}},
        {"mouse buttons: right is 2, middle 3, others 0",
         {buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12, 34),
          buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 6),
          buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 8),
          buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 9, 10)},
         {{K_EVENT_MOUSEDOWN, 0, 0, 12, 34, K_MOUSEBUTTON_RIGHT},
          {K_EVENT_MOUSEUP, 0, 0, 5, 6, K_MOUSEBUTTON_MIDDLE},
          {K_EVENT_MOUSEDOWN, 0, 0, 7, 8, K_MOUSEBUTTON_LEFT},
          {K_EVENT_MOUSEDOWN, 0, 0, 9, 10, K_MOUSEBUTTON_OTHER}}},
        {"wheel and motion",
         {wheelEvent(-3), motionEvent(40, 50)},
         {{K_EVENT_WHEEL, 0, 0, 0, 0, K_MOUSEBUTTON_OTHER, -3}, {K_EVENT_MOUSEMOVE, 0, 0, 40, 50}}},
    };
    return cases;
}

using WindowTest = EngineWindowTest;

TEST_F(WindowTest, EventPumpDeliversTheEngineRecords)
{
    // Each record the pump produces reaches recordEvent.
    window->setPTKCallBack(recordEvent);
    for (const EventCase& eventCase : eventCases()) {
        SCOPED_TRACE(eventCase.name);
        window->processEvents(); // drop whatever the window itself queued
        g_received.clear();
        for (SDL_Event event : eventCase.pushed)
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        window->processEvents();
        // ASSERT keeps the indexed loop below inside both vectors.
        ASSERT_EQ(g_received.size(), eventCase.records.size());
        for (size_t i = 0; i < g_received.size(); ++i) {
            const KEvent& got = g_received[i];
            const Expected& want = eventCase.records[i];
            SCOPED_TRACE("record " + std::to_string(i));
            EXPECT_EQ(got.type, want.type);
            switch (want.type) {
            case K_EVENT_KEYDOWN:
            case K_EVENT_KEYUP:
                EXPECT_EQ(got.key, want.key);
                // The expected char is cast so that it compares as the record's character does,
                // keeping '\b' and '?' equal across signedness.
                EXPECT_EQ(got.character, static_cast<unsigned char>(want.character));
                EXPECT_EQ(got.repeat, want.repeat);
                break;
            case K_EVENT_CHAR:
                EXPECT_EQ(got.character, static_cast<unsigned char>(want.character));
                EXPECT_EQ(got.repeat, want.repeat);
                break;
            case K_EVENT_WHEEL:
                EXPECT_EQ(got.wheel, want.wheel);
                break;
            default:
                EXPECT_EQ(got.x, want.x);
                EXPECT_EQ(got.y, want.y);
                // A move has no button to compare.
                if (want.type != K_EVENT_MOUSEMOVE) {
                    EXPECT_EQ(got.button, want.button);
                }
                break;
            }
        }
    }
}

TEST_F(WindowTest, QuitEventSetsTheQuitFlagWithoutACallback)
{
    window->setPTKCallBack(recordEvent);
    window->processEvents();
    g_received.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit flag is still clear until processEvents reads the event.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(window->isQuit());
    window->processEvents();
    EXPECT_TRUE(window->isQuit());
    // The quit event is handled by the window alone and never reaches the callback.
    EXPECT_TRUE(g_received.empty());
}

struct ViewCase {
    const char* name;
    // Sets the view under test on the fixture's window.
    void (*set)(KWindow& window);
    float x, y;         // a point
    float mappedX, mappedY;
};

// Worked numbers: zoom 2 turns (1,0) into (2,0), a 90 degree turn into (0,2), and the move by
// (100,50) into (100,52). Zoom 3 gives (3,6), then (13,26). A matrix translation by (3,4)
// subtracts its y: (1,1) goes to (1+3, 1-4) = (4,-3). Scaling has no flip, and a quarter turn
// about z sends (1,0) to (0,-1).
const ViewCase VIEW_CASES[] = {
    {"default view is the identity", [](KWindow& w) { w.setDefaultWorldView(); }, 3, 4, 3, 4},
    {"translate, rotate 90, zoom 2", [](KWindow& w) { w.setWorldView(100, 50, 90, 2, false); }, 1, 0,
     100, 52},
    {"zoom scales before the move", [](KWindow& w) { w.setWorldView(10, 20, 0, 3, false); }, 1, 2, 13,
     26},
    {"matrix translation: y is flipped",
     [](KWindow& w) {
         KMatrix m;
         m.translation(3, 4, 0);
         w.setWorldMatrix(&m);
     },
     1, 1, 4, -3},
    {"matrix scaling",
     [](KWindow& w) {
         KMatrix m;
         m.scaling(2, 3, 1);
         w.setWorldMatrix(&m);
     },
     1, 1, 2, 3},
    {"matrix rotation about z",
     [](KWindow& w) {
         KMatrix m;
         m.rotationZ(static_cast<float>(M_PI / 2));
         w.setWorldMatrix(&m);
     },
     1, 0, 0, -1},
};

TEST_F(WindowTest, WorldViewMapsPoints)
{
    for (const ViewCase& view : VIEW_CASES) {
        SCOPED_TRACE(view.name);
        view.set(*window);
        float x = view.x;
        float y = view.y;
        // apply maps the point in place through the view just set.
        window->getWorldView().apply(x, y);
        EXPECT_NEAR(x, view.mappedX, 1e-3);
        EXPECT_NEAR(y, view.mappedY, 1e-3);
    }
}

TEST_F(WindowTest, WindowedModeMustFitBelowTheTitleBar)
{
    const long width = window->getDesktopWidth();
    const long height = window->getDesktopHeight();
    // A window fits only when it leaves 30 pixels of the desktop height free: height - 30 passes,
    // height - 29 fails.
    EXPECT_TRUE(window->checkWindowedMode(width, height - 30));
    EXPECT_FALSE(window->checkWindowedMode(width, height - 29));
    // A window wider than the desktop fails even when it is short.
    EXPECT_FALSE(window->checkWindowedMode(width + 1, 100));
}

TEST_F(WindowTest, SettingsBeforeAndAfterCreation)
{
    EXPECT_EQ(window->getWindowWidth(), WIDTH);
    EXPECT_EQ(window->getWindowHeight(), HEIGHT);
    // The default frame time is 1000/60, about 16.667 ms, and resetting returns that same value.
    EXPECT_NEAR(window->getFrameTime(), 1000.0 / 60, 1e-9);
    window->resetFrameTime();
    EXPECT_NEAR(window->getFrameTime(), 1000.0 / 60, 1e-9);
    // Timed-loop values read -1 until setMainLoopVars gives them.
    EXPECT_EQ(window->getTimedMainLoopFrameTime(), -1);
    window->setMainLoopVars(true, 16, 1);
    EXPECT_TRUE(window->getTimedMainLoop());
    EXPECT_EQ(window->getTimedMainLoopFrameTime(), 16);
    EXPECT_EQ(window->getTimedMainLoopMaxUpdatesSinceDraw(), 1);

    const std::unique_ptr<KWindow> unopened(KPTK::createKWindow(K_SDL));
    // A window that was never opened reports -1 for its settings.
    EXPECT_EQ(unopened->getWindowWidth(), -1);
    EXPECT_EQ(unopened->getTimedMainLoopMaxUpdatesSinceDraw(), -1);
}

TEST_F(WindowTest, ClipRectangleIsInWindowPixels)
{
    window->setWorldView(30, 30, 0, 2, false);
    // Corners are truncated and the world view is ignored: (10.7, 20.2) and (50.9, 40.5) give x
    // 10, y 20, width 50 - 10 = 40 and height 40 - 20 = 20.
    window->setClipRect(true, 10.7f, 20.2f, 50.9f, 40.5f);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    EXPECT_EQ(clip.x, 10);
    EXPECT_EQ(clip.y, 20);
    EXPECT_EQ(clip.w, 40);
    EXPECT_EQ(clip.h, 20);
    // Turning clipping off leaves no clip rectangle on the renderer.
    window->setClipRect(false, 0, 0, 0, 0);
    EXPECT_FALSE(SDL_RenderIsClipEnabled(renderer));
}

// A driver without acceleration (SDL's dummy video) still gets a renderer: the software one.
TEST(WindowFallbackTest, AcceleratedRequestFallsBackToSoftware)
{
    const std::string savedDriver = std::getenv("SDL_RENDER_DRIVER") ? std::getenv("SDL_RENDER_DRIVER") : "";
    // The saved render driver is cleared so the environment cannot pick a renderer; it is put back
    // after cleanup.
    unsetenv("SDL_RENDER_DRIVER");
    // The override priority makes the dummy video driver win over any environment setting.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    KWindowSDL::sdlVSyncSet = true;
    KWindow* window = KPTK::createKWindow(K_SDL);
    const bool created = window->createGameWindow(64, 48, 32, true, "fallback");
    SDL_RendererInfo info{};
    const auto* sdlWindow = static_cast<KWindowSDL*>(window);
    if (created)
        SDL_GetRendererInfo(sdlWindow->getSDLRenderer(), &info);
    delete window;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!savedDriver.empty())
        setenv("SDL_RENDER_DRIVER", savedDriver.c_str(), 1);
    // Assertions come after the hint and environment are restored, so a failure leaves neither
    // changed for later tests.
    ASSERT_TRUE(created);
    EXPECT_STREQ(info.name, "software");
}

// The software renderer's picture reaches the display through the window's own surface, not
// through a second renderer that SDL would make for it (OpenGL, where the machine has it: with
// Mesa's software rasteriser every present cost about as much as drawing the frame).
TEST(WindowFallbackTest, SoftwareRendererPresentsWithoutASecondRenderer)
{
    const char* saved = std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
    const std::string savedAcceleration = saved ? saved : "";
    // The environment variable is cleared so only SDL's own defaults decide how the surface is
    // presented.
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    // Forces the software renderer, whose picture must then reach the window surface.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    KWindowSDL::sdlVSyncSet = true;
    KWindow* window = KPTK::createKWindow(K_SDL);
    const bool created = window->createGameWindow(64, 48, 32, true, "surface");
    auto* sdlWindow = static_cast<KWindowSDL*>(window);
    if (created)
        SDL_RenderPresent(sdlWindow->getSDLRenderer());
    // SDL keeps the renderer it presents a window surface with under this name.
    const void* presenter =
        created ? SDL_GetWindowData(sdlWindow->getSDLWindow(), "_SDL_WindowTextureData") : nullptr;
    delete window;
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (saved)
        setenv("SDL_FRAMEBUFFER_ACCELERATION", savedAcceleration.c_str(), 1);
    ASSERT_TRUE(created);
    // Null means SDL made no extra renderer to present the surface.
    EXPECT_EQ(presenter, nullptr);
}

} // namespace

// A stand-in game for the screen test: opens the window and draws the test picture in the
// middle of it. Escape or closing the window ends the program.
#include "KGameEntry.h"
#include "KGraphic.h"
#include "KInput.h"
#include "KMiscTools.h"
#include "KPTK.h"
#include "KWindowSDL.h"

#include <memory>

namespace {

constexpr long WINDOW_WIDTH = 1024;
constexpr long WINDOW_HEIGHT = 768;
constexpr int FRAME_TIME = 16;
constexpr int MAX_UPDATES_SINCE_DRAW = 1;
constexpr const char TEST_PICTURE[] = "assets/graphics/testpicture.png";

// Shared by the entry functions; vazizFinish frees both.
KWindow* g_window = nullptr;
std::unique_ptr<KGraphic> g_picture;

bool onEvent(KEvent* event)
{
    if (event->type == K_EVENT_KEYDOWN && event->key == K_VK_ESCAPE)
        g_window->setQuit(true);
    // Every event is answered true; only Escape has any effect.
    return true;
}

} // namespace

// Failures are only logged, so the window is returned even when it or the picture could not be
// made.
KWindow* vazizInit(const char*)
{
    KMiscTools::initMiscTools();
    // Both vsync flags are set before the window is created.
    KWindowSDL::sdlVSyncSet = true;
    KWindowSDL::sdlVSyncOn = true;
    g_window = KPTK::createKWindow(K_SDL);
    if (!g_window->createGameWindow(WINDOW_WIDTH, WINDOW_HEIGHT, 32, true, "Grey Goo"))
        KPTK::logMessage("The game window could not be opened");
    g_window->setMainLoopVars(true, FRAME_TIME, MAX_UPDATES_SINCE_DRAW);
    g_window->setPTKCallBack(onEvent);
    g_window->setClearColor(0.13f, 0.15f, 0.18f, 1.0f);

    g_picture.reset(KPTK::createKGraphic());
    if (!g_picture->loadPicture(KMiscTools::makeFilePath(TEST_PICTURE)))
        KPTK::logMessage("Missing %s: the window stays empty", TEST_PICTURE);
    return g_window;
}

void vazizUpdate() {}

void vazizDraw()
{
    // The view is reset every frame before the picture is drawn.
    g_window->setWorldView(0, 0, 0, 1, true);
    const float width = g_picture->getWidth();
    const float height = g_picture->getHeight();
    // The picture is centred: a 256-wide picture lands at x = (1024 − 256) / 2 = 384.
    g_picture->blitAlphaRect(0, 0, width, height, static_cast<short>((WINDOW_WIDTH - width) / 2),
                             static_cast<short>((WINDOW_HEIGHT - height) / 2));
}

void vazizFinish()
{
    // The picture is released before the window it was drawn into is deleted.
    g_picture.reset();
    delete g_window;
    g_window = nullptr;
}

/*
 * Builds the engine's SDL objects. createKWindow records the renderer kind, and every other
 * factory reads it, so a window must be created first. setSDLRenderer maps a small index to an SDL
 * render-driver hint, and cleanup hands off to KMiscTools.
 */
#include "KPTK.h"

#include "KBatchSDL.h"
#include "KGraphicSDL.h"
#include "KMiscTools.h"
#include "KPixelShaderSDL.h"
#include "KVertexListSDL.h"
#include "KWindowSDL.h"

#include <SDL.h>

namespace {

// Pairs a render driver name with the line logged when SDL turns that hint down.
struct DriverHint {
    const char* driver;
    const char* refusal;
};
// Indexed by setSDLRenderer's kind: 0 picks opengl, 1 picks direct3d.
const DriverHint DRIVER_HINTS[] = {
    {"opengl", "render_driver opengl not supported"},
    {"direct3d", "render_driver direct3d not supported"},
};

} // namespace

// While this is -1, every factory except createKWindow returns null.
int KPTK::renderer = -1;
KMiscTools KPTK::g_miscTools;

KWindow* KPTK::createKWindow(Erenderer kind, bool flag)
{
    // Any kind other than K_SDL is refused and leaves renderer as it was, so an earlier window's 0
    // stays.
    if (kind != K_SDL)
        return nullptr;
    renderer = K_SDL;
    return new KWindowSDL();
}

KGraphic* KPTK::createKGraphic()
{
    return renderer == K_SDL ? new KGraphicSDL() : nullptr;
}

KVertexList* KPTK::createKVertexList()
{
    return renderer == K_SDL ? new KVertexListSDL() : nullptr;
}

KBatch* KPTK::createKBatch()
{
    return renderer == K_SDL ? new KBatchSDL() : nullptr;
}

KPixelShader* KPTK::createKPixelShader()
{
    return renderer == K_SDL ? new KPixelShaderSDL() : nullptr;
}

void KPTK::setSDLRenderer(int kind)
{
    // Checked against the table's length, so a kind of 2 or -1 sets no hint.
    if (kind < 0 || kind >= static_cast<int>(SDL_arraysize(DRIVER_HINTS)))
        return;
    // A refused hint is only logged; the caller is not told.
    if (!SDL_SetHint(SDL_HINT_RENDER_DRIVER, DRIVER_HINTS[kind].driver))
        logMessage("%s", DRIVER_HINTS[kind].refusal);
}

void KPTK::enableLog(const char*, const char*, const char*, bool)
{
    disableLog();
    logStub("KPTK::enableLog");
}

void KPTK::disableLog()
{
    // enableLog opens no file, so there is never one to close.
}

bool KPTK::checkGameInstance(const char*)
{
    logStub("KPTK::checkGameInstance");
    return false;
}

const wchar_t* KPTK::getWindowClassName()
{
    logStub("KPTK::getWindowClassName");
    return L"name stub";
}

void KPTK::cleanup()
{
    KMiscTools::cleanup();
}

#include "KPTK.h"

#include "KBatchSDL.h"
#include "KGraphicSDL.h"
#include "KMiscTools.h"
#include "KPixelShaderSDL.h"
#include "KVertexListSDL.h"
#include "KWindowSDL.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kLogBufferSize = 2048;
char g_logBuffer[kLogBufferSize];

// SDL's log, through the shared message buffer: at most 2047 characters of a line.
class EngineLogSink : public KLogSink {
public:
    void writeLine(const std::string& text) override
    {
        std::snprintf(g_logBuffer, sizeof(g_logBuffer), "%s", text.c_str());
        // Handed on as data so that a '%' inside the message is printed, not interpreted.
        SDL_Log("%s", g_logBuffer);
    }
};

KLogSink& engineLog()
{
    static EngineLogSink sink;
    return sink;
}

constexpr const char kIPad3Prefix[] = "ipad3res_";

// Length of the last path component: the text after the last slash or backslash.
size_t lastComponentLength(const char* name)
{
    const size_t length = std::strlen(name);
    size_t start = length;
    while (start > 0 && name[start - 1] != '/' && name[start - 1] != '\\')
        --start;
    return length - start;
}

struct DriverHint {
    const char* driver;
    const char* refusal;
};
const DriverHint kDriverHints[] = {
    {"opengl", "render_driver opengl not supported"},
    {"direct3d", "render_driver direct3d not supported"},
};

} // namespace

int KPTK::_renderer = -1;
KMiscTools KPTK::g_miscTools;

KWindow* KPTK::createKWindow(Erenderer kind, bool flag)
{
    if (kind != K_SDL)
        return nullptr;
    _renderer = K_SDL;
    return new KWindowSDL(flag);
}

KGraphic* KPTK::createKGraphic()
{
    return _renderer == K_SDL ? new KGraphicSDL() : nullptr;
}

KVertexList* KPTK::createKVertexList()
{
    return _renderer == K_SDL ? new KVertexListSDL() : nullptr;
}

KBatch* KPTK::createKBatch()
{
    return _renderer == K_SDL ? new KBatchSDL() : nullptr;
}

KPixelShader* KPTK::createKPixelShader()
{
    return _renderer == K_SDL ? new KPixelShaderSDL() : nullptr;
}

void KPTK::setSDLRenderer(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(SDL_arraysize(kDriverHints)))
        return;
    if (!SDL_SetHint(SDL_HINT_RENDER_DRIVER, kDriverHints[kind].driver))
        logMessage("%s", kDriverHints[kind].refusal);
}

void KPTK::logMessage(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    KLog::writeV(engineLog(), format, arguments);
    va_end(arguments);
}

void KPTK::logStub(const char* operation)
{
    SDL_Log("!!!%s stub.", operation);
}

void KPTK::reportAssertion(const char* where)
{
    SDL_LogError(SDL_LOG_CATEGORY_ASSERT, "Assertion failure in %s", where);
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

void KPTK::getIPad3VersionFileName(char* out, const char* name)
{
    const size_t folderLength = std::strlen(name) - lastComponentLength(name);
    std::memcpy(out, name, folderLength);
    std::memcpy(out + folderLength, kIPad3Prefix, sizeof(kIPad3Prefix) - 1);
    std::strcpy(out + folderLength + sizeof(kIPad3Prefix) - 1, name + folderLength);
}

void KPTK::cleanup()
{
    KMiscTools::cleanup();
}

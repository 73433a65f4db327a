#include "KLog.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kLogBufferSize = 2048;
char g_logBuffer[kLogBufferSize];

} // namespace

void KLog::logMessage(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(g_logBuffer, sizeof(g_logBuffer), format, arguments);
    va_end(arguments);
    // Handed on as data so that a '%' inside the message is printed, not interpreted.
    SDL_Log("%s", g_logBuffer);
}

void KLog::logStub(const char* operation)
{
    SDL_Log("!!!%s stub.", operation);
}

void KLog::reportAssertion(const char* where)
{
    SDL_LogError(SDL_LOG_CATEGORY_ASSERT, "Assertion failure in %s", where);
}

/*
 * Formats printf-style text into strings of any length and hands finished lines to sinks: one
 * writes to standard error, one to SDL's log. logMessage sends to the SDL sink.
 */
#include "KLog.h"

#include <SDL.h>

#include <cstdio>

namespace {

constexpr int LOG_BUFFER_SIZE = 2048;

class StandardErrorSink : public KLogSink {
public:
    void writeLine(const std::string& text) override
    {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
};

class EngineLogSink : public KLogSink {
public:
    void writeLine(const std::string& text) override
    {
        // A buffer of each call's own: a picture decoded on another thread logs too.
        char buffer[LOG_BUFFER_SIZE];
        std::snprintf(buffer, sizeof(buffer), "%s", text.c_str());
        // Handed on as data so that a '%' inside the message is printed, not interpreted.
        SDL_Log("%s", buffer);
    }
};

} // namespace

std::string KLog::format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatV(format, arguments);
    va_end(arguments);
    return text;
}

std::string KLog::formatV(const char* format, va_list arguments)
{
    va_list measuring;
    va_copy(measuring, arguments);
    // Measured on a copy because a va_list can be walked once; the second pass gets length + 1
    // bytes so the terminator fits, for example 6 for a 5-character line.
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    // An empty result or a formatting error gives an empty string.
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(&text[0], text.size() + 1, format, arguments);
    return text;
}

void KLog::write(KLogSink& sink, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    writeV(sink, format, arguments);
    va_end(arguments);
}

void KLog::writeV(KLogSink& sink, const char* format, va_list arguments)
{
    sink.writeLine(formatV(format, arguments));
}

KLogSink& KLog::standardError()
{
    // Created on first use; the language runs this initialisation once even with several threads.
    static StandardErrorSink sink;
    return sink;
}

KLogSink& KLog::engineLog()
{
    static EngineLogSink sink;
    return sink;
}

void KLog::logMessage(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    writeV(engineLog(), format, arguments);
    va_end(arguments);
}

void KLog::logStub(const char* operation) { SDL_Log("!!!%s stub.", operation); }

void KLog::reportAssertion(const char* where)
{
    SDL_LogError(SDL_LOG_CATEGORY_ASSERT, "Assertion failure in %s", where);
}

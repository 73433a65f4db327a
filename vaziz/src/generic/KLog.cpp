#include "KLog.h"

#include <cstdio>

namespace {

class StandardErrorSink : public KLogSink {
public:
    void writeLine(const std::string& text) override
    {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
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
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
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
    static StandardErrorSink sink;
    return sink;
}

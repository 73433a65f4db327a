/*
 * Formats into a 1024-byte buffer; std::vsnprintf truncates longer text, which is still written as
 * one line.
 */
#include "worldlog.h"

#include <cstdarg>
#include <cstdio>

#include "debugfile.h"

void worldLog(const char* format, ...)
{
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    DebugFile::instance()->writeLine(line);
}

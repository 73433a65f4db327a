#include "debugfile.h"

#include "dozepathnames.h"
#include "dozesingleton.h"
#include "dozetext.h"

#include <cstdarg>

DOZE_DEFINE_SINGLETON(DebugFile)

DebugFile::DebugFile()
    : path(DOZE::Pathnames::instance()->getPreferences() + "debugfile.txt"),
      file(std::fopen(path.c_str(), "w"))
{
}

DebugFile::~DebugFile()
{
    if (file) {
        std::fclose(file);
    }
}

void DebugFile::writeLine(const std::string& text)
{
    if (!file) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), file);
    std::fputc('\n', file);
    std::fflush(file);
}

void DebugFile::writeFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    KLog::writeV(*this, format, arguments);
    va_end(arguments);
}

void DebugFile::writeInt(int n)
{
    writeLine(DOZE::intToString(n) + "\n");
}

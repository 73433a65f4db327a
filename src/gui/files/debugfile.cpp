/*
 * Writes the game log through one instance. The instance opens the file for writing at
 * construction, which empties it, and closes it when deleted. appendLine reopens the file in
 * append mode for lines logged after that.
 */
#include "debugfile.h"

#include "dozepathnames.h"
#include "dozesingleton.h"
#include "dozetext.h"

#include <cstdarg>

DOZE_DEFINE_SINGLETON(DebugFile)

DebugFile::DebugFile()
    : path(DOZE::Pathnames::instance()->getPreferences() + FILE_NAME),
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
    // Flushing after each line keeps the file current if the process ends without closing it.
    std::fflush(file);
}

void DebugFile::appendLine(const std::string& text)
{
    if (pinstance != nullptr) {
        pinstance->writeLine(text);
        return;
    }
    const std::string closedPath = DOZE::Pathnames::instance()->getPreferences() + FILE_NAME;
    FILE* closedFile = std::fopen(closedPath.c_str(), "a");
    if (!closedFile) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), closedFile);
    std::fputc('\n', closedFile);
    std::fclose(closedFile);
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
    // writeLine adds its own line feed, so writeInt(7) writes "7" followed by two line feeds.
    writeLine(DOZE::intToString(n) + "\n");
}

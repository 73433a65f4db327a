/*
 * Counts the lines of the debug log that contain the given text anywhere, reading the file at the
 * path DebugFile reports.
 */
#include "debuglogtest.h"

#include "debugfile.h"

#include <fstream>

namespace debuglogtest {

int countLines(const std::string& text)
{
    std::ifstream log(DebugFile::instance()->getPath(), std::ios::binary);
    int count = 0;
    for (std::string line; std::getline(log, line);)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

} // namespace debuglogtest

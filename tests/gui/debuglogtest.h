#ifndef DEBUGLOGTEST_H
#define DEBUGLOGTEST_H

#include <string>

namespace debuglogtest {

// The number of lines of the program's debug log that contain text.
int countLines(const std::string& text);

} // namespace debuglogtest

#endif

#ifndef DOZE_DEBUGOUTPUT_H
#define DOZE_DEBUGOUTPUT_H

#include <string>

namespace DOZE {

// Writes the text literally (never as a format) and a newline to standard error.
void debugOutput(const std::string& text);

} // namespace DOZE

#endif

/*
 * Passes the text as one line to KLog's standard-error writer.
 */
#include "dozedebugoutput.h"

#include "KLog.h"

namespace DOZE {

void debugOutput(const std::string& text) { KLog::standardError().writeLine(text); }

} // namespace DOZE

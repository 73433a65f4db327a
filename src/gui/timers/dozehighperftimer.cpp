/*
 * Formats a label and an elapsed microsecond count for debug output, padding the label with dots
 * to a fixed column.
 */
#include "dozehighperftimer.h"

#include "dozedebugoutput.h"

namespace DOZE {

std::string HighPerfTimer::formatElapsed(const std::string& label, long microseconds)
{
    std::string text = label + ":";
    // Labels that are already long enough are left unpadded.
    if (text.size() < LABEL_WIDTH)
        text.append(LABEL_WIDTH - text.size(), '.');
    return text + std::to_string(microseconds);
}

void HighPerfTimer::debugPrintElapsedMicroseconds(const std::string& label) const
{
    debugOutput(formatElapsed(label, getElapsedMicroseconds()));
}

} // namespace DOZE

#ifndef DOZE_HIGHPERFTIMER_H
#define DOZE_HIGHPERFTIMER_H

#include <string>

namespace DOZE {

// A profiling clock that this program leaves inert: it measures nothing and reports 1.
class HighPerfTimer {
public:
    static constexpr std::size_t LABEL_WIDTH = 22;

    void start() {}
    void stop() {}
    void reset() {}
    long getElapsedMicroseconds() const { return 1; }
    // label + ":" padded with dots to 22 characters, then the microseconds.
    void debugPrintElapsedMicroseconds(const std::string& label) const;
    static std::string formatElapsed(const std::string& label, long microseconds);
};

} // namespace DOZE

#endif

/*
 * While a LogCapture lives, SDL's log output goes to its collect function, which appends each
 * message; the destructor puts back the output function and data that were there before.
 */
#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <SDL.h>

#include <string>
#include <vector>

// Collects the lines the engine logs (KPTK::logMessage writes to SDL's log) while it lives.
class LogCapture {
public:
    // The previous handler is saved before this one is installed, so nested captures restore in
    // reverse order.
    LogCapture()
    {
        SDL_LogGetOutputFunction(&previousOutput, &previousData);
        SDL_LogSetOutputFunction(&LogCapture::collect, this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(previousOutput, previousData); }
    // Copies are forbidden because SDL holds this object's address.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when a line contains the text.
    bool contains(const std::string& text) const
    {
        for (const std::string& line : capturedLines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    const std::vector<std::string>& lines() const { return capturedLines; }
    void clear() { capturedLines.clear(); }

private:
    // The category and priority are dropped; only the text is kept.
    static void collect(void* user, int, SDL_LogPriority, const char* message)
    {
        static_cast<LogCapture*>(user)->capturedLines.emplace_back(message);
    }

    SDL_LogOutputFunction previousOutput = nullptr;
    void* previousData = nullptr;
    std::vector<std::string> capturedLines;
};

#endif

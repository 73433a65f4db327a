#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <SDL.h>

#include <string>
#include <vector>

// Collects the lines the engine logs (KPTK::logMessage writes to SDL's log) while it lives.
class LogCapture {
public:
    LogCapture()
    {
        SDL_LogGetOutputFunction(&_previous, &_previousData);
        SDL_LogSetOutputFunction(&LogCapture::collect, this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(_previous, _previousData); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when a line contains the text.
    bool contains(const std::string& text) const
    {
        for (const std::string& line : _lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    const std::vector<std::string>& lines() const { return _lines; }
    void clear() { _lines.clear(); }

private:
    static void collect(void* user, int, SDL_LogPriority, const char* message)
    {
        static_cast<LogCapture*>(user)->_lines.emplace_back(message);
    }

    SDL_LogOutputFunction _previous = nullptr;
    void* _previousData = nullptr;
    std::vector<std::string> _lines;
};

#endif

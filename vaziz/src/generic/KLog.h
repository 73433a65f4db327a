#ifndef KLOG_H
#define KLOG_H

#include <cstdarg>
#include <string>

// Marks a printf-style function so that the compiler checks its calls: the format is
// argument formatIndex, the values start at firstArg (1-based; count `this` in methods).
#if defined(__GNUC__)
#define K_PRINTF_FORMAT(formatIndex, firstArg)                                                     \
    __attribute__((format(printf, formatIndex, firstArg)))
#else
#define K_PRINTF_FORMAT(formatIndex, firstArg)
#endif

// One destination of log lines: the engine's log, the game's debug file, standard error.
class KLogSink {
public:
    virtual ~KLogSink() = default;
    // Writes one finished line verbatim (a '%' is an ordinary character).
    virtual void writeLine(const std::string& text) = 0;
};

// The front end of every log of the program: formats printf-style, of any length, and hands
// the finished line to a sink. The engine's own log is SDL's log; every engine class logs
// through it, and KPTK hands the same calls on to the game.
class KLog {
public:
    KLog() = delete;

    static std::string format(const char* format, ...) K_PRINTF_FORMAT(1, 2);
    static std::string formatV(const char* format, va_list arguments);
    static void write(KLogSink& sink, const char* format, ...) K_PRINTF_FORMAT(2, 3);
    static void writeV(KLogSink& sink, const char* format, va_list arguments);

    // The standard error stream: each line followed by a line feed.
    static KLogSink& standardError();
    // SDL's log, through a 2048-character buffer (a longer line is cut); no line ending.
    static KLogSink& engineLog();

    // One printf-style line to the engine log.
    static void logMessage(const char* format, ...) K_PRINTF_FORMAT(1, 2);
    // Logs "!!!<operation> stub." for an engine operation that this platform leaves out.
    static void logStub(const char* operation);
    // Reports a broken expectation through SDL's assertion log category; never stops the
    // program, the caller carries on with its fallback.
    static void reportAssertion(const char* where);
};

#endif

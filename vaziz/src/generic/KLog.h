#pragma once

#if defined(__GNUC__)
#define VAZIZ_PRINTF_FORMAT(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))
#else
#define VAZIZ_PRINTF_FORMAT(formatIndex, firstArg)
#endif

// The engine's log, on SDL's log. Every engine class logs through it; KPTK hands the same
// calls on to the game.
class KLog {
public:
    KLog() = delete;

    // printf-style into a 2048-character buffer (longer text is cut), handed to SDL's log
    // unchanged. No line ending is added.
    static void logMessage(const char* format, ...) VAZIZ_PRINTF_FORMAT(1, 2);
    // Logs "!!!<operation> stub." for an engine operation that this platform leaves out.
    static void logStub(const char* operation);
    // Reports a broken expectation through SDL's assertion log category; never stops the
    // program, the caller carries on with its fallback.
    static void reportAssertion(const char* where);
};

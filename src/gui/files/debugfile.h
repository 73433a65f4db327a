#ifndef DEBUGFILE_H
#define DEBUGFILE_H

#include "KLog.h"

#include <cstdio>
#include <string>

// The game's own log, "debugfile.txt" in the preferences folder: progress lines
// ("Create MainMenu"), load notes and error notes. The first instance() of a run empties
// the file; it stays open until deleteInstance(). When it cannot be opened, writing does
// nothing.
class DebugFile : public KLogSink {
public:
    static DebugFile* instance();
    static void deleteInstance();

    DebugFile(const DebugFile&) = delete;
    DebugFile& operator=(const DebugFile&) = delete;

    // Writes text verbatim and a line feed, then flushes.
    void writeLine(const std::string& text) override;
    // One printf-style line through KLog, written as writeLine writes it.
    void writeFormat(const char* format, ...) K_PRINTF_FORMAT(2, 3);
    // Writes n ("%d"), a line feed and an empty line.
    void writeInt(int n);

    const std::string& getPath() const { return path; }

    // Writes text and a line feed to the open log, or, once the log is closed at the end of
    // shutdown, appends them to its file without emptying it.
    static void appendLine(const std::string& text);

private:
    static constexpr const char* FILE_NAME = "debugfile.txt";

    DebugFile();
    ~DebugFile() override;

    static DebugFile* pinstance;

    std::string path;
    FILE* file = nullptr;
};

#endif

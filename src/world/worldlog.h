#ifndef WORLDLOG_H
#define WORLDLOG_H

#if defined(__GNUC__)
#define WORLD_PRINTF_FORMAT(formatIndex, firstArg) \
    __attribute__((format(printf, formatIndex, firstArg)))
#else
#define WORLD_PRINTF_FORMAT(formatIndex, firstArg)
#endif

// Writes one printf-style line to the game's debug file: bad level or shape data, naming
// the record and the default used.
void worldLog(const char* format, ...) WORLD_PRINTF_FORMAT(1, 2);

#endif

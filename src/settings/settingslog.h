#ifndef SETTINGSLOG_H
#define SETTINGSLOG_H

#if defined(__GNUC__)
#define SETTINGS_PRINTF_FORMAT(formatIndex, firstArg) \
    __attribute__((format(printf, formatIndex, firstArg)))
#else
#define SETTINGS_PRINTF_FORMAT(formatIndex, firstArg)
#endif

// Writes one printf-style line to the game's debug file: bad data in a settings, level or
// shape file (naming the file or record, the item and the default used) and failed saves.
void settingsLog(const char* format, ...) SETTINGS_PRINTF_FORMAT(1, 2);

#endif

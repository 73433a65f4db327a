#ifndef KPATHTOOLS_H
#define KPATHTOOLS_H

// Helpers on file paths shared by the engine's classes; KPTK hands them on to the game.
class KPathTools {
public:
    KPathTools() = delete;

    // Puts "ipad3res_" before the last path component of name (after the last slash or
    // backslash). out holds at least strlen(name) + 10 characters.
    static void getIPad3VersionFileName(char* out, const char* name);
};

#endif

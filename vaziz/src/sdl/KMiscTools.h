#ifndef KMISCTOOLS_H
#define KMISCTOOLS_H

#include "KObjectBase.h"

#include <cstdint>
#include <string>

class KWindow;
class KWindowSDL;

using KFolderCallback = bool (*)(const char* name, bool isFolder, void* user);

// Static platform services. Returned text lives in shared buffers that the next call of the
// same kind overwrites: copy it before calling again.
class KMiscTools : public KObjectBase {
public:
    KMiscTools() = default;
    ~KMiscTools() override;

    // Once per process: the base folder and the resource layer. Later calls do nothing.
    // Also arranges for cleanup() to run at process exit.
    static void initMiscTools();
    // Releases the TrueType library and the resource archives. Safe to call repeatedly.
    static void cleanup();

    // Turns every backslash into a slash in place; returns the length.
    static size_t cleanPath(char* path);
    // Base folder + name (backslashes become slashes), at most 1023 characters.
    static const char* makeFilePath(const char* name);
    // The data folder as SDL reports it, ending with a separator; empty when unknown.
    static const std::string& getBasePath();
    static const char* getGameFolder();
    static const char* getPreferencesFolder();
    // SDL's preference folder for the two names, created with every missing level.
    static const char* sdlCreateAndGetGamePreferencesFolder(const char* org, const char* app);
    // The game window's renderer name, or "RendererNA".
    static const char* sdlGetRendererName();
    static const char* getUserName();
    static const char* getOSVersion();
    static bool probablyInEurope();

    // Milliseconds since SDL started.
    static uint64_t getMilliseconds();
    static void incrementMillisecondsBySeconds(float seconds);
    // Whole seconds since 1970-01-01 00:00 UTC.
    static long getAbsoluteSeconds();
    // Busy wait of ms milliseconds, pumping the game window's events when asked.
    static void pause(long ms, bool pumpEvents);
    static void launchURL(const char* url, bool = false);
    // Shown only while a game window is registered.
    static void messageBox(const char* title, const char* text);
    // Calls back for every file and folder ("." and ".." included) of path; nothing when the
    // folder cannot be opened. The callback's result does not stop the listing.
    static void enumerateFolder(const char* path, KFolderCallback callback, void* user);
    // Registered by the game window when it opens, cleared (null) when it closes.
    static void setKWindow(KWindowSDL* window);
    static KWindow* getKWindow();

    static short flipShort(short value) { return value; }
    static long flipLong(long value) { return value; }
    static int32_t flipInt32(int32_t value) { return value; }
    static float flipFloat(float value) { return value; }
    static double flipDouble(double value) { return value; }
    static void flurryLogEvent(const std::string&) {}
    static void flurryLogEvent(const std::string&, const std::string&, const std::string&) {}

    // Platform services this engine leaves out: each logs its stub line.
    static const char* getUserFolder(); // the base folder
    static bool createDirectory(const char* path);
    static bool fileExists(const char* path);
    static long alertBox(const char* title, const char* text, const char* button1,
                         const char* button2);
    static long getYear();
    static long utf8ToWideChar(wchar_t* out, const char* text, unsigned long size);
    static void initMillisecond();
    static void setFileSource(bool);
    static void launchFile(const char* path, bool);
    static void signalUser();
    static void playBackgroundMusic(const char* path, long, bool, bool);
    static void setBackgroundMusicVolume(long volume);
    static void stopBackgroundMusic();
};

#endif

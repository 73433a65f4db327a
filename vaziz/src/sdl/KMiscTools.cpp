/*
 * Platform services for the SDL build: base and file paths, the preferences folder, the renderer
 * name, time, pauses, URLs, message boxes and folder listing, with many other calls only logging a
 * stub line. initMiscTools runs once and registers cleanup at exit, and setKWindow hands over the
 * window that the renderer name, event pumping and message boxes need. makeFilePath,
 * sdlCreateAndGetGamePreferencesFolder and sdlGetRendererName return one shared buffer, so each
 * call overwrites the text an earlier one returned.
 */
#include "KMiscTools.h"

#include "KLog.h"
#include "KMiscToolsHelperMac.h"
#include "KResource.h"
#include "KTrueText.h"
#include "KWindowSDL.h"

#include <SDL.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t PATH_BUFFER_SIZE = 1024;
// 1023 characters at most, leaving room for the terminator.
constexpr size_t MAX_PATH_LENGTH = PATH_BUFFER_SIZE - 1;
constexpr const char RENDERER_UNKNOWN[] = "RendererNA";

// Makes initMiscTools a no-op after its first call.
bool g_bToolsInitialized = false;
std::string stringBasePath;
char g_szPathBuffer[PATH_BUFFER_SIZE];
KWindowSDL* gameWindow = nullptr; // handed to setKWindow
int64_t g_millisecondsElapsed = 0;

// Copies text into the shared buffer when it fits; otherwise reports `where` and leaves the
// buffer as it was.
bool copyToPathBuffer(const char* text, const char* where)
{
    // Texts of 1023 characters or more are refused.
    if (std::strlen(text) >= MAX_PATH_LENGTH) {
        KLog::reportAssertion(where);
        return false;
    }
    std::strcpy(g_szPathBuffer, text);
    return true;
}

bool isFolderEntry(const std::string& folder, const dirent& entry, bool& isFolder)
{
    // The kind in the listing decides when it is given; links, devices and other known kinds are
    // skipped.
    if (entry.d_type == DT_DIR || entry.d_type == DT_REG) {
        isFolder = entry.d_type == DT_DIR;
        return true;
    }
    if (entry.d_type != DT_UNKNOWN)
        return false;
    // Some file systems do not report the kind in the listing.
    struct stat info {};
    // A failed stat skips the entry; stat follows a link, so a link to a folder counts as a folder
    // here.
    if (::stat((folder + "/" + entry.d_name).c_str(), &info) != 0)
        return false;
    isFolder = S_ISDIR(info.st_mode);
    return isFolder || S_ISREG(info.st_mode);
}

} // namespace

KMiscTools::~KMiscTools() = default;

void KMiscTools::initMiscTools()
{
    if (g_bToolsInitialized)
        return;
    g_bToolsInitialized = true;
    if (char* base = SDL_GetBasePath()) {
        stringBasePath = base;
        // Slashes are made uniform once here, so makeFilePath converts only the appended name.
        std::replace(stringBasePath.begin(), stringBasePath.end(), '\\', '/');
        SDL_free(base);
    }
    KResource::initialize();
    KMiscToolsHelperMac::initMiscTools();
    // Registered now, after every static object exists, so that the exit-time cleanup runs
    // before any of them (the resource and font lists among them) is destroyed.
    std::atexit(cleanup);
}

void KMiscTools::cleanup()
{
    KTrueText::cleanup();
    KResource::cleanup();
}

size_t KMiscTools::cleanPath(char* path)
{
    size_t length = 0;
    // Works in place: a\b becomes a/b, and 3 is returned.
    for (; path[length] != '\0'; ++length) {
        if (path[length] == '\\')
            path[length] = '/';
    }
    return length;
}

const char* KMiscTools::makeFilePath(const char* name)
{
    std::string path = stringBasePath + name;
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(stringBasePath.size()), path.end(),
                 '\\', '/');
    // A path of 1023 characters or more is reported and cut to 1023, which with its terminator
    // fills the 1024-byte buffer.
    if (path.size() >= MAX_PATH_LENGTH) {
        KLog::reportAssertion("makeFilePath");
        path.resize(MAX_PATH_LENGTH);
    }
    std::memcpy(g_szPathBuffer, path.c_str(), path.size() + 1);
    return g_szPathBuffer;
}

const std::string& KMiscTools::getBasePath()
{
    return stringBasePath;
}

const char* KMiscTools::getGameFolder()
{
    return "";
}

const char* KMiscTools::getPreferencesFolder()
{
    return KMiscToolsHelperMac::getPreferencesFolder();
}

const char* KMiscTools::sdlCreateAndGetGamePreferencesFolder(const char* org, const char* app)
{
    // SDL creates the folder when it is missing; the returned string is freed below after copying.
    char* path = SDL_GetPrefPath(org, app);
    if (!path) {
        KLog::logMessage("SDL_GetPrefPath failed: %s", SDL_GetError());
        // On failure the caller gets an empty string.
        g_szPathBuffer[0] = '\0';
        return g_szPathBuffer;
    }
    copyToPathBuffer(path, "sdlCreateAndGetGamePreferencesFolder");
    SDL_free(path);
    return g_szPathBuffer;
}

const char* KMiscTools::sdlGetRendererName()
{
    // The default is written first, so a missing window or renderer, a failed query or a name too
    // long to copy all answer RendererNA.
    std::strcpy(g_szPathBuffer, RENDERER_UNKNOWN);
    SDL_RendererInfo info;
    if (gameWindow && gameWindow->getSDLRenderer() &&
        SDL_GetRendererInfo(gameWindow->getSDLRenderer(), &info) == 0 && info.name)
        copyToPathBuffer(info.name, "sdlGetRendererName");
    return g_szPathBuffer;
}

const char* KMiscTools::getUserName()
{
    return "";
}

const char* KMiscTools::getOSVersion()
{
    return "";
}

bool KMiscTools::probablyInEurope()
{
    return false;
}

uint64_t KMiscTools::getMilliseconds()
{
    return SDL_GetTicks();
}

void KMiscTools::incrementMillisecondsBySeconds(float seconds)
{
    // Rounds half up for positive values: 0.0166 s becomes 17 ms.
    g_millisecondsElapsed += static_cast<int64_t>(seconds * 1000.0f + 0.5f);
}

long KMiscTools::getAbsoluteSeconds()
{
    using namespace std::chrono;
    // Whole seconds since the epoch; the division drops the remainder.
    const auto micro = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return static_cast<long>(micro.count() / 1000000);
}

void KMiscTools::pause(long ms, bool pumpEvents)
{
    const uint32_t start = SDL_GetTicks();
    // Spins without sleeping, and pumps the window's events on each turn when asked to.
    for (;;) {
        const int64_t elapsed = static_cast<int64_t>(SDL_GetTicks()) - start;
        if (pumpEvents && elapsed >= 0 && gameWindow)
            gameWindow->processEvents();
        // A negative elapsed time, which appears when the 32-bit tick count wraps, ends the wait;
        // ms of 0 or below returns after one turn.
        if (elapsed >= ms || elapsed < 0)
            return;
    }
}

// The second argument is ignored.
void KMiscTools::launchURL(const char* url, bool)
{
    // SDL hands the address to the desktop's opener as one argument, never through a shell.
    if (SDL_OpenURL(url) != 0)
        KLog::logMessage("SDL_OpenURL failed: %s", SDL_GetError());
}

void KMiscTools::messageBox(const char* title, const char* text)
{
    // Shown only once setKWindow has given a window, and with no parent window.
    if (gameWindow)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, nullptr);
}

void KMiscTools::enumerateFolder(const char* path, KFolderCallback callback, void* user)
{
    DIR* folder = opendir(path);
    // A folder that cannot be opened calls back nothing.
    if (!folder)
        return;
    const std::string folderPath(path);
    while (const dirent* entry = readdir(folder)) {
        bool isFolder = false;
        // Only folders and regular files are reported, in the order readdir returns them.
        if (isFolderEntry(folderPath, *entry, isFolder))
            callback(entry->d_name, isFolder, user);
    }
    closedir(folder);
}

void KMiscTools::setKWindow(KWindowSDL* window)
{
    // Only the pointer is kept; nothing here opens or closes the window.
    gameWindow = window;
}

KWindow* KMiscTools::getKWindow()
{
    return gameWindow;
}

const char* KMiscTools::getUserFolder()
{
    KLog::logStub("KMiscTools::getUserFolder");
    KLog::reportAssertion("getUserFolder");
    // After logging, answers the base path itself through the shared buffer.
    return makeFilePath("");
}

bool KMiscTools::createDirectory(const char*)
{
    KLog::logStub("KMiscTools::createDirectory");
    KLog::reportAssertion("createDirectory");
    return false;
}

bool KMiscTools::fileExists(const char*)
{
    // Answers false for every name.
    KLog::logStub("KMiscTools::fileExists");
    return false;
}

long KMiscTools::alertBox(const char*, const char*, const char*, const char*)
{
    KLog::logStub("KMiscTools::alertBox");
    return 0;
}

long KMiscTools::getYear()
{
    KLog::logStub("KMiscTools::getYear");
    return 0;
}

long KMiscTools::utf8ToWideChar(wchar_t*, const char*, unsigned long)
{
    KLog::logStub("KMiscTools::utf8ToWideChar");
    return 0;
}

void KMiscTools::initMillisecond()
{
    KLog::logStub("KMiscTools::initMillisecond");
}

void KMiscTools::setFileSource(bool)
{
    KLog::logStub("KMiscTools::setFileSource");
}

void KMiscTools::launchFile(const char*, bool)
{
    KLog::logStub("KMiscTools::launchFile");
}

void KMiscTools::signalUser()
{
    KLog::logStub("KMiscTools::signalUser");
}

// The music calls only log; no music plays.
void KMiscTools::playBackgroundMusic(const char*, long, bool, bool)
{
    KLog::logStub("KMiscTools::playBackgroundMusic");
}

void KMiscTools::setBackgroundMusicVolume(long)
{
    KLog::logStub("KMiscTools::setBackgroundMusicVolume");
}

void KMiscTools::stopBackgroundMusic()
{
    KLog::logStub("KMiscTools::stopBackgroundMusic");
}

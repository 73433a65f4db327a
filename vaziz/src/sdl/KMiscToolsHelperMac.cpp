#include "KMiscToolsHelperMac.h"

#include "KLog.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace {

constexpr size_t PATH_BUFFER_SIZE = 1024;

bool g_bToolsInitialized = false;
char g_szPathBuffer[PATH_BUFFER_SIZE];

} // namespace

void KMiscToolsHelperMac::initMiscTools()
{
    if (g_bToolsInitialized)
        return;
    g_bToolsInitialized = true;
    g_szPathBuffer[0] = '\0';
}

const char* KMiscToolsHelperMac::getPreferencesFolder()
{
    // SDL_GetPrefPath creates every missing level of <data home>/<game folder>/ and returns
    // it with a trailing separator; the caller wants the data home itself, the folder that
    // holds the game's own.
    char* gameFolder = SDL_GetPrefPath("", GAME_FOLDER_NAME);
    if (!gameFolder) {
        KLog::logMessage("No preferences folder: %s", SDL_GetError());
        g_szPathBuffer[0] = '\0';
        return g_szPathBuffer;
    }
    std::string home(gameFolder);
    SDL_free(gameFolder);
    const std::string suffix = std::string("/") + GAME_FOLDER_NAME + "/";
    if (home.size() >= suffix.size() &&
        home.compare(home.size() - suffix.size(), suffix.size(), suffix) == 0)
        home.resize(home.size() - suffix.size());
    if (home.size() >= PATH_BUFFER_SIZE)
        home.resize(PATH_BUFFER_SIZE - 1);
    std::memcpy(g_szPathBuffer, home.c_str(), home.size() + 1);
    return g_szPathBuffer;
}

/*
 * Opens, loads, stats and lists resource files by asking each registered archive in the order it
 * was added, then falling back to the file system through one direct archive created on first use.
 * Before an archive sees a path, the game folder and one separator after it are stripped,
 * backslashes become slashes, and the text is cut to 1023 characters. The file system gets the
 * whole path with slashes instead. The archive list, the direct archive and the logging switch are
 * globals shared by every KResource object. cleanup deletes all of them.
 */
#include "KResource.h"

#include "KLog.h"
#include "KMiscTools.h"
#include "KResourceDirect.h"
#include "KResourceTar.h"
#include "KResourceZip.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Longer paths are cut to this many characters before any lookup.
constexpr size_t MAX_PATH_LENGTH = 1023;

// Holds the archives in search order and owns them; cleanup deletes them.
KList<KResourceArchive> g_lArchives;
KResourceArchiveDirect* g_lpArchiveDirect = nullptr;
bool g_bEnableLogging = false;

// Created on first use as well, so that lookups work before the tools are initialised.
KResourceArchiveDirect* directArchive()
{
    if (!g_lpArchiveDirect)
        g_lpArchiveDirect = new KResourceArchiveDirect();
    return g_lpArchiveDirect;
}

std::string withSlashes(std::string path)
{
    // The cut happens before the slash conversion, so a path keeps its first 1023 characters only.
    if (path.size() > MAX_PATH_LENGTH)
        path.resize(MAX_PATH_LENGTH);
    // Archives and fopen both get forward slashes, so callers may use either separator.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The name a path has inside an archive: without the game folder and one separator after it.
std::string archiveName(const char* path)
{
    const char* rest = path;
    const char* gameFolder = KMiscTools::getGameFolder();
    // With no game folder the prefix is empty and always matches, so only a leading '/', '\\' or
    // ':' is dropped.
    const size_t folderLength = gameFolder ? strlen(gameFolder) : 0;
    // The folder is compared without regard to case: with the folder "/g/game",
    // "/g/GAME\\gfx\\a.png" becomes "gfx/a.png".
    if (strncasecmp(rest, gameFolder ? gameFolder : "", folderLength) == 0) {
        rest += folderLength;
        if (*rest == '/' || *rest == '\\' || *rest == ':')
            ++rest;
    }
    return withSlashes(rest);
}

// Asks each registered archive in order until ask returns true.
template <typename Ask>
bool askArchives(const char* path, Ask ask)
{
    // Without archives the archive name is not even computed.
    if (g_lArchives.getCount() == 0)
        return false;
    // The name is computed once and shared by every archive asked.
    const std::string name = archiveName(path);
    for (KResourceArchive* archive = g_lArchives.getHead(); archive;
         archive = static_cast<KResourceArchive*>(archive->next)) {
        if (ask(archive, name.c_str()))
            return true;
    }
    return false;
}

void logOpen(const char* format, const char* path)
{
    if (g_bEnableLogging)
        KLog::logMessage(format, path);
}

void logLookup(bool inArchive, bool found, const char* path)
{
    if (!found)
        logOpen("Resource: failed to open '%s'", path);
    else if (inArchive)
        logOpen("Resource: opened '%s' (archive)", path);
    else
        logOpen("Resource: opened '%s' (filesystem)", path);
}

} // namespace

KResourceResult KResourceArchive::addArchive(const char* path, long flags, const char* password)
{
    return KResource::addArchive(path, flags, password);
}

KResource::~KResource()
{
    close();
}

KResourceResult KResource::open(const char* path, KResourceMode mode)
{
    // A failed open leaves the object closed rather than keeping the file that was open before.
    close();
    if (mode != K_RES_READ)
        return K_RES_UNSUPPORTED;
    // Each archive that fails sets lpFile back to null, so a null lpFile after the loop means no
    // archive had the name.
    const bool inArchive = askArchives(path, [this](KResourceArchive* archive, const char* name) {
        lpFile = archive->openFile(name);
        return lpFile != nullptr;
    });
    if (!inArchive)
        lpFile = directArchive()->openFile(withSlashes(path).c_str());
    logLookup(inArchive, lpFile != nullptr, path);
    return lpFile ? K_RES_OK : K_RES_OPENFAILED;
}

KResourceResult KResource::read(void* buffer, unsigned long count)
{
    return lpFile ? lpFile->read(buffer, count) : K_RES_NOTOPEN;
}

KResourceResult KResource::seek(KResourceWhence whence, int offset)
{
    return lpFile ? lpFile->seek(whence, offset) : K_RES_NOTOPEN;
}

KResourceResult KResource::tell(int& position)
{
    return lpFile ? lpFile->tell(position) : K_RES_NOTOPEN;
}

void KResource::close()
{
    delete lpFile;
    lpFile = nullptr;
}

void KResource::initialize()
{
    directArchive();
}

void KResource::cleanup()
{
    // Pops the head until the list is empty, deleting each archive.
    while (KResourceArchive* archive = g_lArchives.getHead()) {
        g_lArchives.remove(archive);
        delete archive;
    }
    delete g_lpArchiveDirect;
    // Cleared so that a later directArchive() call creates a new one.
    g_lpArchiveDirect = nullptr;
}

KResourceResult KResource::addArchive(const char* path, long flags, const char* password)
{
    // Zip is tried first. The tar archive returns K_RES_OK for any file it can open, so
    // K_RES_ARCHIVEMISSING comes only when the file cannot be opened at all.
    KResourceArchive* archive = new KResourceArchiveZip();
    if (archive->openArchive(path, flags, password) != K_RES_OK) {
        delete archive;
        archive = new KResourceArchiveTar();
        if (archive->openArchive(path, flags, password) != K_RES_OK) {
            delete archive;
            if (!(flags & K_RES_ARCHIVE_QUIET))
                KLog::logMessage("Resource: missing archive '%s'", path);
            return K_RES_ARCHIVEMISSING;
        }
    }
    // Added at the tail, so it is searched after every archive added before it.
    g_lArchives.addToTail(archive);
    return K_RES_OK;
}

void KResource::logOpens(bool enable)
{
    g_bEnableLogging = enable;
}

bool KResource::loadResource(const char* path, unsigned char*& data, unsigned long& size)
{
    const bool inArchive = askArchives(path, [&data, &size](KResourceArchive* archive, const char* name) {
        return archive->loadFile(name, data, size);
    });
    // The file system is asked only when no archive loaded the file.
    const bool found = inArchive || directArchive()->loadFile(withSlashes(path).c_str(), data, size);
    logLookup(inArchive, found, path);
    return found;
}

bool KResource::stat(const char* path, KResourceStat* stat)
{
    return askArchives(path, [stat](KResourceArchive* archive, const char* name) {
               return archive->statFile(name, stat);
           })
        || directArchive()->statFile(withSlashes(path).c_str(), stat);
}

bool KResource::enumerateFolderInArchives(const char* folder, KResourceEnumerateCallback callback, void* user)
{
    bool completed = true;
    // The lambda returns true once an archive's listing was stopped by the callback, which ends
    // the walk. Otherwise every archive lists its folder. With no archives the result is true.
    askArchives(folder, [&completed, callback, user](KResourceArchive* archive, const char* name) {
        completed = archive->enumerateFolder(name, callback, user);
        return !completed;
    });
    return completed;
}

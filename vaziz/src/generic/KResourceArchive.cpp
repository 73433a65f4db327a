/*
 * Holds the parts shared by the archive kinds: where a seek lands, the zero-filling of reads that
 * start before an entry, the log line for an added archive and the rule for which entries a folder
 * listing reports.
 */
#include "KResourceArchive.h"

#include "KLog.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

KResourceFile::~KResourceFile() = default;

// No bounds are applied. For example, position 10 with K_RES_CURRENT and -20 gives -10, which
// later reads treat as lying before the start.
int64_t KResourceFile::seekTarget(KResourceWhence whence, int offset, int64_t position, int64_t size)
{
    switch (whence) {
    case K_RES_CURRENT:
        return position + offset;
    case K_RES_END:
        return size + offset;
    case K_RES_BEGIN:
        break;
    }
    // Any other whence value is handled like K_RES_BEGIN.
    return offset;
}
KResourceFileInArchive::KResourceFileInArchive(int64_t size)
    : entrySize(size)
{
}

KResourceResult KResourceFileInArchive::seek(KResourceWhence whence, int offset)
{
    readPosition = seekTarget(whence, offset, readPosition, entrySize);
    return K_RES_OK;
}

KResourceResult KResourceFileInArchive::tell(int& position)
{
    // The 64-bit position is cut down to int.
    position = static_cast<int>(readPosition);
    return K_RES_OK;
}

// Example: at position -5, a read of 8 zeroes 5 bytes and sets position to 0, so the other 3 bytes
// come from the entry's start.
int64_t KResourceFileInArchive::zeroBeforeStart(unsigned char* out, int64_t requested, int64_t& position) const
{
    position = readPosition;
    if (position >= 0)
        return 0;
    // Never more zeros than the buffer holds, however far before the start we are.
    const int64_t zeros = std::min(-position, requested);
    memset(out, 0, zeros);
    position = 0;
    return zeros;
}

KResourceArchive::~KResourceArchive() = default;

void KResourceArchive::logArchiveAdded(const char* path, long count)
{
    KLog::logMessage("Resource: added archive '%s' with %ld %s", path, count, count == 1 ? "entry" : "entries");
}

bool KResourceArchive::reportChild(const char* folder, const char* entryName, bool isFolder,
                                   KResourceEnumerateCallback callback, void* user)
{
    // No separator is required after the folder text: "gfx" also lists "gfxtra.png" as "tra.png".
    const size_t folderLength = strlen(folder);
    // The match ignores case, like every archive lookup.
    if (strncasecmp(entryName, folder, folderLength) != 0)
        return true;
    const char* rest = entryName + folderLength;
    // Slashes between the folder text and the rest are skipped, so "gfx" and "gfx/" list the same
    // children.
    while (*rest == '/')
        ++rest;
    // The folder's own entry, such as "gfx/" when listing "gfx", is not reported.
    if (*rest == 0)
        return true;
    const char* slash = strchr(rest, '/');
    // A slash is allowed only as the last character: with the folder "gfx", "gfx/ui/" is reported
    // as "ui/" but "gfx/ui/a.png" is not.
    if (slash && slash[1] != 0)
        return true;
    return callback(rest, isFolder, user);
}

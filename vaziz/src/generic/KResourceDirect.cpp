/*
 * Presents the file system through the archive interface using stdio and stat. An open file wraps
 * a FILE* that it closes when destroyed. loadFile reads a whole regular file into a new array, and
 * the listing and archive-opening methods do nothing.
 */
#include "KResourceDirect.h"

#include <new>
#include <sys/stat.h>

namespace {

// Maps the engine's seek origins to stdio's. Any other value means SEEK_SET.
int whenceOf(KResourceWhence whence)
{
    switch (whence) {
    case K_RES_CURRENT:
        return SEEK_CUR;
    case K_RES_END:
        return SEEK_END;
    case K_RES_BEGIN:
        break;
    }
    return SEEK_SET;
}

} // namespace

KResourceFileDirect::KResourceFileDirect(FILE* file)
    : file(file)
{
}

KResourceFileDirect::~KResourceFileDirect()
{
    fclose(file);
}

KResourceResult KResourceFileDirect::seek(KResourceWhence whence, int offset)
{
    // The int offset is widened to long for fseek.
    return fseek(file, offset, whenceOf(whence)) == 0 ? K_RES_OK : K_RES_IOERROR;
}

KResourceResult KResourceFileDirect::tell(int& position)
{
    const long where = ftell(file);
    if (where < 0)
        return K_RES_IOERROR;
    // The long position is cut down to int.
    position = static_cast<int>(where);
    return K_RES_OK;
}

KResourceResult KResourceFileDirect::read(void* buffer, unsigned long count)
{
    // A short read, including one that reaches the end of the file, is reported as K_RES_IOERROR.
    return fread(buffer, 1, count, file) == count ? K_RES_OK : K_RES_IOERROR;
}

KResourceResult KResourceArchiveDirect::openArchive(const char*, long, const char*)
{
    // Returns K_RES_NOTOPEN, so the file system is never registered as an archive.
    return K_RES_NOTOPEN;
}

bool KResourceArchiveDirect::enumerateFolder(const char*, KResourceEnumerateCallback, void*)
{
    // Returns true, as if the callback never stopped the listing.
    return true;
}

bool KResourceArchiveDirect::statFile(const char* name, KResourceStat* stat)
{
    struct stat info;
    if (::stat(name, &info) != 0)
        return false;
    stat->bIsFolder = S_ISDIR(info.st_mode);
    stat->bIsInArchive = false;
    stat->nModTime = info.st_mtime;
    stat->nSize = info.st_size;
    return true;
}

KResourceFile* KResourceArchiveDirect::openFile(const char* name)
{
    FILE* file = fopen(name, "rb");
    return file ? new KResourceFileDirect(file) : nullptr;
}

bool KResourceArchiveDirect::loadFile(const char* name, unsigned char*& data, unsigned long& size)
{
    FILE* file = fopen(name, "rb");
    if (!file)
        return false;
    // Only regular files: the end of a folder is no size to allocate.
    struct stat info;
    const bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    // A failed seek or ftell leaves length at -1, so nothing is allocated.
    const long length = regular && fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
    bool loaded = false;
    if (length >= 0 && fseek(file, 0, SEEK_SET) == 0) {
        // An empty file still gets a one-byte array, so success always hands out a non-null
        // pointer with size 0. With nothrow, a failed allocation gives false instead of an
        // exception.
        unsigned char* bytes = new (std::nothrow) unsigned char[length > 0 ? length : 1];
        loaded = bytes && fread(bytes, 1, length, file) == static_cast<size_t>(length);
        if (loaded) {
            data = bytes;
            size = static_cast<unsigned long>(length);
        } else {
            // On failure, data and size keep whatever values they had before the call.
            delete[] bytes;
        }
    }
    fclose(file);
    return loaded;
}

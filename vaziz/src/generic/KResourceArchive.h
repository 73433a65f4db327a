#ifndef KRESOURCEARCHIVE_H
#define KRESOURCEARCHIVE_H

#include "KObjectListable.h"

#include <cstdint>

// What the archive kinds share with KResource: the results, the open file and the archive
// base classes.

// Results of the resource operations: 0 or one of the failure codes.
typedef long KResourceResult;
constexpr KResourceResult K_RES_OK = 0;
constexpr KResourceResult K_RES_NOTOPEN = 1000;        // no file is open
constexpr KResourceResult K_RES_UNSUPPORTED = 1001;    // open mode not supported
constexpr KResourceResult K_RES_IOERROR = 1002;        // seek, tell or read failed (short reads too)
constexpr KResourceResult K_RES_OPENFAILED = 1003;     // the file cannot be opened
constexpr KResourceResult K_RES_ARCHIVEMISSING = 1004; // the archive cannot be opened

// The only open mode; its value is the same as K_RES_NOTOPEN.
enum KResourceMode { K_RES_READ = 1000 };

enum KResourceWhence { K_RES_BEGIN = 0, K_RES_CURRENT = 1, K_RES_END = 2 };

// Bit 0 of addArchive's flags: do not log a missing archive.
constexpr long K_RES_ARCHIVE_QUIET = 1;

struct KResourceStat {
    bool bIsFolder = false;
    bool bIsInArchive = false;
    int64_t nModTime = 0; // seconds since 1970
    int64_t nSize = 0;    // bytes
};

// Called once per listed name; returning false stops the listing.
typedef bool (*KResourceEnumerateCallback)(const char* name, bool isFolder, void* user);

// One open read-only file, handed out by an archive and owned by the caller.
class KResourceFile : public KObjectListable {
public:
    ~KResourceFile() override;
    virtual KResourceResult seek(KResourceWhence whence, int offset) = 0;
    virtual KResourceResult tell(int& position) = 0;
    // K_RES_OK only when exactly count bytes were read.
    virtual KResourceResult read(void* buffer, unsigned long count) = 0;

protected:
    // The position a seek in an entry of the given size moves to; not bounds-checked.
    static int64_t seekTarget(KResourceWhence whence, int offset, int64_t position, int64_t size);
};

// A file of an archive entry of a known size. Seeks move a position of the file's own, which
// may lie before the entry's start or past its end; every read moves it by the count asked for.
class KResourceFileInArchive : public KResourceFile {
public:
    KResourceResult seek(KResourceWhence whence, int offset) override;
    KResourceResult tell(int& position) override;

protected:
    explicit KResourceFileInArchive(int64_t size);
    // Zeroes the part of a read of requested bytes from the current position that lies before
    // the entry's start, never more than requested, and returns how many bytes that is;
    // position is set to where the rest of the read starts in the entry.
    int64_t zeroBeforeStart(unsigned char* out, int64_t requested, int64_t& position) const;

    int64_t entrySize;
    int64_t readPosition = 0;
};

// A place files are looked up in: the file system, a zip or a tar archive.
class KResourceArchive : public KObjectListable {
public:
    ~KResourceArchive() override;
    virtual KResourceResult openArchive(const char* path, long flags, const char* password) = 0;
    // Lists the direct children of folder (names matched by prefix, case-insensitive);
    // false when the callback stopped the listing.
    virtual bool enumerateFolder(const char* folder, KResourceEnumerateCallback callback, void* user) = 0;
    virtual bool statFile(const char* name, KResourceStat* stat) = 0;
    // A new file owned by the caller, or null. A file must be closed before its archive goes.
    virtual KResourceFile* openFile(const char* name) = 0;
    // On success data is a new array of size bytes that the caller releases with delete[].
    virtual bool loadFile(const char* name, unsigned char*& data, unsigned long& size) = 0;

    // Same as KResource::addArchive.
    static KResourceResult addArchive(const char* path, long flags = 0, const char* password = nullptr);

protected:
    // The listing rule of the archives: reports entryName when it starts with folder and, after
    // any slashes, names a direct child. False when the callback asked to stop.
    static bool reportChild(const char* folder, const char* entryName, bool isFolder,
                            KResourceEnumerateCallback callback, void* user);
    // reportChild for each entry (a listable with name and bIsFolder) in the list's order.
    template <typename Entry>
    static bool reportEntries(const KList<Entry>& entries, const char* folder, KResourceEnumerateCallback callback,
                              void* user)
    {
        for (Entry* entry = entries.getHead(); entry; entry = static_cast<Entry*>(entry->_lpNext)) {
            if (!reportChild(folder, entry->name.c_str(), entry->bIsFolder, callback, user))
                return false;
        }
        return true;
    }
    // Removes and deletes every entry of the list.
    template <typename Entry>
    static void deleteEntries(KList<Entry>& entries)
    {
        while (Entry* entry = entries.getHead()) {
            entries.remove(entry);
            delete entry;
        }
    }
    // Logs an opened archive with its number of entries.
    static void logArchiveAdded(const char* path, long count);
};

#endif

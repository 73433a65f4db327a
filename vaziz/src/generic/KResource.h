#ifndef KRESOURCE_H
#define KRESOURCE_H

#include "KResourceArchive.h"

// Read-only access to a resource file. Registered archives are searched, in the order they
// were added, before the file system. Main thread only.
class KResource : public KObjectBase {
public:
    KResource() = default;
    ~KResource() override;
    KResource(const KResource&) = delete;
    KResource& operator=(const KResource&) = delete;

    // Closes any open file first. K_RES_UNSUPPORTED for a mode other than K_RES_READ,
    // K_RES_OPENFAILED when no archive and no file has the path.
    KResourceResult open(const char* path, KResourceMode mode = K_RES_READ);
    // K_RES_NOTOPEN when no file is open, else the open file's result.
    KResourceResult read(void* buffer, unsigned long count);
    KResourceResult seek(KResourceWhence whence, int offset);
    KResourceResult tell(int& position);
    void close();

    // Creates the file-system archive; cleanup deletes every archive.
    static void initialize();
    static void cleanup();
    // Registers a zip or tar archive at the end of the search order: K_RES_OK or
    // K_RES_ARCHIVEMISSING (logged unless flags has K_RES_ARCHIVE_QUIET).
    static KResourceResult addArchive(const char* path, long flags = 0, const char* password = nullptr);
    static void logOpens(bool enable);
    // A whole file in a new array (release with delete[]); true on success.
    static bool loadResource(const char* path, unsigned char*& data, unsigned long& size);
    static bool stat(const char* path, KResourceStat* stat);
    // Lists a folder of the registered archives only (never the file system).
    static bool enumerateFolderInArchives(const char* folder, KResourceEnumerateCallback callback, void* user);

private:
    KResourceFile* lpFile = nullptr;
};

#endif

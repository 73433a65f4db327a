#ifndef KRESOURCEDIRECT_H
#define KRESOURCEDIRECT_H

#include "KResourceArchive.h"

#include <cstdio>

// A file of the file system, opened for binary reading and closed by the destructor.
class KResourceFileDirect : public KResourceFile {
public:
    explicit KResourceFileDirect(FILE* file);
    ~KResourceFileDirect() override;
    KResourceFileDirect(const KResourceFileDirect&) = delete;
    KResourceFileDirect& operator=(const KResourceFileDirect&) = delete;

    KResourceResult seek(KResourceWhence whence, int offset) override;
    KResourceResult tell(int& position) override;
    KResourceResult read(void* buffer, unsigned long count) override;

private:
    FILE* file;
};

// The file system seen as an archive: the last place every lookup goes.
class KResourceArchiveDirect : public KResourceArchive {
public:
    // The file system is always there; it is never opened as an archive.
    KResourceResult openArchive(const char* path, long flags, const char* password) override;
    // Lists nothing: folders of the file system are listed by KMiscTools::enumerateFolder.
    bool enumerateFolder(const char* folder, KResourceEnumerateCallback callback, void* user) override;
    bool statFile(const char* name, KResourceStat* stat) override;
    KResourceFile* openFile(const char* name) override;
    bool loadFile(const char* name, unsigned char*& data, unsigned long& size) override;
};

#endif

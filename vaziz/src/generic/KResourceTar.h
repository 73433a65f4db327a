#ifndef KRESOURCETAR_H
#define KRESOURCETAR_H

#include "KResourceArchive.h"

#include <cstdio>
#include <string>

// One entry of a tar archive, read from the file the archive keeps open.
class KResourceFileTar : public KResourceFileInArchive {
public:
    // archive stays owned by the archive object and must outlive this file.
    KResourceFileTar(FILE* archive, int64_t offset, int64_t size);

    // Bytes before the entry's start read as zeros; K_RES_IOERROR unless count bytes were
    // produced (the unread part of the buffer is left as it was).
    KResourceResult read(void* buffer, unsigned long count) override;

private:
    FILE* archiveFile;
    int64_t dataOffset;
};

class KTarEntry : public KObjectListable {
public:
    std::string name;
    int64_t nOffset = 0; // of the data in the archive
    int64_t nSize = 0;
    int64_t nModTime = 0;
    bool bIsFolder = false;
};

// A ustar archive with GNU long names. Names are matched without regard to case.
class KResourceArchiveTar : public KResourceArchive {
public:
    KResourceArchiveTar() = default;
    ~KResourceArchiveTar() override;
    KResourceArchiveTar(const KResourceArchiveTar&) = delete;
    KResourceArchiveTar& operator=(const KResourceArchiveTar&) = delete;

    // K_RES_OK or K_RES_OPENFAILED; flags and password are not used.
    KResourceResult openArchive(const char* path, long flags, const char* password) override;
    bool enumerateFolder(const char* folder, KResourceEnumerateCallback callback, void* user) override;
    bool statFile(const char* name, KResourceStat* stat) override;
    KResourceFile* openFile(const char* name) override;
    bool loadFile(const char* name, unsigned char*& data, unsigned long& size) override;

private:
    void release();
    void scanHeaders(const char* path);
    KTarEntry* findEntry(const char* name, bool filesOnly) const;

    FILE* tarFile = nullptr;
    int64_t fileSize = 0;
    KList<KTarEntry> entries;
};

#endif

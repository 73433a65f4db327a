#ifndef KRESOURCEZIP_H
#define KRESOURCEZIP_H

#include "KResourceArchive.h"

#include <memory>
#include <string>

// An in-memory copy of one zip entry.
class KResourceFileZip : public KResourceFileInArchive {
public:
    KResourceFileZip(std::unique_ptr<unsigned char[]> data, int64_t size);

    // Bytes past the end read as zeros; K_RES_IOERROR only when the position was already at
    // or past the end with bytes asked for.
    KResourceResult read(void* buffer, unsigned long count) override;

private:
    std::unique_ptr<unsigned char[]> data;
};

// One entry of a zip's central directory: enough to find and date it again.
class KResourceArchiveZipEntry : public KObjectListable {
public:
    std::string name;
    bool bIsFolder = false;           // the name ends with "/"
    unsigned long nDosDate = 0;
    unsigned long nUncompressedSize = 0;
    unsigned long nPosInDirectory = 0; // minizip's unz_file_pos
    unsigned long nNumOfFile = 0;
};

// A zip archive read through minizip. Names are matched without regard to case.
class KResourceArchiveZip : public KResourceArchive {
public:
    KResourceArchiveZip() = default;
    ~KResourceArchiveZip() override;
    KResourceArchiveZip(const KResourceArchiveZip&) = delete;
    KResourceArchiveZip& operator=(const KResourceArchiveZip&) = delete;

    // K_RES_OK or K_RES_ARCHIVEMISSING; the password (if any) decrypts every entry.
    KResourceResult openArchive(const char* path, long flags, const char* password) override;
    bool enumerateFolder(const char* folder, KResourceEnumerateCallback callback, void* user) override;
    bool statFile(const char* name, KResourceStat* stat) override;
    KResourceFile* openFile(const char* name) override;
    bool loadFile(const char* name, unsigned char*& data, unsigned long& size) override;

private:
    void release();
    KResourceArchiveZipEntry* findEntry(const char* name, bool filesOnly) const;
    // The entry's bytes, or null when it cannot be read whole.
    std::unique_ptr<unsigned char[]> readEntry(const KResourceArchiveZipEntry& entry);

    void* unzipHandle = nullptr; // minizip's unzFile
    std::string archivePassword;
    KList<KResourceArchiveZipEntry> entries;
};

#endif

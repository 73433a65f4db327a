/*
 * Reads zip archives through minizip. openArchive walks the central directory once and stores each
 * entry's name, size, DOS date and directory position, so later lookups can jump straight back to
 * an entry. openFile and loadFile decompress a whole entry into memory through readEntry;
 * KResourceFileZip then serves reads from that buffer. The handle is shared by all entries and has
 * one current file at a time, so entries are decompressed one after another, and every entry uses
 * the stored password.
 */
#include "KResourceZip.h"

#include "KLog.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>
#include <strings.h>

namespace {

constexpr size_t MAX_NAME_LENGTH = 1023;
// Passwords longer than this are cut.
constexpr size_t MAX_PASSWORD_LENGTH = 255;
// The first buffer is 64 KiB; each later one doubles the last, up to the declared size.
constexpr unsigned long FIRST_READ_SIZE = 1ul << 16;

// A DOS date and time as seconds since 1970, in local time.
int64_t timeFromDosDate(unsigned long date)
{
    struct tm when = {};
    // DOS stores seconds in 2-second units in bits 0 to 4. (date*2)&62 is twice those bits, so a
    // stored 7 gives 14 seconds.
    when.tm_sec = static_cast<int>((date * 2) & 62);
    when.tm_min = static_cast<int>((date >> 5) & 63);
    when.tm_hour = static_cast<int>((date >> 11) & 31);
    when.tm_mday = static_cast<int>((date >> 16) & 31);
    // Months are stored 1 to 12 but struct tm counts from 0. Years count from 1980, so adding 80
    // gives years since 1900.
    when.tm_mon = static_cast<int>(((date >> 21) & 15) - 1);
    when.tm_year = static_cast<int>((date >> 25) + 80);
    // With -1, mktime works out daylight saving time itself.
    when.tm_isdst = -1;
    return mktime(&when);
}

} // namespace

KResourceFileZip::KResourceFileZip(std::unique_ptr<unsigned char[]> data, int64_t size)
    : KResourceFileInArchive(size)
    , data(std::move(data))
{
}

KResourceResult KResourceFileZip::read(void* buffer, unsigned long count)
{
    unsigned char* out = static_cast<unsigned char*>(buffer);
    const int64_t requested = static_cast<int64_t>(count);
    int64_t position = 0;
    int64_t done = zeroBeforeStart(out, requested, position);
    KResourceResult result = K_RES_OK;
    // A read that starts at or past the end copies nothing. It fails when the count is not zero,
    // and the buffer is zeroed anyway.
    if (position >= entrySize) {
        if (done < requested)
            result = K_RES_IOERROR;
    } else {
        // Example: a 100-byte entry at position 90 read with count 20 copies 10 bytes, zeroes the
        // other 10 and returns K_RES_OK. The position becomes 110, so the next read of 5 fails.
        const int64_t available = std::min(entrySize - position, requested - done);
        memcpy(out + done, data.get() + position, available);
        done += available;
    }
    memset(out + done, 0, requested - done);
    readPosition += requested;
    return result;
}

KResourceArchiveZip::~KResourceArchiveZip()
{
    release();
}

void KResourceArchiveZip::release()
{
    deleteEntries(entries);
    if (unzipHandle)
        unzClose(unzipHandle);
    unzipHandle = nullptr;
    archivePassword.clear();
}

KResourceResult KResourceArchiveZip::openArchive(const char* path, long, const char* password)
{
    release();
    // A file minizip cannot open gives K_RES_ARCHIVEMISSING, which makes addArchive try tar next.
    unzipHandle = unzOpen(path);
    if (!unzipHandle)
        return K_RES_ARCHIVEMISSING;
    if (password)
        archivePassword.assign(password, strnlen(password, MAX_PASSWORD_LENGTH));

    unz_global_info globalInfo;
    // The logged count comes from the zip's global info, taken before the scan, and can be larger
    // than the number of entries stored if the scan stops early.
    if (unzGetGlobalInfo(unzipHandle, &globalInfo) == UNZ_OK) {
        logArchiveAdded(path, static_cast<long>(globalInfo.number_entry));
    } else {
        KLog::logMessage("Resource: added archive '%s'", path);
    }

    // A failing entry ends the scan; the entries read so far stay usable.
    for (int status = unzGoToFirstFile(unzipHandle); status == UNZ_OK; status = unzGoToNextFile(unzipHandle)) {
        unz_file_info info;
        char name[MAX_NAME_LENGTH + 1];
        unz_file_pos position;
        // Names longer than the 1024-byte buffer are cut by minizip, and the next line makes sure
        // the text ends.
        if (unzGetCurrentFileInfo(unzipHandle, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK
            || unzGetFilePos(unzipHandle, &position) != UNZ_OK)
            break;
        name[MAX_NAME_LENGTH] = 0;
        KResourceArchiveZipEntry* entry = new KResourceArchiveZipEntry();
        entry->name = name;
        // A trailing slash is what marks a folder entry.
        entry->bIsFolder = !entry->name.empty() && entry->name.back() == '/';
        entry->nDosDate = info.dosDate;
        entry->nUncompressedSize = info.uncompressed_size;
        // Stored so that readEntry can return to this entry with unzGoToFilePos instead of walking
        // the directory again.
        entry->nPosInDirectory = position.pos_in_zip_directory;
        entry->nNumOfFile = position.num_of_file;
        entries.addToTail(entry);
    }
    return K_RES_OK;
}

KResourceArchiveZipEntry* KResourceArchiveZip::findEntry(const char* name, bool filesOnly) const
{
    for (KResourceArchiveZipEntry* entry = entries.getHead(); entry;
         entry = static_cast<KResourceArchiveZipEntry*>(entry->next)) {
        // The whole name is compared, ignoring case. The first match in directory order wins.
        if ((!filesOnly || !entry->bIsFolder) && strcasecmp(entry->name.c_str(), name) == 0)
            return entry;
    }
    return nullptr;
}

std::unique_ptr<unsigned char[]> KResourceArchiveZip::readEntry(const KResourceArchiveZipEntry& entry)
{
    unz_file_pos position;
    position.pos_in_zip_directory = entry.nPosInDirectory;
    position.num_of_file = entry.nNumOfFile;
    // This moves the shared handle's current file, so only one entry is decompressed at a time.
    if (!unzipHandle || unzGoToFilePos(unzipHandle, &position) != UNZ_OK)
        return nullptr;
    // An empty stored password means the entry is opened without one.
    const int opened = archivePassword.empty() ? unzOpenCurrentFile(unzipHandle)
                                               : unzOpenCurrentFilePassword(unzipHandle, archivePassword.c_str());
    if (opened != UNZ_OK)
        return nullptr;

    // The declared size is only the archive's word: the buffer grows as the data comes, so a
    // forged size costs no more memory than the entry really holds.
    const unsigned long size = entry.nUncompressedSize;
    // An empty entry gets one zeroed byte up front, so a non-null result still marks success when
    // the loop does not run.
    std::unique_ptr<unsigned char[]> data(size == 0 ? new (std::nothrow) unsigned char[1]() : nullptr);
    unsigned long capacity = 0;
    unsigned long done = 0;
    while (done < size) {
        if (done == capacity) {
            // Example for a declared size of 200000: buffers of 65536, 131072 and then 200000
            // bytes.
            const unsigned long grown = std::min(size, std::max(capacity * 2, FIRST_READ_SIZE));
            std::unique_ptr<unsigned char[]> larger(new (std::nothrow) unsigned char[grown]);
            // A failed allocation ends the loop short of size, so the entry is logged and dropped
            // below.
            if (!larger)
                break;
            if (done > 0)
                memcpy(larger.get(), data.get(), done);
            data = std::move(larger);
            capacity = grown;
        }
        // unzReadCurrentFile takes an unsigned count and returns an int, so each call asks for at
        // most 1 GiB.
        const unsigned chunk = static_cast<unsigned>(std::min<unsigned long>(capacity - done, 1u << 30));
        const int got = unzReadCurrentFile(unzipHandle, data.get() + done, chunk);
        // Zero means the data ended before the declared size; a negative value is a minizip error.
        if (got <= 0)
            break;
        done += static_cast<unsigned long>(got);
    }
    // The close result counts too: a failure reported there, such as minizip's CRC check, discards
    // the data.
    const bool checked = unzCloseCurrentFile(unzipHandle) == UNZ_OK;
    if (done < size || !checked || !data) {
        KLog::logMessage("Resource: entry '%s' of a zip archive is damaged or shorter than it says", entry.name.c_str());
        data.reset();
    }
    return data;
}

bool KResourceArchiveZip::enumerateFolder(const char* folder, KResourceEnumerateCallback callback, void* user)
{
    return reportEntries(entries, folder, callback, user);
}

bool KResourceArchiveZip::statFile(const char* name, KResourceStat* stat)
{
    const KResourceArchiveZipEntry* entry = findEntry(name, false);
    if (!entry)
        return false;
    stat->bIsFolder = false;
    stat->bIsInArchive = true;
    stat->nModTime = timeFromDosDate(entry->nDosDate);
    // This is the size declared in the directory, which readEntry insists on reading in full.
    stat->nSize = static_cast<int64_t>(entry->nUncompressedSize);
    return true;
}

KResourceFile* KResourceArchiveZip::openFile(const char* name)
{
    const KResourceArchiveZipEntry* entry = findEntry(name, true);
    if (!entry)
        return nullptr;
    std::unique_ptr<unsigned char[]> data = readEntry(*entry);
    if (!data)
        return nullptr;
    // The file takes over the decompressed buffer and reads from memory, never through the unzip
    // handle.
    return new KResourceFileZip(std::move(data), static_cast<int64_t>(entry->nUncompressedSize));
}

bool KResourceArchiveZip::loadFile(const char* name, unsigned char*& data, unsigned long& size)
{
    const KResourceArchiveZipEntry* entry = findEntry(name, true);
    if (!entry)
        return false;
    std::unique_ptr<unsigned char[]> bytes = readEntry(*entry);
    if (!bytes)
        return false;
    // The caller takes the array and releases it with delete[]. size is the declared size that
    // readEntry read in full.
    data = bytes.release();
    size = entry->nUncompressedSize;
    return true;
}

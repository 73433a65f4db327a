/*
 * Reads tar archives. openArchive walks the headers once and keeps a list of the regular files and
 * folders, each with its data offset, size and time, while the archive file stays open. Lookups
 * walk that list in archive order without regard to case. Opened files read their bytes straight
 * from the archive's shared FILE* by seeking to their offset each time.
 */
#include "KResourceTar.h"

#include "KLog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <strings.h>

namespace {

constexpr int64_t BLOCK_SIZE = 512;
// Names stored for entries, long or not, are cut to this many characters.
constexpr size_t MAX_NAME_LENGTH = 1023;
// Lookups compare only this many leading characters of a name.
constexpr size_t COMPARE_LENGTH = 256;

// Header fields: offsets and lengths in the 512-byte header.
constexpr size_t NAME_OFFSET = 0, NAME_LENGTH = 99;
// Size and time are 12-byte octal text fields.
constexpr size_t SIZE_OFFSET = 124, MOD_TIME_OFFSET = 136, NUMBER_LENGTH = 12;
constexpr size_t TYPE_OFFSET = 156;
constexpr size_t MAGIC_OFFSET = 257;
// A ustar header may store a path prefix here, joined to the name with a slash.
constexpr size_t PREFIX_OFFSET = 345, PREFIX_LENGTH = 155;
const char USTAR_MAGIC[] = "ustar"; // with its terminating zero: 6 bytes
// The name of a GNU long-name header. Its data holds the name of the next header's entry.
const char LONG_LINK_NAME[] = "././@LongLink";

std::string textField(const unsigned char* header, size_t offset, size_t length)
{
    const char* text = reinterpret_cast<const char*>(header + offset);
    // strnlen stops at the field's width, so a field filled to the edge with no terminating zero
    // still reads safely.
    return std::string(text, strnlen(text, length));
}

// An octal number field; a leading minus sign is read as such.
int64_t numberField(const unsigned char* header, size_t offset)
{
    // strtoll stops at the first character that is not octal, so an empty or space-padded field
    // reads as 0.
    return strtoll(textField(header, offset, NUMBER_LENGTH).c_str(), nullptr, 8);
}

bool isZeroBlock(const unsigned char* header)
{
    return std::all_of(header, header + BLOCK_SIZE, [](unsigned char byte) { return byte == 0; });
}

} // namespace

KResourceFileTar::KResourceFileTar(FILE* archive, int64_t offset, int64_t size)
    : KResourceFileInArchive(size)
    , archiveFile(archive)
    , dataOffset(offset)
{
}

KResourceResult KResourceFileTar::read(void* buffer, unsigned long count)
{
    // Without an archive file, nothing is read.
    if (!archiveFile)
        return K_RES_NOTOPEN;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    const int64_t requested = static_cast<int64_t>(count);
    int64_t position = 0;
    // Zeros come first for any part of the read that lies before the entry's start.
    int64_t produced = zeroBeforeStart(out, requested, position);
    if (produced < requested && position < entrySize
        && fseeko(archiveFile, static_cast<off_t>(dataOffset + position), SEEK_SET) == 0) {
        // Example: for a 100-byte entry at position 90, a read of 20 reads only 10 bytes, so the
        // result is K_RES_IOERROR.
        const int64_t wanted = std::min(requested - produced, entrySize - position);
        produced += static_cast<int64_t>(fread(out + produced, 1, wanted, archiveFile));
    }
    // The position moves by the full count even when fewer bytes were produced. In the example
    // above it becomes 110.
    readPosition += requested;
    return produced == requested ? K_RES_OK : K_RES_IOERROR;
}

KResourceArchiveTar::~KResourceArchiveTar()
{
    release();
}

void KResourceArchiveTar::release()
{
    deleteEntries(entries);
    if (tarFile)
        fclose(tarFile);
    tarFile = nullptr;
    fileSize = 0;
}

KResourceResult KResourceArchiveTar::openArchive(const char* path, long, const char*)
{
    release();
    tarFile = fopen(path, "rb");
    if (!tarFile)
        return K_RES_OPENFAILED;
    // If the end cannot be found, fileSize stays 0 and the scan finds no entries.
    fileSize = fseeko(tarFile, 0, SEEK_END) == 0 ? ftello(tarFile) : 0;
    scanHeaders(path);
    logArchiveAdded(path, entries.getCount());
    return K_RES_OK;
}

void KResourceArchiveTar::scanHeaders(const char* path)
{
    std::string longName;
    bool previousWasZero = false;
    int64_t offset = 0;
    while (offset < fileSize) {
        unsigned char header[BLOCK_SIZE];
        if (fseeko(tarFile, static_cast<off_t>(offset), SEEK_SET) != 0
            || fread(header, 1, BLOCK_SIZE, tarFile) != BLOCK_SIZE)
            break;
        const bool zero = isZeroBlock(header);
        // Two zero blocks in a row end the archive. A single zero block has size 0 and is stepped
        // over like any header.
        if (zero && previousWasZero)
            break;
        previousWasZero = zero;

        const std::string name = textField(header, NAME_OFFSET, NAME_LENGTH);
        const int64_t size = numberField(header, SIZE_OFFSET);
        // A negative size would move the offset backwards, so the scan stops here with a warning.
        // The entries found so far stay.
        if (size < 0) {
            KLog::logMessage("Resource: archive '%s' seems to be invalid, WARNING", path);
            break;
        }
        const char type = static_cast<char>(header[TYPE_OFFSET]);
        const bool isLongName = name == LONG_LINK_NAME;
        if (isLongName) {
            char buffer[MAX_NAME_LENGTH + 1] = {};
            const size_t length = static_cast<size_t>(std::min<int64_t>(size, MAX_NAME_LENGTH));
            // The header read left the file just past the header, so this reads the long name from
            // the data block that follows. The read is capped at 1023 bytes.
            if (fread(buffer, 1, length, tarFile) == length)
                longName.assign(buffer, strnlen(buffer, length));
            else
                longName.clear();
        } else {
            // Only regular files (type zero or '0') and folders ('5') are kept. Other types are
            // stepped over but still clear a pending long name.
            if (!zero && (type == 0 || type == '0' || type == '5')) {
                KTarEntry* entry = new KTarEntry();
                entry->bIsFolder = type == '5';
                // A file's data starts in the block right after its header.
                entry->nOffset = entry->bIsFolder ? 0 : offset + BLOCK_SIZE;
                entry->nSize = entry->bIsFolder ? 0 : size;
                entry->nModTime = numberField(header, MOD_TIME_OFFSET);
                const std::string prefix = textField(header, PREFIX_OFFSET, PREFIX_LENGTH);
                // A pending long name wins. The ustar prefix is used only when all six magic
                // bytes, including the zero, match.
                if (!longName.empty())
                    entry->name = longName;
                else if (memcmp(header + MAGIC_OFFSET, USTAR_MAGIC, sizeof(USTAR_MAGIC)) == 0 && !prefix.empty())
                    entry->name = prefix + "/" + name;
                else
                    entry->name = name;
                if (entry->name.size() > MAX_NAME_LENGTH)
                    entry->name.resize(MAX_NAME_LENGTH);
                entries.addToTail(entry);
            }
            // A long name applies to the one header that follows it.
            longName.clear();
        }
        // Steps over the header and the data rounded up to whole blocks. Size 100 gives
        // (100+1023)&~511 = 1024, size 0 gives 512, and size 512 gives 1024.
        offset += (size + 1023) & ~int64_t(511);
    }
}

KTarEntry* KResourceArchiveTar::findEntry(const char* name, bool filesOnly) const
{
    for (KTarEntry* entry = entries.getHead(); entry; entry = static_cast<KTarEntry*>(entry->_lpNext)) {
        // The first entry in archive order wins. Names that agree in their first 256 characters,
        // ignoring case, count as equal.
        if ((!filesOnly || !entry->bIsFolder) && strncasecmp(entry->name.c_str(), name, COMPARE_LENGTH) == 0)
            return entry;
    }
    return nullptr;
}

bool KResourceArchiveTar::enumerateFolder(const char* folder, KResourceEnumerateCallback callback, void* user)
{
    return reportEntries(entries, folder, callback, user);
}

bool KResourceArchiveTar::statFile(const char* name, KResourceStat* stat)
{
    const KTarEntry* entry = findEntry(name, false);
    if (!entry)
        return false;
    stat->bIsFolder = entry->bIsFolder;
    stat->bIsInArchive = true;
    stat->nModTime = entry->nModTime;
    stat->nSize = entry->nSize;
    return true;
}

KResourceFile* KResourceArchiveTar::openFile(const char* name)
{
    const KTarEntry* entry = findEntry(name, true);
    // The new file reads through the archive's own FILE* and does not own it.
    return entry ? new KResourceFileTar(tarFile, entry->nOffset, entry->nSize) : nullptr;
}

bool KResourceArchiveTar::loadFile(const char* name, unsigned char*& data, unsigned long& size)
{
    const KTarEntry* entry = findEntry(name, true);
    // An entry reaching past the archive's end would read short: fail before allocating.
    if (!entry || entry->nOffset + entry->nSize > fileSize
        || fseeko(tarFile, static_cast<off_t>(entry->nOffset), SEEK_SET) != 0)
        return false;
    const size_t length = static_cast<size_t>(entry->nSize);
    // An empty entry still gets one byte, so success always hands out a non-null array.
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[length > 0 ? length : 1]);
    if (!bytes || fread(bytes.get(), 1, length, tarFile) != length)
        return false;
    // Ownership passes to the caller only once all bytes were read. On failure the array is freed
    // and data is left untouched.
    data = bytes.release();
    size = static_cast<unsigned long>(length);
    return true;
}

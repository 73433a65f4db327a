/*
 * Checks KResource end to end: the result codes of open, read, seek and tell on a loose file, then
 * lookup, stat, folder listing, reads and error logging for zip and tar archives added with
 * addArchive. Each test writes its files into a per-process temporary folder, using minizip's
 * writer for zips and TarWriter, which assembles ustar blocks by hand and can forge broken
 * headers. Archives stay registered until KResource::cleanup, which TearDown and the looping tests
 * call so that one case's archive is not searched by the next. Whole entries come through load,
 * which copies the array loadResource returns and frees it with delete[].
 */
#include "KResource.h"
#include "vaziz/generic/logcapture.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;
using Listing = std::set<std::pair<std::string, bool>>;

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Byte i holds i + 1, so a read at offset 95 should yield 96 and any zero in a result came from
// fill, not from the data; values wrap after 255.
Bytes numbered(size_t count)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(i + 1);
    return bytes;
}

void writeFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A zip written with minizip's own writer; names ending in "/" are folders.
void writeZip(const fs::path& path, const std::vector<std::pair<std::string, Bytes>>& entries)
{
    // APPEND_STATUS_CREATE starts a new zip. An ASSERT in this void helper only returns from the
    // helper; the calling test records the failure and carries on.
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(nullptr, zip);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info = {};
        ASSERT_EQ(ZIP_OK, zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                              Z_DEFAULT_COMPRESSION));
        // Folder names and empty entries are opened and closed with no data written.
        if (!data.empty()) {
            ASSERT_EQ(ZIP_OK, zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())));
        }
        ASSERT_EQ(ZIP_OK, zipCloseFileInZip(zip));
    }
    ASSERT_EQ(ZIP_OK, zipClose(zip, nullptr));
}

// Tar archives built block by block, as the format describes them.
class TarWriter {
public:
    // sizeField overrides the octal size text (to write broken headers).
    void add(const std::string& name, const Bytes& data, char type = '0', const std::string& prefix = "",
             const std::string& sizeField = "")
    {
        Bytes header(512, 0);
        // The name field holds at most 100 bytes; longer names go through addLongName.
        std::copy(name.begin(), name.begin() + std::min<size_t>(name.size(), 100), header.begin());
        char number[13];
        // Eleven octal digits and a terminator: 10 bytes of data write 00000000012.
        snprintf(number, sizeof(number), "%011lo", static_cast<unsigned long>(data.size()));
        const std::string size = sizeField.empty() ? std::string(number) : sizeField;
        // The size field starts at byte 124; a given sizeField is copied verbatim, while the data
        // below keeps its real length whatever the header says.
        std::copy(size.begin(), size.end(), header.begin() + 124);
        snprintf(number, sizeof(number), "%011lo", 1234567890ul);
        std::copy(number, number + 11, header.begin() + 136);
        // Type flag at byte 156: '0' for a file, '5' for a folder, 'L' for the long-name record.
        header[156] = static_cast<unsigned char>(type);
        const char magic[] = "ustar\0" "00";
        // The ustar magic and version at byte 257 mark the prefix field at 345 as present.
        std::copy(magic, magic + 8, header.begin() + 257);
        // The test expects prefix a/b and name c.png to be found as a/b/c.png.
        std::copy(prefix.begin(), prefix.end(), header.begin() + 345);
        archiveBytes.insert(archiveBytes.end(), header.begin(), header.end());
        archiveBytes.insert(archiveBytes.end(), data.begin(), data.end());
        // Pads to the next 512-byte boundary: a 10-byte entry takes 1024 bytes, header included.
        archiveBytes.resize((archiveBytes.size() + 511) / 512 * 512, 0);
    }
    void addLongName(const std::string& name, const Bytes& data)
    {
        // A pseudo entry of type 'L' carries the full name and its terminator as data, then the
        // real entry follows with the name cut to 99 bytes; lookups by the full name are expected
        // to find the data.
        add("././@LongLink", bytesOf(name + '\0'), 'L');
        add(name.substr(0, 99), data);
    }
    // Two zero blocks mark the end of the archive.
    void end() { archiveBytes.resize(archiveBytes.size() + 1024, 0); }
    // Raw bytes with no padding, used to place an entry after the end marker.
    void append(const Bytes& bytes) { archiveBytes.insert(archiveBytes.end(), bytes.begin(), bytes.end()); }
    const Bytes& bytes() const { return archiveBytes; }

private:
    Bytes archiveBytes;
};

bool collect(const char* name, bool isFolder, void* user)
{
    // The set ignores order and drops repeats, so the comparison does not depend on the order in
    // which children are reported.
    static_cast<Listing*>(user)->emplace(name, isFolder);
    return true;
}

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel test processes out of each other's folders.
        folder = fs::temp_directory_path() / ("engine_resource_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // Runs before the folder goes, so archives added in this test are not searched by the
        // next.
        KResource::cleanup();
        fs::remove_all(folder);
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    Bytes load(const std::string& name) const
    {
        unsigned char* data = nullptr;
        unsigned long size = 0;
        // A failed load returns empty bytes, indistinguishable from an empty resource, so tests
        // only compare against non-empty contents or emptiness.
        if (!KResource::loadResource(name.c_str(), data, size))
            return {};
        Bytes bytes(data, data + size);
        // The array from loadResource belongs to the caller and is released with delete[].
        delete[] data;
        return bytes;
    }

    void addTarWithFolderListing()
    {
        TarWriter tar;
        tar.add("gfx/a.png", bytesOf("A"));
        tar.add("gfx/sub/", {}, '5');
        tar.add("gfx/sub/b.png", bytesOf("B"));
        // gfxtra.png shares the text gfx with the folder but has no separator after it.
        tar.add("gfxtra.png", bytesOf("T"));
        tar.end();
        writeFile(path("listing.tar"), tar.bytes());
        ASSERT_EQ(K_RES_OK, KResource::addArchive(path("listing.tar").c_str()));
    }

    void addZipWithFolderListing()
    {
        writeZip(path("listing.zip"), {{"gfx/a.png", bytesOf("A")},
                                       {"gfx/sub/", {}},
                                       {"gfx/sub/b.png", bytesOf("B")},
                                       {"gfxtra.png", bytesOf("T")}});
        ASSERT_EQ(K_RES_OK, KResource::addArchive(path("listing.zip").c_str()));
    }

    fs::path folder;
};

TEST_F(ResourceTest, OpenReadAndSeekReportTheirResultCodes)
{
    writeFile(path("loose.bin"), numbered(8));
    KResource resource;
    unsigned char buffer[8] = {};
    int position = 0;

    // Mode 1001 is not a known mode, and the failed open leaves the object closed.
    EXPECT_EQ(K_RES_UNSUPPORTED, resource.open(path("loose.bin").c_str(), static_cast<KResourceMode>(1001)));
    EXPECT_EQ(K_RES_NOTOPEN, resource.read(buffer, 1));
    EXPECT_EQ(K_RES_OPENFAILED, resource.open(path("missing.bin").c_str()));
    EXPECT_EQ(K_RES_NOTOPEN, resource.read(buffer, 1));
    EXPECT_EQ(K_RES_NOTOPEN, resource.seek(K_RES_BEGIN, 0));
    EXPECT_EQ(K_RES_NOTOPEN, resource.tell(position));

    ASSERT_EQ(K_RES_OK, resource.open(path("loose.bin").c_str()));
    // 8 bytes, end minus 3 gives position 5; the 3-byte read then starts at the byte holding 6.
    EXPECT_EQ(K_RES_OK, resource.seek(K_RES_END, -3));
    EXPECT_EQ(K_RES_OK, resource.tell(position));
    EXPECT_EQ(5, position);
    EXPECT_EQ(K_RES_OK, resource.read(buffer, 3));
    EXPECT_EQ(6, buffer[0]);
    // Position is now 8, the end, so one more byte cannot be read.
    EXPECT_EQ(K_RES_IOERROR, resource.read(buffer, 1)) << "a short read fails";
}

TEST_F(ResourceTest, MissingArchiveFailsAndIsLoggedUnlessQuiet)
{
    struct Case {
        long flags;
        bool logged;
    };
    for (const Case& c : {Case{0, true}, Case{K_RES_ARCHIVE_QUIET, false}}) {
        // A fresh capture per case, so the quiet case cannot see the first case's line.
        LogCapture log;
        EXPECT_EQ(K_RES_ARCHIVEMISSING, KResource::addArchive(path("none.zip").c_str(), c.flags));
        EXPECT_EQ(c.logged, log.contains("Resource: missing archive '" + path("none.zip") + "'")) << c.flags;
    }
}

TEST_F(ResourceTest, ZipEntriesAreFoundWithoutRegardToCase)
{
    writeZip(path("data.zip"), {{"gfx/a.png", bytesOf("alpha")}, {"gfx/", {}}});
    LogCapture log;
    ASSERT_EQ(K_RES_OK, KResource::addArchive(path("data.zip").c_str()));
    // The folder entry counts too, giving 2.
    EXPECT_TRUE(log.contains("with 2 entries"));

    EXPECT_EQ(bytesOf("alpha"), load("GFX/A.PNG"));
    KResource resource;
    EXPECT_EQ(K_RES_OK, resource.open("/gfx/a.png")) << "one leading separator is dropped";
    EXPECT_EQ(K_RES_OPENFAILED, resource.open("gfx/")) << "folders are not files";
    EXPECT_TRUE(load("gfx/b.png").empty());

    KResourceStat stat;
    ASSERT_TRUE(KResource::stat("gfx/a.png", &stat));
    EXPECT_TRUE(stat.bIsInArchive);
    EXPECT_FALSE(stat.bIsFolder);
    // nSize is the stored entry's length, 5 for alpha.
    EXPECT_EQ(5, stat.nSize);
}

TEST_F(ResourceTest, ZipReadsZeroFillPastTheEntry)
{
    const Bytes data = numbered(100);
    writeZip(path("data.zip"), {{"entry.bin", data}});
    ASSERT_EQ(K_RES_OK, KResource::addArchive(path("data.zip").c_str()));
    KResource resource;
    ASSERT_EQ(K_RES_OK, resource.open("entry.bin"));

    Bytes buffer(10, 0xAA);
    // From 95, five data bytes remain (96 to 100); the other five are zero-filled and the read
    // still reports K_RES_OK.
    ASSERT_EQ(K_RES_OK, resource.seek(K_RES_BEGIN, 95));
    EXPECT_EQ(K_RES_OK, resource.read(buffer.data(), buffer.size()));
    EXPECT_EQ((Bytes{96, 97, 98, 99, 100, 0, 0, 0, 0, 0}), buffer);
    std::fill(buffer.begin(), buffer.end(), 0xAA);
    // Now wholly past the end: the read fails yet still zeroes the buffer.
    EXPECT_EQ(K_RES_IOERROR, resource.read(buffer.data(), buffer.size()));
    EXPECT_EQ(Bytes(10, 0), buffer);

    // A negative position is accepted; reading 5 from -3 yields three zeros, then bytes 1 and 2.
    ASSERT_EQ(K_RES_OK, resource.seek(K_RES_BEGIN, -3));
    Bytes start(5, 0xAA);
    EXPECT_EQ(K_RES_OK, resource.read(start.data(), start.size()));
    EXPECT_EQ((Bytes{0, 0, 0, 1, 2}), start);
}

// Writes a 32-bit field of the one entry's local header and of its central directory record.
void patchZipEntry(Bytes& zip, size_t localOffset, size_t centralOffset, uint32_t value)
{
    // The signature PK 1 2 starts a central directory record; the archive has one entry, so the
    // first match is that entry's record.
    const Bytes centralSignature = {'P', 'K', 1, 2};
    const size_t central = static_cast<size_t>(
        std::search(zip.begin(), zip.end(), centralSignature.begin(), centralSignature.end()) - zip.begin());
    // When no record is found the offset equals the size.
    ASSERT_LT(central, zip.size());
    for (size_t at : {localOffset, central + centralOffset}) {
        // Little-endian, as zip fields are: 0x12345678 writes 78 56 34 12.
        for (int i = 0; i < 4; ++i)
            zip[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

long peakResidentKiB()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is a peak in kilobytes on Linux, so a difference only shows growth of the
    // high-water mark.
    return usage.ru_maxrss;
}

TEST_F(ResourceTest, DamagedZipEntriesAreRefusedAndLogged)
{
    struct Damage {
        const char* what;
        size_t localOffset;
        size_t centralOffset;
        uint32_t value;
    };
    // Offsets 22 and 24 hold the uncompressed size in the local header and the central record, 14
    // and 16 the CRC-32.
    const Damage damages[] = {
        {"a forged size of 1 GiB", 22, 24, 1u << 30},
        {"a wrong checksum", 14, 16, 0x12345678},
    };
    for (const Damage& damage : damages) {
        writeZip(path("data.zip"), {{"entry.bin", numbered(100)}});
        std::ifstream in(path("data.zip"), std::ios::binary);
        Bytes zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        patchZipEntry(zip, damage.localOffset, damage.centralOffset, damage.value);
        writeFile(path("damaged.zip"), zip);
        ASSERT_EQ(K_RES_OK, KResource::addArchive(path("damaged.zip").c_str()));

        const long peakBefore = peakResidentKiB();
        LogCapture log;
        EXPECT_TRUE(load("entry.bin").empty()) << damage.what;
        KResource resource;
        EXPECT_EQ(K_RES_OPENFAILED, resource.open("entry.bin")) << damage.what;
        EXPECT_TRUE(log.contains("Resource: entry 'entry.bin' of a zip archive is damaged or shorter than it says"))
            << damage.what;
        // The bound is 256 MiB, a quarter of the forged 1 GiB, so an allocation sized from the
        // header would exceed it.
        EXPECT_LT(peakResidentKiB() - peakBefore, 256 * 1024) << damage.what << ": memory taken on the archive's word";
        KResource::cleanup();
    }
}

TEST_F(ResourceTest, ArchivesListTheDirectChildrenOfAFolder)
{
    // tra.png comes from gfxtra.png, so the folder name is matched as a plain prefix; sub/b.png is
    // not listed, being a grandchild.
    const Listing expected = {{"a.png", false}, {"sub/", true}, {"tra.png", false}};
    for (bool zip : {true, false}) {
        if (zip)
            addZipWithFolderListing();
        else
            addTarWithFolderListing();
        Listing listing;
        EXPECT_TRUE(KResource::enumerateFolderInArchives("gfx", collect, &listing));
        EXPECT_EQ(expected, listing) << (zip ? "zip" : "tar");
        KResource::cleanup();
    }
}

TEST_F(ResourceTest, TarNamesComeFromLongNamesAndPrefixes)
{
    // 6 + 150 + 4 = 160 characters, past the 100-byte name field.
    const std::string longName = "fonts/" + std::string(150, 'x') + ".png";
    TarWriter tar;
    tar.addLongName(longName, bytesOf("long"));
    tar.add("short.png", bytesOf("short"));
    tar.add("c.png", bytesOf("prefixed"), '0', "a/b");
    tar.end();
    TarWriter junk;
    junk.add("after.png", bytesOf("ignored"));
    tar.append(junk.bytes());
    writeFile(path("data.tar"), tar.bytes());

    LogCapture log;
    ASSERT_EQ(K_RES_OK, KResource::addArchive(path("data.tar").c_str()));
    // Three entries: the long-name record is not counted as one.
    EXPECT_TRUE(log.contains("with 3 entries"));
    EXPECT_EQ(bytesOf("long"), load(longName));
    EXPECT_EQ(bytesOf("short"), load("SHORT.PNG"));
    EXPECT_EQ(bytesOf("prefixed"), load("a/b/c.png"));
    EXPECT_TRUE(load("after.png").empty()) << "data after the two zero blocks is not read";
}

TEST_F(ResourceTest, TarReadsStayInsideTheCallersBuffer)
{
    TarWriter tar;
    tar.add("entry.bin", numbered(10));
    tar.end();
    writeFile(path("data.tar"), tar.bytes());
    ASSERT_EQ(K_RES_OK, KResource::addArchive(path("data.tar").c_str()));
    KResource resource;
    ASSERT_EQ(K_RES_OK, resource.open("entry.bin"));

    // Far before the start: only the buffer's own four bytes are zeroed.
    Bytes buffer(4, 0xAA);
    // Seeking 1000 before the start is accepted; all 4 bytes then lie before the data.
    ASSERT_EQ(K_RES_OK, resource.seek(K_RES_BEGIN, -1000));
    EXPECT_EQ(K_RES_OK, resource.read(buffer.data(), buffer.size()));
    EXPECT_EQ(Bytes(4, 0), buffer);

    ASSERT_EQ(K_RES_OK, resource.seek(K_RES_BEGIN, -2));
    EXPECT_EQ(K_RES_OK, resource.read(buffer.data(), buffer.size()));
    // From -2: two zeros, then data bytes 1 and 2.
    EXPECT_EQ((Bytes{0, 0, 1, 2}), buffer);

    ASSERT_EQ(K_RES_OK, resource.seek(K_RES_END, -2));
    std::fill(buffer.begin(), buffer.end(), 0xAA);
    EXPECT_EQ(K_RES_IOERROR, resource.read(buffer.data(), buffer.size())) << "short read";
    // Position 8 of 10 leaves 2 bytes; unlike the zip case, the rest of the buffer is left as it
    // was rather than zeroed.
    EXPECT_EQ((Bytes{9, 10, 0xAA, 0xAA}), buffer);
}

TEST_F(ResourceTest, BrokenTarSizesAreRefused)
{
    struct Case {
        const char* sizeField;
        bool loggedInvalid;
    };
    // A size reaching past the archive's end cannot load; a negative size ends the scan.
    for (const Case& c : {Case{"00004000000", false}, Case{"-0000001000", true}}) {
        TarWriter tar;
        tar.add("entry.bin", numbered(10), '0', "", c.sizeField);
        tar.end();
        writeFile(path("broken.tar"), tar.bytes());
        LogCapture log;
        ASSERT_EQ(K_RES_OK, KResource::addArchive(path("broken.tar").c_str()));
        EXPECT_EQ(c.loggedInvalid, log.contains("seems to be invalid")) << c.sizeField;
        // Neither case yields the entry.
        EXPECT_TRUE(load("entry.bin").empty()) << c.sizeField;
        KResource::cleanup();
    }
}

} // namespace

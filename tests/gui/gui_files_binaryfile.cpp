/*
 * Checks DOZE::BinaryFile's byte layout and its handling of failures, using scratch files in the
 * system temp directory. Each write case runs twice, once to a file and once to memory, and both
 * runs must produce the same bytes. Read cases store raw bytes, then check the value read and
 * whether the file still reports good. Further tests cover round trips, replacing a file only once
 * the write completes, failed opens, reuse of one object, and copyFile.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dozebinaryfile.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The prefix keeps these scratch files apart from other files in the shared temp directory.
std::string scratchPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("gui_files_binaryfile_" + name)).string();
}

// A missing or unreadable file gives an empty vector, because the stream reads nothing.
Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates, so each case starts from exactly these bytes.
void writeFileBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct WriteCase {
    const char* name;
    std::function<void(DOZE::BinaryFile&)> write;
    Bytes expected;
};

TEST(BinaryFileTest, WritesExactBytes)
{
    const unsigned char raw[] = {9, 8, 7};
    // A string is a 4-byte little-endian length that counts the terminator, then its bytes and a
    // 0, so "" takes five bytes and "abc" takes eight. A boolean takes four bytes. Integers and
    // the IEEE doubles and floats are little-endian.
    const std::vector<WriteCase> cases = {
        {"empty string", [](DOZE::BinaryFile& f) { f.writeString(""); }, {1, 0, 0, 0, 0}},
        {"abc", [](DOZE::BinaryFile& f) { f.writeString("abc"); }, {4, 0, 0, 0, 0x61, 0x62, 0x63, 0}},
        {"true", [](DOZE::BinaryFile& f) { f.writeBoolean(true); }, {1, 0, 0, 0}},
        {"false", [](DOZE::BinaryFile& f) { f.writeBoolean(false); }, {0, 0, 0, 0}},
        {"int -2", [](DOZE::BinaryFile& f) { f.writeInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int 0x12345678", [](DOZE::BinaryFile& f) { f.writeInt(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
        {"double 1", [](DOZE::BinaryFile& f) { f.writeDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"float -2", [](DOZE::BinaryFile& f) { f.writeFloat(-2.0f); }, {0, 0, 0, 0xC0}},
        {"unsigned long", [](DOZE::BinaryFile& f) { f.writeUnsignedLong(0x0102030405060708UL); },
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"char -1", [](DOZE::BinaryFile& f) { f.writeChar(-1); }, {0xFF}},
        {"unsigned char", [](DOZE::BinaryFile& f) { f.writeUnsignedChar(200); }, {200}},
        {"raw bytes", [&raw](DOZE::BinaryFile& f) { f.writeUCharArray(raw, 3); }, {9, 8, 7}},
        {"sequence", [](DOZE::BinaryFile& f) { f.writeChar('x'); f.writeInt(1); f.writeString("a"); },
         {0x78, 1, 0, 0, 0, 2, 0, 0, 0, 0x61, 0}},
    };
    const std::string path = scratchPath("write");
    for (const WriteCase& c : cases) {
        {
            DOZE::BinaryFile file;
            ASSERT_TRUE(file.openWriteFile(path)) << c.name;
            c.write(file);
        }
        EXPECT_EQ(fileBytes(path), c.expected) << c.name;
        // The same bytes in memory.
        DOZE::BinaryFile memory;
        memory.openWriteMemory();
        c.write(memory);
        EXPECT_TRUE(memory.close()) << c.name;
        // takeWritten hands over the buffer, so a second call finds it empty.
        const std::vector<char> written = memory.takeWritten();
        EXPECT_EQ(Bytes(written.begin(), written.end()), c.expected) << c.name;
        EXPECT_TRUE(memory.takeWritten().empty()) << c.name;
    }
    std::remove(path.c_str());
}

struct ReadCase {
    const char* name;
    Bytes stored;
    std::function<std::string(DOZE::BinaryFile&)> read; // what was read, as text
    std::string expected;
    // Whether isGood must still hold after the read.
    bool goodAfter;
};

TEST(BinaryFileTest, ReadsValuesAndSurvivesTruncatedFiles)
{
    // Two bytes read as an int give 0x1234, which is 4660, with the missing high bytes taken as 0.
    // The next readInt finds nothing and gives 0, and the file is no longer good.
    const std::vector<ReadCase> cases = {
        {"two bytes of an int", {0x34, 0x12},
         [](DOZE::BinaryFile& f) { const int a = f.readInt(); const int b = f.readInt();
                                   return std::to_string(a) + "," + std::to_string(b); },
         "4660,0", false},
        {"char of FF", {0xFF}, [](DOZE::BinaryFile& f) { return std::to_string(int(f.readChar())); }, "-1", true},
        {"unsigned char of FF", {0xFF}, [](DOZE::BinaryFile& f) { return std::to_string(int(f.readUnsignedChar())); },
         "255", true},
        {"stored 2 is false", {2, 0, 0, 0}, [](DOZE::BinaryFile& f) { return std::to_string(f.readBoolean()); }, "0", true},
        {"stored -1 is false", {0xFF, 0xFF, 0xFF, 0xFF}, [](DOZE::BinaryFile& f) { return std::to_string(f.readBoolean()); },
         "0", true},
        {"stored 1 is true", {1, 0, 0, 0}, [](DOZE::BinaryFile& f) { return std::to_string(f.readBoolean()); }, "1", true},
        {"string", {4, 0, 0, 0, 0x61, 0x62, 0x63, 0}, [](DOZE::BinaryFile& f) { return f.readString(); }, "abc", true},
        {"string stops at first zero", {4, 0, 0, 0, 0x61, 0, 0x63, 0},
         [](DOZE::BinaryFile& f) { const std::string s = f.readString(); return s + "|" + std::to_string(f.readChar()); },
         "a|0", false},
        {"string longer than the file", {5, 0, 0, 0, 0x61, 0x62},
         [](DOZE::BinaryFile& f) { const std::string s = f.readString(); return s + "|" + std::to_string(f.readChar()); },
         "|0", false},
        {"huge string length", {0xFF, 0xFF, 0xFF, 0x7F, 0x61},
         [](DOZE::BinaryFile& f) { return f.readString(); }, "", false},
        {"negative string length", {0xF0, 0xFF, 0xFF, 0xFF, 0x61},
         [](DOZE::BinaryFile& f) { return f.readString(); }, "", false},
        {"zero string length", {0, 0, 0, 0, 0x61},
         [](DOZE::BinaryFile& f) { return f.readString(); }, "", false},
        {"no further reads after the end", {1, 2, 3},
         [](DOZE::BinaryFile& f) { const int a = f.readInt();
                                   return std::to_string(a) + "," + std::to_string(f.readUnsignedChar()); },
         std::to_string(0x030201) + ",0", false},
        {"short raw read zero-fills", {7},
         [](DOZE::BinaryFile& f) { unsigned char out[3] = {9, 9, 9}; f.readUCharArray(out, 3);
                                   return std::to_string(out[0]) + std::to_string(out[1]) + std::to_string(out[2]); },
         "700", false},
    };
    const std::string path = scratchPath("read");
    for (const ReadCase& c : cases) {
        // Every case rewrites the same scratch file and reads it with a fresh object.
        writeFileBytes(path, c.stored);
        DOZE::BinaryFile file;
        ASSERT_TRUE(file.openReadFile(path)) << c.name;
        EXPECT_EQ(c.read(file), c.expected) << c.name;
        EXPECT_EQ(file.isGood(), c.goodAfter) << c.name;
    }
    std::remove(path.c_str());
}

TEST(BinaryFileTest, RoundTripsEveryType)
{
    const std::string path = scratchPath("roundtrip");
    {
        DOZE::BinaryFile file;
        ASSERT_TRUE(file.openWriteFile(path));
        file.writeInt(-123456);
        file.writeUnsignedLong(18446744073709551615UL);
        file.writeChar('q');
        file.writeBoolean(true);
        file.writeFloat(3.25f);
        file.writeDouble(-1e-300);
        file.writeString("two words");
        file.close();
    }
    DOZE::BinaryFile file;
    ASSERT_TRUE(file.openReadFile(path));
    // 4 (int) + 8 (unsigned long) + 1 (char) + 4 (boolean) + 4 (float) + 8 (double) + 4 (length) +
    // 10 ("two words" with its terminator) = 43 bytes.
    EXPECT_EQ(file.bytesLeft(), 4 + 8 + 1 + 4 + 4 + 8 + 4 + 10);
    EXPECT_EQ(file.readInt(), -123456);
    EXPECT_EQ(file.readUnsignedLong(), 18446744073709551615UL);
    EXPECT_EQ(file.readChar(), 'q');
    EXPECT_TRUE(file.readBoolean());
    EXPECT_EQ(file.readFloat(), 3.25f);
    // Exact equality holds because the eight bytes of the double are written and read back
    // unchanged.
    EXPECT_EQ(file.readDouble(), -1e-300);
    EXPECT_EQ(file.readString(), "two words");
    EXPECT_EQ(file.bytesLeft(), 0);
    EXPECT_TRUE(file.isGood());
    std::remove(path.c_str());
}

TEST(BinaryFileTest, ReplacesTheFileOnlyWhenComplete)
{
    const std::string path = scratchPath("replace");
    writeFileBytes(path, {1, 2, 3});
    {
        DOZE::BinaryFile file;
        ASSERT_TRUE(file.openWriteFile(path));
        file.writeInt(7);
        // While the file is being written, the old three bytes stay on disk.
        EXPECT_EQ(fileBytes(path), (Bytes{1, 2, 3})); // untouched while writing
        EXPECT_TRUE(file.close());
    }
    // Close has replaced the whole file with the new int.
    EXPECT_EQ(fileBytes(path), (Bytes{7, 0, 0, 0}));
    {
        DOZE::BinaryFile file;
        ASSERT_TRUE(file.openWriteFile(path));
        // No close here; the destructor completes the replacement on its own.
        file.writeString("kept by the destructor");
    }
    DOZE::BinaryFile reader;
    ASSERT_TRUE(reader.openReadFile(path));
    EXPECT_EQ(reader.readString(), "kept by the destructor");
    // No file at path + ".tmp" is left behind after the replacement.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::remove(path.c_str());
}

TEST(BinaryFileTest, FailedOpenReadsZerosAndWritesNothing)
{
    DOZE::BinaryFile reader;
    // The path goes through a directory that is expected not to exist, so both opens fail.
    EXPECT_FALSE(reader.openReadFile(scratchPath("missing/none.bin")));
    // After a failed open, reads give zeros and an empty string instead of failing.
    EXPECT_EQ(reader.readInt(), 0);
    EXPECT_EQ(reader.readString(), "");
    EXPECT_FALSE(reader.isGood());

    DOZE::BinaryFile writer;
    EXPECT_FALSE(writer.openWriteFile(scratchPath("missing/none.bin")));
    writer.writeInt(1);
    EXPECT_FALSE(std::filesystem::exists(scratchPath("missing/none.bin")));
}

// One object reused: a failed read does not carry over to the next file, and nothing is read
// once the file is closed.
TEST(BinaryFileTest, ReopenStartsCleanAndCloseEndsReading)
{
    const std::string shortPath = scratchPath("reopen_short.bin");
    const std::string fullPath = scratchPath("reopen_full.bin");
    writeFileBytes(shortPath, Bytes{1});
    writeFileBytes(fullPath, Bytes{7, 0, 0, 0, 9, 0, 0, 0});
    DOZE::BinaryFile file;
    ASSERT_TRUE(file.openReadFile(shortPath));
    // The single byte 1 reads as the int 1 with the missing bytes taken as 0, and the file is no
    // longer good.
    EXPECT_EQ(file.readInt(), 1);
    EXPECT_FALSE(file.isGood());
    // Opening again clears the failure left by the short file.
    ASSERT_TRUE(file.openReadFile(fullPath));
    EXPECT_TRUE(file.isGood());
    EXPECT_EQ(file.bytesLeft(), 8);
    EXPECT_EQ(file.readInt(), 7);
    // After close, the object reports not good, has no bytes left and reads 0.
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.isGood());
    EXPECT_EQ(file.bytesLeft(), 0);
    EXPECT_EQ(file.readInt(), 0);
    // Writing to a file opened for reading fails it.
    ASSERT_TRUE(file.openReadFile(fullPath));
    // A write to a file opened for reading fails the object, stops further reads, and leaves the
    // file's bytes unchanged.
    file.writeInt(5);
    EXPECT_FALSE(file.isGood());
    EXPECT_EQ(file.readInt(), 0);
    EXPECT_EQ(fileBytes(fullPath), (Bytes{7, 0, 0, 0, 9, 0, 0, 0}));
    // Writing to memory, then reading a file: the next open drops what was written.
    file.openWriteMemory();
    file.writeInt(3);
    EXPECT_TRUE(file.isGood());
    // Opening for reading throws away the int written to memory, so takeWritten finds nothing.
    ASSERT_TRUE(file.openReadFile(fullPath));
    EXPECT_TRUE(file.takeWritten().empty());
    EXPECT_EQ(file.readInt(), 7);
    std::remove(shortPath.c_str());
    std::remove(fullPath.c_str());
}

TEST(BinaryFileTest, CopyFileCopiesNothing)
{
    const std::string from = scratchPath("copy_from.bin");
    const std::string to = scratchPath("copy_to.bin");
    writeFileBytes(from, Bytes{1, 2, 3});
    // Removes any copy left from an earlier run, so the exists check reflects this call alone.
    std::remove(to.c_str());
    // copyFile returns false, creates no target, and leaves the source's bytes as they were.
    EXPECT_FALSE(DOZE::BinaryFile::copyFile(from, to));
    EXPECT_FALSE(std::filesystem::exists(to));
    EXPECT_EQ(fileBytes(from), (Bytes{1, 2, 3}));
    std::remove(from.c_str());
}

} // namespace

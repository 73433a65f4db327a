/*
 * Reads and writes raw binary values through an in-memory buffer. Reading loads the whole file
 * into readBuffer and copies values out with readBytes. Writing appends to written, and only close
 * puts the bytes on disk, through a temporary file renamed over the target. A single good flag
 * records failure: once it is false, reads copy nothing, writes are dropped and close reports a
 * failed write.
 */
#include "dozebinaryfile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "KPTK.h"

// Values go to the file exactly as they lie in memory, which is the file format only on a
// little-endian machine with these sizes.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the binary format is little-endian");
// The write functions store values at their in-memory width and rely on these sizes.
static_assert(sizeof(int) == 4 && sizeof(float) == 4 && sizeof(double) == 8, "field sizes");

namespace DOZE {

BinaryFile::BinaryFile() = default;

BinaryFile::~BinaryFile()
{
    close();
}

bool BinaryFile::openStream(const std::string& name, const std::string& path,
                            std::ios::openmode mode)
{
    fileName = name;
    stream = std::make_unique<std::fstream>(path, mode | std::ios::binary);
    good = stream->is_open();
    return good;
}

bool BinaryFile::openReadFile(const std::string& name)
{
    close();
    written.clear();
    fileName = name;
    // The whole file is read at once; the values are then copied out of memory.
    std::ifstream in(name, std::ios::binary | std::ios::ate);
    if (!in.is_open()) {
        return false;
    }
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A failed tellg gives -1, which leaves the buffer empty. gcount then trims the buffer to the
    // bytes actually read.
    readBuffer.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.read(readBuffer.data(), static_cast<std::streamsize>(readBuffer.size()));
    readBuffer.resize(static_cast<std::size_t>(in.gcount()));
    remaining = readBuffer.size();
    good = true;
    return true;
}

bool BinaryFile::openWriteFile(const std::string& name)
{
    // Resets any previous file and marks the object as writing before the stream is opened.
    openWriteMemory();
    // The temporary file is made now, so that a place that cannot be written fails the open.
    temporaryName = name + ".tmp";
    if (!openStream(name, temporaryName, std::ios::out | std::ios::trunc)) {
        temporaryName.clear();
        // good follows writing in writeBytes, so writes after a failed open are dropped.
        writing = false;
        return false;
    }
    return true;
}

void BinaryFile::openWriteMemory()
{
    close();
    written.clear();
    fileName = "memory";
    writing = true;
    good = true;
}

bool BinaryFile::close()
{
    // Only a file write has a temporary name. Memory writing keeps its bytes in written after
    // closing.
    const bool toFile = !temporaryName.empty();
    bool complete = good;
    if (stream && stream->is_open()) {
        complete =
            complete &&
            stream->write(written.data(), static_cast<std::streamsize>(written.size())).good();
        stream->close();
        complete = complete && !stream->fail();
    }
    if (toFile) {
        // The target is replaced only when every step succeeded. A failed write leaves the old
        // file untouched and removes the temporary file.
        complete = complete && std::rename(temporaryName.c_str(), fileName.c_str()) == 0;
        if (!complete) {
            KPTK::logMessage("BinaryFile: writing %s failed; the file is left as it was",
                             fileName.c_str());
            std::remove(temporaryName.c_str());
        }
        temporaryName.clear();
        written.clear();
    }
    const bool wrote = writing;
    stream.reset();
    writing = false;
    good = false;
    remaining = 0;
    readBuffer.clear();
    readPosition = 0;
    // Closing after reading, or with nothing open, reports true. After writing, close reports
    // whether every step succeeded.
    return !wrote || complete;
}

bool BinaryFile::copyFile(const std::string&, const std::string&)
{
    return false;
}

void BinaryFile::writeBytes(const void* data, std::size_t size)
{
    // Writing to a file opened for reading fails it, as a read past its end does.
    if (good) {
        good = writing;
    }
    if (good) {
        const char* const bytes = static_cast<const char*>(data);
        written.insert(written.end(), bytes, bytes + size);
    }
}

void BinaryFile::failRead(const char* what, std::int64_t wanted, std::int64_t available)
{
    KPTK::logMessage("BinaryFile: %s in %s wants %lld bytes, %lld left; reading zeros from here",
                     what, fileName.c_str(), static_cast<long long>(wanted),
                     static_cast<long long>(available));
    good = false;
    // With nothing left, every later read copies nothing, and good stays false until the next
    // open.
    remaining = 0;
}

void BinaryFile::readBytes(void* data, std::size_t size)
{
    if (!good || size == 0) {
        return;
    }
    const std::size_t available = remaining;
    const std::size_t count = size < available ? size : available;
    // A value cut by the end keeps the bytes that were there in its low-order end.
    if (count > 0) {
        std::memcpy(data, readBuffer.data() + readPosition, count);
        readPosition += count;
    }
    remaining -= count;
    // An int read with 2 bytes left copies those 2 bytes, then fails with 4 wanted and 2
    // available.
    if (count < size) {
        failRead("a read", static_cast<std::int64_t>(size), static_cast<std::int64_t>(available));
    }
}

void BinaryFile::writeInt(int value)
{
    writeBytes(&value, sizeof value);
}

void BinaryFile::writeUnsignedLong(unsigned long value)
{
    // Always 8 bytes on disk, whatever the width of unsigned long, so both widths share one
    // format.
    const std::uint64_t wide = value;
    writeBytes(&wide, sizeof wide);
}

unsigned long BinaryFile::readUnsignedLong()
{
    return static_cast<unsigned long>(readValue<std::uint64_t>());
}

void BinaryFile::writeUnsignedChar(unsigned char value)
{
    writeBytes(&value, sizeof value);
}

void BinaryFile::writeChar(char value)
{
    writeBytes(&value, sizeof value);
}

char BinaryFile::readChar() { return static_cast<char>(readValue<signed char>()); }

void BinaryFile::writeBoolean(bool value)
{
    // Stored as a 4-byte int, 1 or 0.
    writeInt(value ? 1 : 0);
}

void BinaryFile::writeFloat(float value)
{
    writeBytes(&value, sizeof value);
}

void BinaryFile::writeDouble(double value)
{
    writeBytes(&value, sizeof value);
}

void BinaryFile::writeString(const std::string& value)
{
    // The count includes the terminating zero: "abc" is written as the int 4 followed by 4 bytes,
    // 8 bytes in all.
    writeInt(static_cast<int>(value.size()) + 1);
    writeBytes(value.c_str(), value.size() + 1);
}

std::string BinaryFile::readString()
{
    const int length = readInt();
    if (!good) {
        return std::string();
    }
    // The length is checked against the file before anything is taken for it.
    if (length <= 0 || static_cast<std::size_t>(length) > remaining) {
        failRead("a string", length, static_cast<std::int64_t>(remaining));
        return std::string();
    }
    const char* const text = readBuffer.data() + readPosition;
    const std::size_t size = static_cast<std::size_t>(length);
    readPosition += size;
    remaining -= size;
    // strnlen stops at the first zero byte within the length, so any text after an embedded zero
    // is dropped.
    return std::string(text, strnlen(text, size));
}

void BinaryFile::writeUCharArray(const unsigned char* data, int n)
{
    if (data && n > 0) {
        writeBytes(data, static_cast<std::size_t>(n));
    }
}

void BinaryFile::readUCharArray(unsigned char* data, int n)
{
    if (!data || n <= 0) {
        return;
    }
    // Zeroing first means a short read leaves zeros in the bytes it could not fill.
    std::memset(data, 0, static_cast<std::size_t>(n));
    readBytes(data, static_cast<std::size_t>(n));
}

} // namespace DOZE

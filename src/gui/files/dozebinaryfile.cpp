#include "dozebinaryfile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "KPTK.h"

// Values go to the file exactly as they lie in memory, which is the file format only on a
// little-endian machine with these sizes.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the binary format is little-endian");
static_assert(sizeof(int) == 4 && sizeof(float) == 4 && sizeof(double) == 8, "field sizes");

namespace DOZE {

BinaryFile::BinaryFile() = default;

BinaryFile::~BinaryFile()
{
    close();
}

bool BinaryFile::open(const std::string& name, const std::string& path, std::ios::openmode mode)
{
    fileName = name;
    stream = std::make_unique<std::fstream>(path, mode | std::ios::binary);
    remaining = 0;
    if (!stream->is_open()) {
        stream->setstate(std::ios::failbit);
        return false;
    }
    if (mode & std::ios::in) {
        // The whole file is read at once; the values are then copied out of memory.
        stream->seekg(0, std::ios::end);
        const std::streamoff size = stream->tellg();
        stream->seekg(0, std::ios::beg);
        readBuffer.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        stream->read(readBuffer.data(), static_cast<std::streamsize>(readBuffer.size()));
        readBuffer.resize(static_cast<std::size_t>(stream->gcount()));
        stream->clear();
        readPosition = 0;
        remaining = static_cast<std::int64_t>(readBuffer.size());
    }
    return true;
}

bool BinaryFile::openReadFile(const std::string& name)
{
    close();
    return open(name, name, std::ios::in);
}

bool BinaryFile::openWriteFile(const std::string& name)
{
    close();
    temporaryName = name + ".tmp";
    if (!open(name, temporaryName, std::ios::out | std::ios::trunc)) {
        temporaryName.clear();
        return false;
    }
    return true;
}

bool BinaryFile::close()
{
    const bool writing = !temporaryName.empty();
    bool complete = true;
    if (stream && stream->is_open()) {
        stream->close();
        complete = !stream->fail();
    }
    if (writing) {
        complete = complete && std::rename(temporaryName.c_str(), fileName.c_str()) == 0;
        if (!complete) {
            KPTK::logMessage("BinaryFile: writing %s failed; the file is left as it was",
                             fileName.c_str());
            std::remove(temporaryName.c_str());
        }
        temporaryName.clear();
    }
    if (stream) {
        stream->setstate(std::ios::failbit);
    }
    remaining = 0;
    readBuffer.clear();
    readPosition = 0;
    return !writing || complete;
}

bool BinaryFile::copyFile(const std::string&, const std::string&)
{
    return false;
}

bool BinaryFile::isGood() const
{
    return stream && stream->is_open() && stream->good();
}

std::int64_t BinaryFile::bytesLeft() const
{
    return isGood() ? remaining : 0;
}

void BinaryFile::writeBytes(const void* data, std::size_t size)
{
    if (isGood()) {
        stream->write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
}

void BinaryFile::failRead(const char* what, std::int64_t wanted, std::int64_t available)
{
    KPTK::logMessage("BinaryFile: %s in %s wants %lld bytes, %lld left; reading zeros from here",
                     what, fileName.c_str(), static_cast<long long>(wanted),
                     static_cast<long long>(available));
    stream->setstate(std::ios::failbit);
    remaining = 0;
}

void BinaryFile::readBytes(void* data, std::size_t size)
{
    if (!isGood() || size == 0) {
        return;
    }
    const std::size_t available = static_cast<std::size_t>(remaining);
    const std::size_t count = size < available ? size : available;
    // A value cut by the end keeps the bytes that were there in its low-order end.
    if (count > 0) {
        std::memcpy(data, readBuffer.data() + readPosition, count);
        readPosition += count;
    }
    remaining -= static_cast<std::int64_t>(count);
    if (count < size) {
        failRead("a read", static_cast<std::int64_t>(size), static_cast<std::int64_t>(available));
    }
}

void BinaryFile::writeInt(int value)
{
    writeBytes(&value, sizeof value);
}

int BinaryFile::readInt() { return readValue<int>(); }

void BinaryFile::writeUnsignedLong(unsigned long value)
{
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

unsigned char BinaryFile::readUnsignedChar() { return readValue<unsigned char>(); }

void BinaryFile::writeChar(char value)
{
    writeBytes(&value, sizeof value);
}

char BinaryFile::readChar() { return static_cast<char>(readValue<signed char>()); }

void BinaryFile::writeBoolean(bool value)
{
    writeInt(value ? 1 : 0);
}

bool BinaryFile::readBoolean()
{
    return readInt() == 1;
}

void BinaryFile::writeFloat(float value)
{
    writeBytes(&value, sizeof value);
}

float BinaryFile::readFloat() { return readValue<float>(); }

void BinaryFile::writeDouble(double value)
{
    writeBytes(&value, sizeof value);
}

double BinaryFile::readDouble() { return readValue<double>(); }

void BinaryFile::writeString(const std::string& value)
{
    writeInt(static_cast<int>(value.size()) + 1);
    writeBytes(value.c_str(), value.size() + 1);
}

std::string BinaryFile::readString()
{
    const int length = readInt();
    if (!isGood()) {
        return std::string();
    }
    // The length is checked against the file before anything is allocated for it.
    if (length <= 0 || length > remaining) {
        failRead("a string", length, remaining);
        return std::string();
    }
    std::vector<char> buffer(static_cast<std::size_t>(length));
    readBytes(buffer.data(), buffer.size());
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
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
    std::memset(data, 0, static_cast<std::size_t>(n));
    readBytes(data, static_cast<std::size_t>(n));
}

} // namespace DOZE

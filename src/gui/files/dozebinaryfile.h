#ifndef DOZE_BINARYFILE_H
#define DOZE_BINARYFILE_H

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace DOZE {

// The program's compact binary encoding: values written raw, little-endian, one after
// another, with no header, tags or padding. Sizes: int 4, unsigned long 8, char 1,
// boolean 4 (the int 1 or 0), float 4, double 8; a string is an int n = characters + 1,
// then the characters and a terminating zero.
//
// One object serves one file: open once, then a run of reads or a run of writes. Writes are
// gathered in memory; close (or the destructor) puts them into a temporary file beside the
// target, which replaces the target only when every byte was written; a failed write leaves
// the old file as it was. The same writes serve bytes in memory (openWriteMemory).
// Every read returns zero (0, 0.0, false, "") for bytes it could not read. The first read
// past the end, or a stored length larger than what is left, logs one line and leaves the
// file failed; later reads then return zero without consuming anything.
class BinaryFile {
public:
    BinaryFile();
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // True when the file opened.
    bool openReadFile(const std::string& name);
    bool openWriteFile(const std::string& name);
    // Writes to memory; takeWritten then hands the bytes over.
    void openWriteMemory();
    // After writing: true when the file is complete in place of the target (always, for
    // memory).
    bool close();
    // What a write to memory wrote (emptied by the call and by the next open).
    std::vector<char> takeWritten() { return std::move(written); }
    // Copies nothing; always false.
    static bool copyFile(const std::string& from, const std::string& to);

    void writeInt(int value);
    int readInt() { return readValue<int>(); }
    void writeUnsignedLong(unsigned long value);
    unsigned long readUnsignedLong();
    void writeUnsignedChar(unsigned char value);
    unsigned char readUnsignedChar() { return readValue<unsigned char>(); }
    void writeChar(char value);
    char readChar();
    // Stored as the int 1 or 0; only a stored 1 reads as true.
    void writeBoolean(bool value);
    bool readBoolean() { return readInt() == 1; }
    void writeFloat(float value);
    float readFloat() { return readValue<float>(); }
    void writeDouble(double value);
    double readDouble() { return readValue<double>(); }
    void writeString(const std::string& value);
    // The text up to the first zero among the stored bytes.
    std::string readString();
    // n raw bytes, no length field. A short read zero-fills the rest of data.
    void writeUCharArray(const unsigned char* data, int n);
    void readUCharArray(unsigned char* data, int n);

    // False after a failed open, a failed write, or a read past the end.
    bool isGood() const { return good; }
    // Bytes not yet read (0 when not open for reading). Readers of stored counts check
    // count × record size against it before looping or allocating.
    std::int64_t bytesLeft() const { return good ? static_cast<std::int64_t>(remaining) : 0; }

private:
    // Opens path (the file itself, or the temporary file of a write) for name.
    bool openStream(const std::string& name, const std::string& path, std::ios::openmode mode);
    void writeBytes(const void* data, std::size_t size);
    // Reads up to size bytes over data (already zeroed by the caller).
    void readBytes(void* data, std::size_t size);
    // One value as its bytes in memory order; zero when the file ends before it.
    template <class T>
    T readValue()
    {
        T value{};
        if (good && sizeof value <= remaining) {
            std::memcpy(&value, readBuffer.data() + readPosition, sizeof value);
            readPosition += sizeof value;
            remaining -= sizeof value;
        } else {
            readBytes(&value, sizeof value);
        }
        return value;
    }
    void failRead(const char* what, std::int64_t wanted, std::int64_t available);

    // Only while writing a file, which gets the bytes at close; a file to read is taken whole
    // into readBuffer when it opens.
    std::unique_ptr<std::fstream> stream;
    std::string fileName;
    std::string temporaryName; // set while writing a file
    // Open for writing (a file or memory).
    bool writing = false;
    // Open, and no write or read has failed since.
    bool good = false;
    // Writing: the bytes so far.
    std::vector<char> written;
    // Reading: the file's bytes, the place of the next read and the bytes after it.
    std::vector<char> readBuffer;
    std::size_t readPosition = 0;
    std::size_t remaining = 0;
};

} // namespace DOZE

#endif

/*
 * Keeps up to KEPT copies of a file's bytes beside it. keep reads the whole file through readBytes
 * and compares it with the newest copy. When they differ, it shifts the numbered copies one age
 * older, then writeBytes puts the new copy in place through a temporary file and a rename.
 * Failures are logged to the debug file and returned as an empty path.
 */
#include "dozedamagedcopy.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "debugfile.h"

namespace DOZE {

namespace {

bool readBytes(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // Reads to end of file. Only a hard stream error counts as failure, so an empty file reads as
    // zero bytes.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Through a temporary file renamed over the path, so that no half copy is ever left.
bool writeBytes(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    FILE* const file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    // The rename runs only after both the write and the close succeeded; on any failure the
    // temporary file is removed.
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string DamagedCopy::copyPath(const std::string& path, int age)
{
    // Age 0 gives "<path>.damaged"; age 2 gives "<path>.damaged.2".
    return path + SUFFIX + (age == 0 ? std::string() : "." + std::to_string(age));
}

std::string DamagedCopy::keep(const std::string& path)
{
    std::string bytes;
    if (!readBytes(path, bytes)) {
        DebugFile::instance()->writeFormat("%s could not be read; no copy of it is kept",
                                           path.c_str());
        return std::string();
    }
    const std::string newest = copyPath(path, 0);
    std::string newestBytes;
    // The same bytes as the newest copy: no rotation, and the existing copy's path is returned.
    if (readBytes(newest, newestBytes) && newestBytes == bytes) {
        return newest;
    }
    // With KEPT 3, .damaged.1 first moves to .damaged.2 over the oldest, then .damaged moves to
    // .damaged.1. A rename whose source is missing fails and is ignored.
    for (int age = KEPT - 1; age > 0; --age) {
        std::rename(copyPath(path, age - 1).c_str(), copyPath(path, age).c_str());
    }
    if (!writeBytes(newest, bytes)) {
        DebugFile::instance()->writeFormat("%s could not be written; no copy of %s is kept",
                                           newest.c_str(), path.c_str());
        return std::string();
    }
    return newest;
}

} // namespace DOZE

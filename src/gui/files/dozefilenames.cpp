/*
 * Small helpers that take path strings apart and ask the file system about them through stdio and
 * std::filesystem, reporting problems by return value.
 */
#include "dozefilenames.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "debugfile.h"

namespace DOZE {

bool fileHasExtension(const std::string& name, const std::string& ext)
{
    // Strictly longer: "a.bin" ends with ".bin", but ".bin" alone does not count.
    return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

bool fileExists(const std::string& path)
{
    // Existence here means the file opens for reading. A failed close is only logged, and the file
    // still counts as present.
    FILE* const file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    if (std::fclose(file) != 0) {
        DebugFile::instance()->writeLine("***Error Closing file: " + path + " ***");
    }
    return true;
}

bool pathExists(const std::string& path, std::string* lookupFailure)
{
    std::error_code error;
    // With the error_code overload, a failed lookup sets error instead of throwing, and the answer
    // is then false.
    const bool there = std::filesystem::exists(path, error);
    if (error && lookupFailure != nullptr)
        *lookupFailure = error.message();
    return there && !error;
}

bool deleteFile(const std::string& path)
{
    return std::remove(path.c_str()) == 0;
}

std::string stripFolder(const std::string& path)
{
    // Any of the three separators counts: C:\data\a.bin gives a.bin.
    const std::size_t separator = path.find_last_of("/\\:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string stripExtension(const std::string& name)
{
    // Only the last dot is cut: "a.tar.gz" gives "a.tar".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string getOSName()
{
    return "Mac";
}

} // namespace DOZE

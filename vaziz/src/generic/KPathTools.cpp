#include "KPathTools.h"

#include <cstring>

namespace {

constexpr const char IPAD3_PREFIX[] = "ipad3res_";

// Length of the last path component: the text after the last slash or backslash.
size_t lastComponentLength(const char* name)
{
    const size_t length = std::strlen(name);
    size_t start = length;
    while (start > 0 && name[start - 1] != '/' && name[start - 1] != '\\')
        --start;
    return length - start;
}

} // namespace

void KPathTools::getIPad3VersionFileName(char* out, const char* name)
{
    const size_t folderLength = std::strlen(name) - lastComponentLength(name);
    std::memcpy(out, name, folderLength);
    std::memcpy(out + folderLength, IPAD3_PREFIX, sizeof(IPAD3_PREFIX) - 1);
    std::strcpy(out + folderLength + sizeof(IPAD3_PREFIX) - 1, name + folderLength);
}

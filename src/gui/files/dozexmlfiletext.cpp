/*
 * Loads a file into an XmlFileText in one of two ways. A file is mapped read-only when it holds no
 * carriage return and its size leaves enough zero bytes at the end of its last page; otherwise it
 * is read into a copy, its line ends are normalised and PADDING zeros are appended. text points
 * into whichever store was used, and the destructor unmaps only in the mapped case.
 */
#include "dozexmlfiletext.h"

#include <cstring>
#include <fstream>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DOZE {

namespace {

// Line ends become line feeds, as TinyXML's own file loading makes them.
std::string normaliseLineEnds(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size() + XmlFileText::PADDING);
    // "\r\n" and a lone "\r" both become "\n": "a\r\nb\rc" gives "a\nb\nc".
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            text.push_back('\n');
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            text.push_back(bytes[i]);
        }
    }
    return text;
}

} // namespace

std::shared_ptr<const XmlFileText> XmlFileText::read(const std::string& path)
{
    struct stat info {};
    // No file, a non-regular file or a size of zero gives null.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        return nullptr;
    }
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    std::shared_ptr<XmlFileText> result(new XmlFileText());
    // The system fills the rest of the last page with zeros: the terminator and the padding.
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, 70000 bytes leave 3728 zero bytes after the end and are mapped; 69630
    // bytes leave only 2, and an exact multiple of the page leaves none, so those are copied.
    if (size >= MAP_AT_LEAST && size % page != 0 && page - size % page >= PADDING + 1) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        void* const mapped =
            file < 0 ? MAP_FAILED : mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
        if (file >= 0) {
            // The descriptor can be closed at once, because a POSIX mapping stays valid after its
            // file is closed.
            close(file);
        }
        if (mapped != MAP_FAILED) {
            if (!std::memchr(mapped, '\r', size)) {
                result->mapped = mapped;
                result->mappedSize = size;
                result->text = static_cast<const char*>(mapped);
                return result;
            }
            // A carriage return would need normalising, which the read-only mapping cannot hold,
            // so the copy path below handles the file instead.
            munmap(mapped, size);
        }
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    // Room for the padding from the start: appending it then copies nothing.
    bytes.reserve(size + PADDING);
    bytes.resize(size);
    in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    // Shrinks to what was actually read, in case the file got shorter after stat.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad() || bytes.empty()) {
        return nullptr;
    }
    // Moving avoids a second copy when no line end needs rewriting.
    result->copy =
        bytes.find('\r') == std::string::npos ? std::move(bytes) : normaliseLineEnds(bytes);
    result->copy.append(PADDING, '\0');
    result->text = result->copy.c_str();
    return result;
}

XmlFileText::~XmlFileText()
{
    if (mapped) {
        munmap(mapped, mappedSize);
    }
}

} // namespace DOZE

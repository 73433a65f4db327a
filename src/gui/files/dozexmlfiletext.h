#ifndef DOZE_XMLFILETEXT_H
#define DOZE_XMLFILETEXT_H

#include <cstddef>
#include <memory>
#include <string>

namespace DOZE {

// The text of an XML file as the readers parse it: line ends made line feeds and PADDING zero
// bytes after the end (TinyXML may step a few bytes past the terminator of a text that ends
// inside a character). A file of MAP_AT_LEAST bytes or more that can be parsed as it lies,
// without carriage returns and with room for the padding in the zeros that follow it in its
// last page, is mapped from the system's file cache instead of being copied into fresh
// memory, which costs far more for files of some hundred kilobytes; a smaller file is copied,
// as unmapping costs more than copying it (it flushes the address translations of every core
// that runs a thread of the program). Saves replace files by renaming, so a mapped file is
// never changed under its readers. Immutable; readers share it.
class XmlFileText {
public:
    static constexpr std::size_t PADDING = 4;
    static constexpr std::size_t MAP_AT_LEAST = 64 * 1024;

    // Null for a missing or unreadable file, a folder, or an empty file.
    static std::shared_ptr<const XmlFileText> read(const std::string& path);
    ~XmlFileText();
    XmlFileText(const XmlFileText&) = delete;
    XmlFileText& operator=(const XmlFileText&) = delete;

    // The text, zero-terminated, with the padding after it.
    const char* c_str() const { return text; }

private:
    XmlFileText() = default;

    const char* text = nullptr;
    // The mapping, when mapped; else the text read (with its padding).
    void* mapped = nullptr;
    std::size_t mappedSize = 0;
    std::string copy;
};

} // namespace DOZE

#endif

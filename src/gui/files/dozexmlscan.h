#ifndef DOZE_XMLSCAN_H
#define DOZE_XMLSCAN_H

#include <string_view>
#include <vector>

// A light scan of plain XML for the files' lazy readers: checks what TinyXML would check of
// the markup it accepts, allocating nothing per element. "Plain" is a strict part of what
// TinyXML reads: ASCII names, attribute values in quotes without entities, '<' or non-ASCII
// bytes, no text but white space, no markup but comments and elements. Anything else is "not
// plain", whether TinyXML would read it or not: the caller then parses as usual.
namespace DOZE::xmlscan {

struct Attribute {
    std::string_view name;
    std::string_view value;
};

struct StartTag {
    std::string_view name;
    std::vector<Attribute> attributes;
    const char* end = nullptr; // past its '>'
    bool empty = false;        // ends with "/>"
};

// Past the ASCII name at p (p itself when there is none).
const char* nameEnd(const char* p);
// Reads the plain start tag at p (its '<'); false when it is not plain or not well formed.
bool readStartTag(const char* p, StartTag& tag);
// Past the end of the plain element at p (its '<'); null when it is not plain or not well
// formed.
const char* plainElementEnd(const char* p);

} // namespace DOZE::xmlscan

#endif

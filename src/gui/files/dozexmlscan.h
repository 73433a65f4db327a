#ifndef DOZE_XMLSCAN_H
#define DOZE_XMLSCAN_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A light scan of plain XML for the files' lazy readers: checks what TinyXML would check of
// the markup it accepts, allocating nothing per element. "Plain" is a strict part of what
// TinyXML reads: ASCII names, attribute values in quotes without entities, '<' or non-ASCII
// bytes, no text but white space, no markup but comments and elements, and within the bounds
// of xmlbounds: at most MAX_ATTRIBUTES attributes a tag, and an element nesting at most
// MAX_DEPTH - 1 levels (itself counted), the root of its file above it. Anything else is "not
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

    // As XmlElement's queries, which give the same values for a plain tag: 0 when the tag
    // has the attribute (and, for a number, it starts with one), else 1 and the value kept.
    int queryStringAttribute(std::string_view attribute, std::string& value) const;
    int queryIntAttribute(std::string_view attribute, int& value) const;
    // Exactly "true" or "false" set the value; other text leaves it. 1 only when missing.
    int queryBoolAttribute(std::string_view attribute, bool& value) const;
    // The attribute's value; null when the tag has none of that name.
    const std::string_view* find(std::string_view attribute) const;
};

// Past the ASCII name at p (p itself when there is none).
const char* nameEnd(const char* p);
// Reads the plain start tag at p (its '<'); false when it is not plain or not well formed.
bool readStartTag(const char* p, StartTag& tag);
// Past the end of the plain element at p (its '<'); null when it is not plain or not well
// formed.
const char* plainElementEnd(const char* p);
// Hands the start tag of each child element of the plain element at p to visit, in order
// (grandchildren are stepped over); the tag's views are good during the visit only. Stops at
// the first fault: a caller passes elements that plainElementEnd took.
void forEachChildTag(const char* p, const std::function<void(const StartTag&)>& visit);

} // namespace DOZE::xmlscan

#endif

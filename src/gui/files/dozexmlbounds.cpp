#include "dozexmlbounds.h"

#include <cstring>

#include <tinyxml.h>

namespace DOZE::xmlbounds {

namespace {

// TinyXML's own character steps (protected members of its base class): the check steps
// through the text exactly as the parser does, multi-byte characters and entities included.
class Steps : public TiXmlBase {
public:
    using TiXmlBase::GetChar;
    using TiXmlBase::IsAlpha;
    using TiXmlBase::IsAlphaNum;
    using TiXmlBase::IsWhiteSpace;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

bool isNameStart(char c, TiXmlEncoding encoding)
{
    return Steps::IsAlpha(static_cast<unsigned char>(c), encoding) || c == '_';
}

bool isNameChar(char c, TiXmlEncoding encoding)
{
    return Steps::IsAlphaNum(static_cast<unsigned char>(c), encoding) || c == '_' || c == '-' ||
           c == '.' || c == ':';
}

// Past the name at p, as TiXmlBase::ReadName; null when there is none.
const char* nameEnd(const char* p, TiXmlEncoding encoding)
{
    if (!p || !isNameStart(*p, encoding)) {
        return nullptr;
    }
    while (*p && isNameChar(*p, encoding)) {
        ++p;
    }
    return p;
}

// Past the quote that ends the value at p, as TiXmlBase::ReadText does for a quoted attribute
// value; null where TinyXML stops.
const char* quotedEnd(const char* p, char quote, TiXmlEncoding encoding)
{
    char value[4];
    int length = 0;
    while (p && *p && *p != quote) {
        p = Steps::GetChar(p, value, &length, encoding);
    }
    if (p && *p) {
        ++p;
    }
    return p && *p ? p : nullptr;
}

// Past the attribute at p, as TiXmlAttribute::Parse; null where TinyXML stops.
const char* attributeEnd(const char* p, TiXmlEncoding encoding)
{
    p = nameEnd(Steps::SkipWhiteSpace(p, encoding), encoding);
    if (!p || !*p) {
        return nullptr;
    }
    p = Steps::SkipWhiteSpace(p, encoding);
    if (!p || *p != '=') {
        return nullptr;
    }
    p = Steps::SkipWhiteSpace(p + 1, encoding);
    if (!p) {
        return nullptr;
    }
    if (*p == '\'' || *p == '"') {
        return quotedEnd(p + 1, *p, encoding);
    }
    // TinyXML takes a value without quotes up to white space or the tag's end.
    for (; *p && !Steps::IsWhiteSpace(*p) && *p != '/' && *p != '>'; ++p) {
        if (*p == '\'' || *p == '"') {
            return nullptr;
        }
    }
    return p;
}

// Past the start tag at p, as TiXmlElement::Parse reads it, counting its attributes; empty
// tells a tag that ends with "/>". Null where TinyXML stops, or with the verdict.
const char* startTagEnd(const char* p, TiXmlEncoding encoding, bool& empty, Verdict& verdict)
{
    p = Steps::SkipWhiteSpace(p, encoding);
    if (!p || *p != '<') {
        return nullptr;
    }
    p = nameEnd(Steps::SkipWhiteSpace(p + 1, encoding), encoding);
    for (int attributes = 0; p && *p;) {
        p = Steps::SkipWhiteSpace(p, encoding);
        if (!p) {
            return nullptr;
        }
        if (*p == '/' || *p == '>') {
            empty = *p == '/';
            return !empty ? p + 1 : p[1] == '>' ? p + 2 : nullptr;
        }
        if (++attributes > MAX_ATTRIBUTES) {
            verdict = Verdict::TOO_MANY_ATTRIBUTES;
            return nullptr;
        }
        p = attributeEnd(p, encoding);
    }
    return nullptr;
}

// Past the end tag at p: "</", a name, white space and '>', as TiXmlElement::Parse reads its
// own end tag; null when it has no '>'. Another element's name would stop TinyXML there; the
// check goes on as if it were the right one, which can only find more.
const char* endTagEnd(const char* p, TiXmlEncoding encoding)
{
    for (p += 2; *p && isNameChar(*p, encoding); ++p) {
    }
    p = Steps::SkipWhiteSpace(p, encoding);
    return p && *p == '>' ? p + 1 : nullptr;
}

// Past the text at p, as TiXmlText::Parse reads text in an element: p left at the '<' after
// it; null where TinyXML stops (the text runs to the end).
const char* textEnd(const char* p, TiXmlEncoding encoding)
{
    const bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
    if (condensed) {
        p = Steps::SkipWhiteSpace(p, encoding);
    }
    char value[4];
    int length = 0;
    while (p && *p && *p != '<') {
        if (condensed && Steps::IsWhiteSpace(*p)) {
            ++p;
        } else {
            p = Steps::GetChar(p, value, &length, encoding);
        }
    }
    return p && *p && p[1] ? p : nullptr;
}

enum class Node { DECLARATION, COMMENT, CDATA, UNKNOWN, ELEMENT };

// What TiXmlNode::Identify makes of the markup at p (its '<').
Node identify(const char* p, TiXmlEncoding encoding)
{
    if (Steps::StringEqual(p, "<?xml", true, encoding)) {
        return Node::DECLARATION;
    }
    if (Steps::StringEqual(p, "<!--", false, encoding)) {
        return Node::COMMENT;
    }
    if (Steps::StringEqual(p, "<![CDATA[", false, encoding)) {
        return Node::CDATA;
    }
    if (Steps::StringEqual(p, "<!", false, encoding)) {
        return Node::UNKNOWN;
    }
    return isNameStart(p[1], encoding) ? Node::ELEMENT : Node::UNKNOWN;
}

// Past the node at p that is no element, parsed by TinyXML's own class for it (none of them
// nests); null where TinyXML stops. At the top of a document a declaration settles an
// encoding still unknown, as TiXmlDocument::Parse does.
const char* leafEnd(Node kind, const char* p, TiXmlEncoding& encoding, bool topLevel)
{
    switch (kind) {
    case Node::DECLARATION: {
        TiXmlDeclaration declaration;
        p = declaration.Parse(p, nullptr, encoding);
        if (topLevel && encoding == TIXML_ENCODING_UNKNOWN) {
            const char* const name = declaration.Encoding();
            const bool utf8 = *name == 0 ||
                              Steps::StringEqual(name, "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
                              Steps::StringEqual(name, "UTF8", true, TIXML_ENCODING_UNKNOWN);
            encoding = utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
        }
        return p;
    }
    case Node::COMMENT: {
        TiXmlComment comment;
        return comment.Parse(p, nullptr, encoding);
    }
    case Node::CDATA: {
        TiXmlText text("");
        text.SetCDATA(true);
        return text.Parse(p, nullptr, encoding);
    }
    case Node::UNKNOWN:
    case Node::ELEMENT:
        break;
    }
    TiXmlUnknown unknown;
    return unknown.Parse(p, nullptr, encoding);
}

// Walks the element at p, its content and every element in it, as TiXmlElement::Parse and
// TiXmlElement::ReadValue read them, in a loop that counts the open elements. Past the
// element, or null where TinyXML stops or with the verdict.
const char* elementEnd(const char* p, TiXmlEncoding encoding, int depth, Verdict& verdict)
{
    const int outside = depth;
    bool atStartTag = true;
    for (;;) {
        if (atStartTag) {
            if (++depth > MAX_DEPTH) {
                verdict = Verdict::TOO_DEEP;
                return nullptr;
            }
            bool empty = false;
            p = startTagEnd(p, encoding, empty, verdict);
            if (!p) {
                return nullptr;
            }
            depth -= empty ? 1 : 0;
            atStartTag = false;
        }
        if (depth == outside) {
            return p;
        }
        // In the content of the innermost open element.
        const char* const withWhiteSpace = p;
        p = Steps::SkipWhiteSpace(p, encoding);
        if (!p || !*p) {
            return nullptr;
        }
        if (*p != '<') {
            p = textEnd(TiXmlBase::IsWhiteSpaceCondensed() ? p : withWhiteSpace, encoding);
        } else if (p[1] == '/') {
            p = endTagEnd(p, encoding);
            --depth;
        } else {
            const Node kind = identify(p, encoding);
            atStartTag = kind == Node::ELEMENT;
            if (!atStartTag) {
                p = leafEnd(kind, p, encoding, false);
            }
        }
        if (!p) {
            return nullptr;
        }
    }
}

} // namespace

Verdict checkDocument(const char* p)
{
    // TinyXML asserts that StringEqual is never asked about the end of the text.
    TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN;
    if (std::strncmp(p, "\xEF\xBB\xBF", 3) == 0) {
        encoding = TIXML_ENCODING_UTF8;
    }
    Verdict verdict = Verdict::FITS;
    for (p = Steps::SkipWhiteSpace(p, encoding); p && *p == '<';
         p = Steps::SkipWhiteSpace(p, encoding)) {
        const Node kind = identify(p, encoding);
        p = kind == Node::ELEMENT ? elementEnd(p, encoding, 0, verdict)
                                  : leafEnd(kind, p, encoding, true);
    }
    return verdict;
}

Verdict checkElement(const char* p, int encoding, int depthAbove)
{
    Verdict verdict = Verdict::FITS;
    elementEnd(p, static_cast<TiXmlEncoding>(encoding), depthAbove, verdict);
    return verdict;
}

std::string describe(Verdict verdict)
{
    switch (verdict) {
    case Verdict::TOO_DEEP:
        return "nests deeper than " + std::to_string(MAX_DEPTH) + " elements";
    case Verdict::TOO_MANY_ATTRIBUTES:
        return "has an element of more than " + std::to_string(MAX_ATTRIBUTES) + " attributes";
    case Verdict::FITS:
        break;
    }
    return "";
}

} // namespace DOZE::xmlbounds

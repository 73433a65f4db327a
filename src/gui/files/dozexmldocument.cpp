#include "dozexmldocument.h"

#include <cassert>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <strings.h>

#include <tinyxml.h>

#include "debugfile.h"
#include "dozexmlbounds.h"
#include "dozexmlfiletext.h"
#include "dozexmlscan.h"

namespace DOZE {

XmlDocument::XmlDocument()
    : document(std::make_unique<TiXmlDocument>())
{
}

XmlDocument::~XmlDocument() = default;

namespace {

const char* skipSpace(const char* p)
{
    while (p && *p && std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    return p;
}

bool startsWith(const char* p, const char* prefix) { return std::strncmp(p, prefix, std::strlen(prefix)) == 0; }

// Parses one node that is not an element (comment, declaration, CDATA or other markup, text)
// at p, as TinyXML would inside a document, and drops it; a declaration settles an encoding
// still unknown as the document's parse does. Null when it is not well formed.
const char* skipNode(const char* p, TiXmlEncoding& encoding)
{
    if (startsWith(p, "<?")) {
        TiXmlDeclaration declaration;
        p = declaration.Parse(p, nullptr, encoding);
        if (p && encoding == TIXML_ENCODING_UNKNOWN) {
            const std::string name = declaration.Encoding();
            const bool utf8 = name.empty() || strcasecmp(name.c_str(), "UTF-8") == 0 ||
                              strcasecmp(name.c_str(), "UTF8") == 0;
            encoding = utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
        }
        return p;
    }
    if (startsWith(p, "<!--")) {
        TiXmlComment comment;
        return comment.Parse(p, nullptr, encoding);
    }
    if (startsWith(p, "<![CDATA[") || *p != '<') {
        TiXmlText text("");
        text.SetCDATA(*p == '<');
        return text.Parse(p, nullptr, encoding);
    }
    TiXmlUnknown unknown;
    return unknown.Parse(p, nullptr, encoding);
}

// The end of the start tag at p (its '>'), quoted values stepped over; null when missing.
const char* startTagEnd(const char* p)
{
    char quote = 0;
    for (; *p; ++p) {
        if (quote) {
            quote = *p == quote ? 0 : quote;
        } else if (*p == '"' || *p == '\'') {
            quote = *p;
        } else if (*p == '>') {
            return p;
        }
    }
    return nullptr;
}

void logRefusal(const std::string& what, xmlbounds::Verdict verdict)
{
    DebugFile::instance()->writeFormat("%s refused: it %s", what.c_str(),
                                       xmlbounds::describe(verdict).c_str());
}

// Takes the child element at p; past its end, or null when it is not taken.
using ChildReader = std::function<const char*(const char* p, TiXmlEncoding encoding)>;

// Walks the children of the root element in text, each handed alone to child; the root's
// start tag is checked as an empty element of its own, its end tag by name, and what follows
// it as more top-level nodes. The root's start tag and later top-level elements are checked
// against the bounds before they are parsed (verdict); child checks its own.
bool walkRootChildren(const char* p, const ChildReader& child, xmlbounds::Verdict& verdict)
{
    TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN;
    if (startsWith(p, "\xEF\xBB\xBF")) {
        p += 3;
        encoding = TIXML_ENCODING_UTF8;
    }
    for (p = skipSpace(p); p && *p && !(p[0] == '<' && (std::isalpha(static_cast<unsigned char>(p[1])) || p[1] == '_'));
         p = skipSpace(p)) {
        p = skipNode(p, encoding);
    }
    const char* const tagEnd = p && *p ? startTagEnd(p) : nullptr;
    if (!tagEnd) {
        return false;
    }
    const bool empty = tagEnd[-1] == '/';
    TiXmlElement root("");
    const std::string startTag = std::string(p, tagEnd - (empty ? 1 : 0)) + "/>";
    verdict = xmlbounds::checkElement(startTag.c_str(), encoding, 0);
    if (verdict != xmlbounds::Verdict::FITS || !root.Parse(startTag.c_str(), nullptr, encoding)) {
        return false;
    }
    const std::string endTag = std::string("</") + root.Value();
    p = tagEnd + 1;
    while (!empty) {
        p = skipSpace(p);
        if (!*p) {
            return false;
        }
        if (startsWith(p, endTag.c_str())) {
            p = skipSpace(p + endTag.size());
            if (*p != '>') {
                return false;
            }
            ++p;
            break;
        }
        if (startsWith(p, "</")) {
            return false; // another element's end tag
        }
        if (p[0] == '<' && (std::isalpha(static_cast<unsigned char>(p[1])) || p[1] == '_')) {
            if (!(p = child(p, encoding))) {
                return false;
            }
        } else if (!(p = skipNode(p, encoding))) {
            return false;
        }
    }
    // Later top-level nodes are parsed, and must be well formed, as in a whole document.
    for (p = skipSpace(p); p && *p && *p == '<'; p = skipSpace(p)) {
        if (std::isalpha(static_cast<unsigned char>(p[1])) || p[1] == '_') {
            verdict = xmlbounds::checkElement(p, encoding, 0);
            if (verdict != xmlbounds::Verdict::FITS) {
                return false;
            }
            TiXmlElement sibling("");
            p = sibling.Parse(p, nullptr, encoding);
        } else {
            p = skipNode(p, encoding);
        }
    }
    return p != nullptr;
}

} // namespace

bool XmlDocument::forEachRootChild(const std::string& name, const std::function<void(XmlElement&)>& visit)
{
    const std::shared_ptr<const XmlFileText> text = XmlFileText::read(name);
    xmlbounds::Verdict verdict = xmlbounds::Verdict::FITS;
    const bool read =
        text && walkRootChildren(
                    text->c_str(),
                    [&](const char* p, TiXmlEncoding encoding) -> const char* {
                        verdict = xmlbounds::checkElement(p, encoding, 1);
                        if (verdict != xmlbounds::Verdict::FITS) {
                            return nullptr;
                        }
                        TiXmlElement child("");
                        p = child.Parse(p, nullptr, encoding);
                        if (p) {
                            XmlElement handle(&child);
                            visit(handle);
                        }
                        return p;
                    },
                    verdict);
    if (verdict != xmlbounds::Verdict::FITS) {
        logRefusal("XML file " + name, verdict);
    }
    return read;
}

bool XmlDocument::scanRootChildren(const std::string& name, std::vector<XmlLazyElement>& children)
{
    children.clear();
    const std::shared_ptr<const XmlFileText> text = XmlFileText::read(name);
    if (!text) {
        return false;
    }
    const char* const start = text->c_str();
    // A file past the bounds is no plain one: forEachRootChild, which the caller tries next,
    // refuses it with its log line.
    xmlbounds::Verdict verdict = xmlbounds::Verdict::FITS;
    const bool plain = walkRootChildren(
        start,
        [&](const char* p, TiXmlEncoding encoding) {
            const char* const end = xmlscan::plainElementEnd(p);
            if (end) {
                children.emplace_back(text, static_cast<std::size_t>(p - start), encoding);
            }
            return end;
        },
        verdict);
    if (!plain) {
        children.clear();
    }
    return plain;
}

bool XmlDocument::parse(const char* text)
{
    document->Parse(text, nullptr, TIXML_DEFAULT_ENCODING);
    return !document->Error();
}

bool XmlDocument::parseWithinBounds(const char* text, const std::string& what)
{
    document->Clear();
    const xmlbounds::Verdict verdict = xmlbounds::checkDocument(text);
    refused = verdict != xmlbounds::Verdict::FITS;
    if (refused) {
        logRefusal(what, verdict);
        return false;
    }
    return parse(text);
}

void XmlDocument::loadFile(const std::string& name)
{
    // Read here rather than by TinyXML, which sizes its buffer from the end offset (huge
    // for a folder) and parses without the padding.
    const std::shared_ptr<const XmlFileText> text = XmlFileText::read(name);
    refused = false;
    loadOkay = text && parseWithinBounds(text->c_str(), "XML file " + name);
    // A parse error leaves the part before it; readers must see no root at all.
    if (!loadOkay) {
        document->Clear();
    }
}

void XmlDocument::loadString(const std::string& text)
{
    parseWithinBounds((text + std::string(XmlFileText::PADDING, '\0')).c_str(),
                      "XML text of " + std::to_string(text.size()) + " bytes");
    // A text that parsed only in part is loaded, up to its fault; one past the bounds is not.
    loadOkay = !refused;
}

bool XmlDocument::wasRefused() const
{
    return refused;
}

bool XmlDocument::isLoadOkay() const
{
    return loadOkay;
}

XmlElement XmlDocument::getRoot() const
{
    return XmlElement(document->FirstChildElement());
}

XmlElement XmlDocument::getRoot(const std::string& name) const
{
    return XmlElement(document->FirstChildElement(name.c_str()));
}

void XmlDocument::setRoot(XmlElement& root)
{
    assert(root.ownsWholeTree());
    if (!root.ownsWholeTree()) {
        return;
    }
    document->Clear();
    document->LinkEndChild(root.release());
}

bool XmlDocument::saveText(std::string& text) const
{
    // TinyXML's printer to a file, into memory.
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* const stream = open_memstream(&buffer, &size);
    if (!stream) {
        return false;
    }
    const bool written = document->SaveFile(stream);
    const bool closed = std::fclose(stream) == 0;
    if (written && closed) {
        text.assign(buffer, size);
    }
    std::free(buffer);
    return written && closed;
}

bool XmlDocument::saveFile(const std::string& name) const
{
    std::string text;
    if (!saveText(text)) {
        return false;
    }
    // Written beside the target and renamed over it, so that a failed write never leaves
    // a half file in place of the player's saved data.
    const std::string temporary = name + ".tmp";
    FILE* const file = std::fopen(temporary.c_str(), "w");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed || std::rename(temporary.c_str(), name.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace DOZE

#include "dozexmldocument.h"

#include <cassert>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include <tinyxml.h>

namespace DOZE {

XmlDocument::XmlDocument()
    : document(std::make_unique<TiXmlDocument>())
{
}

XmlDocument::~XmlDocument() = default;

namespace {

// TinyXML steps over a whole UTF-8 sequence at once and can jump past the terminator of a
// text that ends inside one; the padding keeps such a step inside the buffer.
const std::size_t PARSE_PADDING = 4;

// Line ends become line feeds, as TinyXML's own file loading makes them.
std::string normaliseLineEnds(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size() + PARSE_PADDING);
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

bool XmlDocument::parse(std::string text)
{
    text.append(PARSE_PADDING, '\0');
    document->Clear();
    document->Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !document->Error();
}

void XmlDocument::loadFile(const std::string& name)
{
    // Read here rather than by TinyXML, which sizes its buffer from the end offset (huge
    // for a folder) and parses without the padding.
    loadOkay = false;
    struct stat info {};
    if (stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        std::ifstream in(name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        loadOkay = !in.bad() && !bytes.empty() && parse(normaliseLineEnds(bytes));
    }
    // A parse error leaves the part before it; readers must see no root at all.
    if (!loadOkay) {
        document->Clear();
    }
}

void XmlDocument::loadString(const std::string& text)
{
    parse(text);
    loadOkay = true;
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

bool XmlDocument::saveFile(const std::string& name) const
{
    // Written beside the target and renamed over it, so that a failed write never leaves
    // a half file in place of the player's saved data.
    const std::string temporary = name + ".tmp";
    FILE* const file = std::fopen(temporary.c_str(), "w");
    if (!file) {
        return false;
    }
    const bool written = document->SaveFile(file);
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed || std::rename(temporary.c_str(), name.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace DOZE

#include "dozexmllazyelement.h"

#include <utility>

#include <tinyxml.h>

#include "dozexmlelement.h"
#include "dozexmlfiletext.h"
#include "dozexmlscan.h"

namespace DOZE {

// Keeps a shared pointer to a file's text and the offset of one element's '<'. Each call rereads
// the start tag, walks the child tags or parses the element with TinyXML; nothing is cached
// between calls.
XmlLazyElement::XmlLazyElement(std::shared_ptr<const XmlFileText> text, std::size_t begin,
                               int encoding)
    : text(std::move(text)), begin(begin), encoding(encoding)
{
}

std::string XmlLazyElement::getName() const
{
    // begin is the element's '<', so one past it is where its name starts.
    const char* const p = text->c_str() + begin + 1;
    return std::string(p, xmlscan::nameEnd(p));
}

int XmlLazyElement::queryStringAttribute(const std::string& name, std::string& value) const
{
    return getStartTag().queryStringAttribute(name, value);
}

xmlscan::StartTag XmlLazyElement::getStartTag() const
{
    xmlscan::StartTag tag;
    xmlscan::readStartTag(text->c_str() + begin, tag);
    return tag;
}

void XmlLazyElement::forEachChildTag(
    const std::function<void(const xmlscan::StartTag&)>& visit) const
{
    xmlscan::forEachChildTag(text->c_str() + begin, visit);
}

bool XmlLazyElement::parse(const std::function<void(XmlElement&)>& visit) const
{
    // A stack element with an empty name; Parse fills in the name from the text, and it is all
    // freed when this call returns.
    TiXmlElement element("");
    if (!element.Parse(text->c_str() + begin, nullptr, static_cast<TiXmlEncoding>(encoding))) {
        return false;
    }
    // A non-owning handle, good only while visit runs.
    XmlElement handle(&element);
    visit(handle);
    return true;
}

} // namespace DOZE
